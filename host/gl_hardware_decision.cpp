// SPDX-License-Identifier: GPL-3.0-or-later
#include "gl_hardware_decision.h"

#include <algorithm>
#include <cctype>

namespace glprobe {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// Kernel drivers that make render nodes without any rendering hardware behind them.
bool IsVirtualDrmDriver(const std::string& driver) {
  return driver == "vgem" || driver == "vkms" || driver == "evdi" || driver == "udl";
}

GlDecision Software(std::string reason) { return {SceneGraphChoice::kSoftware, std::move(reason)}; }
GlDecision Hardware(std::string reason) { return {SceneGraphChoice::kOpenGl, std::move(reason)}; }

std::string XServerName(const XServer& x) {
  return "X server \"" + (x.vendor.empty() ? std::string("unknown") : x.vendor) + "\" on " + x.display;
}

}  // namespace

bool DisplayIsRemote(const std::string& display) {
  size_t colon = display.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = display.substr(0, colon);
  // "unix:0" and a socket path ("/tmp/.X11-unix/X0:0" style) are local.
  return host != "unix" && host.front() != '/';
}

bool EnvIsTrue(const std::string& value) {
  std::string v = Lower(Trimmed(value));
  return v == "1" || v == "true" || v == "yes" || v == "y";
}

GlDecision DecideGlHardware(const GlProbeInputs& in) {
  if (!Trimmed(in.qtQuickBackend).empty())
    return {SceneGraphChoice::kQtDecides, "QT_QUICK_BACKEND=" + in.qtQuickBackend + " names the scene graph"};
  if (!Trimmed(in.qsgRhiBackend).empty())
    return {SceneGraphChoice::kQtDecides, "QSG_RHI_BACKEND=" + in.qsgRhiBackend + " names the scene graph"};

  if (EnvIsTrue(in.libglAlwaysSoftware)) return Software("LIBGL_ALWAYS_SOFTWARE is set");

  // What the X server offers decides first: even with a GPU in the machine, GL on
  // a remote or virtual X server (ssh -X, Xvnc, xrdp, Xvfb) has no direct path to
  // it and ends up in a software rasteriser.
  if (!in.x.reachable) return Software("no X display could be opened");
  if (DisplayIsRemote(in.x.display)) return Software(XServerName(in.x) + " is reached over the network");
  if (in.x.vncOrRdp) return Software(XServerName(in.x) + " is a remote-desktop server");
  if (!in.x.directRendering && !in.x.proprietaryGlx)
    return Software(XServerName(in.x) + " offers no direct rendering (no DRI3/DRI2)");

  // The devices themselves: EGL device enumeration needs no GL context and loads
  // no rasteriser. A vendor driver without render nodes still lists its device.
  if (in.eglEnumeration) {
    for (const EglDevice& device : in.eglDevices) {
      if (device.software) continue;
      std::string where =
          device.renderNode.empty() ? std::string("without a render node") : device.renderNode;
      return Hardware("EGL lists a hardware device (" + where + ")");
    }
    if (!in.eglDevices.empty()) return Software("EGL lists only software devices");
  }
  for (const RenderNode& node : in.renderNodes) {
    if (IsVirtualDrmDriver(node.driver)) continue;
    return Hardware("render node " + node.path + (node.driver.empty() ? "" : " (" + node.driver + ")"));
  }
  if (in.x.proprietaryGlx) return Hardware(XServerName(in.x) + " has a vendor GLX (NV-GLX)");
  return Software(in.renderNodes.empty() ? "no render node in /dev/dri"
                                         : "no render node with a hardware driver");
}

const char* HardwareDecodingFor(const GlDecision& decision) {
  return decision.choice == SceneGraphChoice::kOpenGl ? "auto-safe" : "no";
}

std::string DescribeDecision(const GlDecision& decision) {
  switch (decision.choice) {
    case SceneGraphChoice::kQtDecides:
      return "rendering: Qt's scene graph choice (" + decision.reason + ")";
    case SceneGraphChoice::kOpenGl:
      return "rendering: hardware OpenGL, OpenGL scene graph (" + decision.reason + ")";
    case SceneGraphChoice::kSoftware:
      break;
  }
  return "rendering: no hardware OpenGL, software scene graph (" + decision.reason + ")";
}

}  // namespace glprobe
