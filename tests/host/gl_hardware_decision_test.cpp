// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up GL decision, one row per kind of machine.
#include "gl_hardware_decision.h"

#include <gtest/gtest.h>

namespace {

using glprobe::EglDevice;
using glprobe::GlProbeInputs;
using glprobe::SceneGraphChoice;

// A local Xorg with DRI3, as on a desktop with a working GPU driver.
GlProbeInputs LocalXorg() {
  // Starts from a machine that passes the X checks, so a row states only what differs from it.
  // With no render node and no EGL devices added, this base still expects the software scene
  // graph.
  GlProbeInputs in;
  in.x.reachable = true;
  in.x.display = ":0";
  in.x.vendor = "The X.Org Foundation";
  in.x.directRendering = true;
  return in;
}

// The leading true marks the entry as software, where the hardware rows pass false. An empty path
// alone does not mean software: the proprietary driver's entry has one too.
EglDevice SoftwareDevice() { return {true, "", "EGL_MESA_device_software EGL_EXT_device_drm"}; }

// The reason is matched by a fragment, which tells apart rows that reach the same choice through
// different checks.
struct Row {
  const char* name;
  GlProbeInputs inputs;
  SceneGraphChoice expected;
  const char* reasonContains;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  {
    GlProbeInputs in = LocalXorg();
    in.eglEnumeration = true;
    in.eglDevices = {{false, "/dev/dri/renderD128", "EGL_EXT_device_drm EGL_EXT_device_drm_render_node"},
                     SoftwareDevice()};
    in.renderNodes = {{"/dev/dri/renderD128", "i915"}};
    rows.push_back({"render node with a hardware driver", in, SceneGraphChoice::kOpenGl, "renderD128"});
  }
  {
    // With no EGL device list, the node's driver name has to be enough for OpenGL.
    GlProbeInputs in = LocalXorg();
    in.renderNodes = {{"/dev/dri/renderD128", "amdgpu"}};
    rows.push_back({"render node, EGL without enumeration", in, SceneGraphChoice::kOpenGl, "amdgpu"});
  }
  {
    GlProbeInputs in = LocalXorg();
    in.eglEnumeration = true;
    in.eglDevices = {SoftwareDevice()};
    rows.push_back({"no render node, only llvmpipe", in, SceneGraphChoice::kSoftware, "only software"});
  }
  {
    GlProbeInputs in = LocalXorg();
    rows.push_back({"no render node, no EGL", in, SceneGraphChoice::kSoftware, "no render node"});
  }
  {
    // The node exists but its driver is virtual, so accepting a node by its presence alone would
    // fail here.
    GlProbeInputs in = LocalXorg();
    in.renderNodes = {{"/dev/dri/renderD128", "vgem"}};
    rows.push_back({"render node of a virtual driver", in, SceneGraphChoice::kSoftware, "hardware driver"});
  }
  {
    GlProbeInputs in = LocalXorg();
    in.libglAlwaysSoftware = "1";
    in.renderNodes = {{"/dev/dri/renderD128", "i915"}};
    rows.push_back({"LIBGL_ALWAYS_SOFTWARE=1", in, SceneGraphChoice::kSoftware, "LIBGL_ALWAYS_SOFTWARE"});
  }
  {
    // Same machine as the row before with "0" for "1": the variable's value counts, not that it is
    // set.
    GlProbeInputs in = LocalXorg();
    in.libglAlwaysSoftware = "0";
    in.renderNodes = {{"/dev/dri/renderD128", "i915"}};
    rows.push_back({"LIBGL_ALWAYS_SOFTWARE=0", in, SceneGraphChoice::kOpenGl, "renderD128"});
  }
  {
    // Missing direct rendering gives software in the Xvfb row below, but proprietary GLX lifts
    // that rule, and the EGL device stands in for the absent render node.
    GlProbeInputs in = LocalXorg();
    in.x.directRendering = false;
    in.x.proprietaryGlx = true;
    in.eglEnumeration = true;
    in.eglDevices = {{false, "", "EGL_NV_device_cuda EGL_EXT_device_drm"}, SoftwareDevice()};
    rows.push_back(
        {"proprietary driver without render nodes", in, SceneGraphChoice::kOpenGl, "without a render node"});
  }
  {
    GlProbeInputs in = LocalXorg();
    in.x.directRendering = false;
    in.x.proprietaryGlx = true;
    rows.push_back({"proprietary GLX, EGL without enumeration", in, SceneGraphChoice::kOpenGl, "NV-GLX"});
  }
  {
    // Direct rendering is off here as well, so the expected reason also fixes the order: the
    // remote-desktop check has to answer before the direct rendering one.
    GlProbeInputs in = LocalXorg();
    in.x.vendor = "TigerVNC project";
    in.x.display = ":1";
    in.x.directRendering = false;
    in.x.vncOrRdp = true;
    in.renderNodes = {{"/dev/dri/renderD128", "i915"}};
    rows.push_back({"Xvnc on a machine with a GPU", in, SceneGraphChoice::kSoftware, "remote-desktop"});
  }
  {
    GlProbeInputs in = LocalXorg();
    in.x.display = ":10";
    in.x.directRendering = false;
    in.x.vncOrRdp = true;
    in.renderNodes = {{"/dev/dri/renderD128", "amdgpu"}};
    rows.push_back({"xrdp (xorgxrdp) on a machine with a GPU", in, SceneGraphChoice::kSoftware, "remote"});
  }
  {
    // Direct rendering, the render node and the EGL device all speak for hardware. The host part
    // of the display name alone turns the choice to software.
    GlProbeInputs in = LocalXorg();
    in.x.display = "localhost:10.0";
    in.renderNodes = {{"/dev/dri/renderD128", "i915"}};
    in.eglEnumeration = true;
    in.eglDevices = {{false, "/dev/dri/renderD128", ""}};
    rows.push_back({"ssh -X on a machine with a GPU", in, SceneGraphChoice::kSoftware, "over the network"});
  }
  {
    // A GPU in the machine is not enough: without direct rendering or proprietary GLX, the i915
    // node must not lead to OpenGL.
    GlProbeInputs in = LocalXorg();
    in.x.directRendering = false;
    in.renderNodes = {{"/dev/dri/renderD128", "i915"}};
    rows.push_back({"Xvfb on a machine with a GPU", in, SceneGraphChoice::kSoftware, "no direct rendering"});
  }
  {
    GlProbeInputs in;
    rows.push_back({"no X display", in, SceneGraphChoice::kSoftware, "no X display"});
  }
  {
    // The value is "software", yet the choice is kQtDecides and not kSoftware: a backend set by
    // the user is left to Qt, even where the hardware would give OpenGL.
    GlProbeInputs in = LocalXorg();
    in.qtQuickBackend = "software";
    in.renderNodes = {{"/dev/dri/renderD128", "i915"}};
    rows.push_back({"QT_QUICK_BACKEND wins", in, SceneGraphChoice::kQtDecides, "QT_QUICK_BACKEND=software"});
  }
  {
    // No display and LIBGL_ALWAYS_SOFTWARE would each give software, so the Qt variable has to be
    // looked at before both.
    GlProbeInputs in;
    in.qsgRhiBackend = "opengl";
    in.libglAlwaysSoftware = "1";
    rows.push_back({"QSG_RHI_BACKEND wins", in, SceneGraphChoice::kQtDecides, "QSG_RHI_BACKEND=opengl"});
  }
  return rows;
}

// Rows left to Qt expect "no" for hardware decoding too, even with QSG_RHI_BACKEND=opengl, since
// no hardware was established there.
TEST(GlHardwareDecision, EachKindOfMachine) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    glprobe::GlDecision decision = glprobe::DecideGlHardware(row.inputs);
    EXPECT_EQ(decision.choice, row.expected);
    EXPECT_NE(decision.reason.find(row.reasonContains), std::string::npos) << decision.reason;
    // Hardware decoding only where hardware OpenGL was found.
    EXPECT_STREQ(glprobe::HardwareDecodingFor(decision),
                 row.expected == SceneGraphChoice::kOpenGl ? "auto-safe" : "no");
  }
}

// A host before the colon makes a display remote, localhost included, as ssh forwarding uses it.
// The "unix" prefix, a socket path and an empty name count as local.
TEST(GlHardwareDecision, RemoteDisplays) {
  struct Case {
    const char* display;
    bool remote;
  } cases[] = {{":0", false},
               {":0.0", false},
               {"unix:0", false},
               {"localhost:10.0", true},
               {"192.168.1.2:0", true},
               {"", false},
               {"/tmp/.X11-unix/X0:0", false}};
  for (const Case& c : cases) EXPECT_EQ(glprobe::DisplayIsRemote(c.display), c.remote) << c.display;
}

TEST(GlHardwareDecision, MesaBooleans) {
  for (const char* yes : {"1", "true", "TRUE", "yes", "y"}) EXPECT_TRUE(glprobe::EnvIsTrue(yes)) << yes;
  // "2" is false, so this is a match against accepted words and not a test for a nonzero number.
  for (const char* no : {"", "0", "false", "no", "n", "2"}) EXPECT_FALSE(glprobe::EnvIsTrue(no)) << no;
}

TEST(GlHardwareDecision, TheLineNamesDecisionAndReason) {
  EXPECT_EQ(glprobe::DescribeDecision({SceneGraphChoice::kSoftware, "no render node in /dev/dri"}),
            "rendering: no hardware OpenGL, software scene graph (no render node in /dev/dri)");
  EXPECT_EQ(glprobe::DescribeDecision({SceneGraphChoice::kOpenGl, "render node /dev/dri/renderD128"}),
            "rendering: hardware OpenGL, OpenGL scene graph (render node /dev/dri/renderD128)");
}

}  // namespace
