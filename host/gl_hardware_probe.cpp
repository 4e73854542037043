// SPDX-License-Identifier: GPL-3.0-or-later
#include "gl_hardware_probe.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace glprobe {

namespace {

// EGL_EXT_device_base / _enumeration / _query and EGL_EXT_device_drm(_render_node).
using EglDeviceHandle = void*;
using QueryString = const char* (*)(void* display, int name);
using GetProcAddress = void* (*)(const char* name);
using QueryDevices = unsigned (*)(int maxDevices, EglDeviceHandle* devices, int* count);
using QueryDeviceString = const char* (*)(EglDeviceHandle device, int name);
constexpr int kEglExtensions = 0x3055;
constexpr int kEglDrmRenderNodeFile = 0x3377;

// An unset variable and one set to nothing both come back empty, so QT_QUICK_BACKEND="" counts as
// no choice in ProbeGlHardware.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Matches whole space-separated words only: "EGL_EXT_device_drm" is not found in
// "EGL_EXT_device_drm_render_node", because the character after the match is '_'. A null list
// holds no words. The word must not be empty, since the search moves on by its length.
bool HasWord(const char* list, const char* word) {
  if (!list) return false;
  size_t n = std::strlen(word);
  for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
    bool starts = p == list || p[-1] == ' ';
    bool ends = p[n] == '\0' || p[n] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// libEGL stays loaded afterwards (Qt or libmpv load it anyway); only the
// vendor's device list is read, no display is initialised.
void ProbeEgl(GlProbeInputs& in) {
  void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!egl) return;
  auto queryString = reinterpret_cast<QueryString>(dlsym(egl, "eglQueryString"));
  auto getProc = reinterpret_cast<GetProcAddress>(dlsym(egl, "eglGetProcAddress"));
  if (!queryString || !getProc) return;
  // A null display asks for the client extensions, which need no initialised display. An EGL
  // without them returns null, which HasWord takes as an empty list.
  const char* client = queryString(nullptr, kEglExtensions);
  if (!HasWord(client, "EGL_EXT_device_enumeration") && !HasWord(client, "EGL_EXT_device_base")) return;
  // eglGetProcAddress may return a pointer even for a function that is not supported, so the
  // extension check above has to come first.
  auto queryDevices = reinterpret_cast<QueryDevices>(getProc("eglQueryDevicesEXT"));
  auto queryDeviceString = reinterpret_cast<QueryDeviceString>(getProc("eglQueryDeviceStringEXT"));
  if (!queryDevices || !queryDeviceString) return;
  EglDeviceHandle devices[16];
  int count = 0;
  if (!queryDevices(16, devices, &count)) return;
  // Set only once the query has succeeded: true with an empty device list means that EGL answered
  // and named no device, false that it could not be asked.
  in.eglEnumeration = true;
  for (int i = 0; i < count; ++i) {
    EglDevice device;
    const char* extensions = queryDeviceString(devices[i], kEglExtensions);
    device.extensions = extensions ? extensions : "";
    device.software = HasWord(extensions, "EGL_MESA_device_software");
    // The node file is a valid query only for a device that lists this extension; for others
    // renderNode keeps its default.
    if (HasWord(extensions, "EGL_EXT_device_drm_render_node")) {
      const char* node = queryDeviceString(devices[i], kEglDrmRenderNodeFile);
      device.renderNode = node ? node : "";
    }
    in.eglDevices.push_back(device);
  }
}

void ProbeRenderNodes(GlProbeInputs& in) {
  DIR* dir = opendir("/dev/dri");
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
    RenderNode node;
    node.path = std::string("/dev/dri/") + entry->d_name;
    // The driver entry is a symbolic link whose last path component names the kernel driver: a
    // target ending in "/drivers/i915" gives "i915". If the link cannot be read, the node is still
    // listed, without a driver name.
    std::string link = std::string("/sys/class/drm/") + entry->d_name + "/device/driver";
    char target[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0) {
      target[n] = '\0';
      const char* slash = std::strrchr(target, '/');
      node.driver = slash ? slash + 1 : target;
    }
    in.renderNodes.push_back(node);
  }
  closedir(dir);
}

bool HasExtension(xcb_connection_t* c, const char* name) {
  xcb_query_extension_cookie_t cookie = xcb_query_extension(c, std::strlen(name), name);
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookie, nullptr);
  bool present = reply && reply->present;
  std::free(reply);
  return present;
}

void ProbeX(GlProbeInputs& in) {
  in.x.display = Env("DISPLAY");
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  // xcb_connect reports failure through an error state on a non-null connection, which still has
  // to be disconnected to free it.
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return;
  }
  in.x.reachable = true;
  const xcb_setup_t* setup = xcb_get_setup(c);
  // The vendor text is not null-terminated and belongs to the connection, so it is copied by
  // length before the disconnect.
  in.x.vendor.assign(xcb_setup_vendor(setup), xcb_setup_vendor_length(setup));
  in.x.directRendering = HasExtension(c, "DRI3") || HasExtension(c, "DRI2");
  in.x.proprietaryGlx = HasExtension(c, "NV-GLX");
  in.x.vncOrRdp = HasExtension(c, "VNC-EXTENSION") || HasExtension(c, "XRDP") ||
                  in.x.vendor.find("VNC") != std::string::npos;
  xcb_disconnect(c);
}

}  // namespace

// Runs the cheapest questions first and stops as soon as the answer is settled; fields of skipped
// probes keep their defaults.
GlProbeInputs ProbeGlHardware() {
  GlProbeInputs in;
  in.qtQuickBackend = Env("QT_QUICK_BACKEND");
  in.qsgRhiBackend = Env("QSG_RHI_BACKEND");
  in.libglAlwaysSoftware = Env("LIBGL_ALWAYS_SOFTWARE");
  // Qt's variables decide alone: nothing else is asked then.
  if (!in.qtQuickBackend.empty() || !in.qsgRhiBackend.empty()) return in;
  if (EnvIsTrue(in.libglAlwaysSoftware)) return in;
  ProbeX(in);
  // Without a local X server with direct rendering, the devices do not matter.
  bool localDirect = in.x.reachable && !DisplayIsRemote(in.x.display) && !in.x.vncOrRdp &&
                     (in.x.directRendering || in.x.proprietaryGlx);
  if (!localDirect) return in;
  ProbeRenderNodes(in);
  ProbeEgl(in);
  return in;
}

}  // namespace glprobe
