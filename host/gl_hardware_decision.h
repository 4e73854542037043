// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up decision "does this machine render OpenGL in hardware?".
//
// DecideGlHardware is a pure function of what the probe found (gl_hardware_probe.h),
// so every kind of machine can be tested as a table of inputs. Without hardware
// OpenGL the UI runs in Qt Quick's software adaptation and the native video path
// uses an output that needs no GL: on a software rasteriser every GL frame is CPU
// work, and loading the rasteriser alone costs tens of megabytes.
#pragma once

#include <string>
#include <vector>

namespace glprobe {

// One device as EGL device enumeration (EGL_EXT_device_enumeration) reports it.
struct EglDevice {
  bool software = false;   // EGL_MESA_device_software: a CPU rasteriser
  std::string renderNode;  // EGL_DRM_RENDER_NODE_FILE_EXT, empty when none
  std::string extensions;  // the device's extension string (names the vendor's kind)
};

// A DRM render node (/dev/dri/renderD*) and the kernel driver behind it.
struct RenderNode {
  std::string path;
  std::string driver;  // e.g. "i915", "amdgpu", "vgem"; empty when unknown
};

// The X server the UI will draw on.
struct XServer {
  bool reachable = false;
  std::string display;           // $DISPLAY as given
  std::string vendor;            // the server's vendor string
  bool directRendering = false;  // offers DRI3 or DRI2 (Mesa's hardware paths on X11)
  bool proprietaryGlx = false;   // a vendor GLX of its own (NV-GLX)
  bool vncOrRdp = false;         // VNC-EXTENSION, XRDP and the like
};

struct GlProbeInputs {
  // Qt's own variables: when either names a scene graph, Qt decides.
  std::string qtQuickBackend;       // QT_QUICK_BACKEND
  std::string qsgRhiBackend;        // QSG_RHI_BACKEND
  std::string libglAlwaysSoftware;  // LIBGL_ALWAYS_SOFTWARE (unset = empty)
  bool eglEnumeration = false;      // EGL offers device enumeration
  std::vector<EglDevice> eglDevices;
  std::vector<RenderNode> renderNodes;
  XServer x;
};

enum class SceneGraphChoice {
  kQtDecides,  // one of Qt's variables names the scene graph: nothing is set
  kOpenGl,     // hardware OpenGL: Qt's default (GL) scene graph, unchanged
  kSoftware,   // Qt Quick's software adaptation
};

struct GlDecision {
  SceneGraphChoice choice = SceneGraphChoice::kSoftware;
  std::string reason;
};

// The X display is reached over the network (host part before ':', e.g. ssh -X's
// "localhost:10.0"); direct rendering needs a local socket.
bool DisplayIsRemote(const std::string& display);

// Mesa's reading of a boolean variable: "1", "true", "yes", "y" (any case) is true.
bool EnvIsTrue(const std::string& value);

GlDecision DecideGlHardware(const GlProbeInputs& inputs);

// libmpv's hwdec for the decision: "auto-safe" where hardware OpenGL was found (the
// decoders that are known to work, copy-back for SW RGBA, interop where the GPU
// texture and native paths allow it; libmpv falls back to software decoding by
// itself), "no" otherwise.
const char* HardwareDecodingFor(const GlDecision& decision);

// The line written to the runner log and to standard output.
std::string DescribeDecision(const GlDecision& decision);

}  // namespace glprobe
