// SPDX-License-Identifier: GPL-3.0-or-later
// Which Qt Quick scene graph the UI runs on. The host picks it once at start-up
// (no hardware OpenGL: the software adaptation), and Qt's own variables may name
// it; the app only reads the result.
#pragma once

class QQuickWindow;

namespace app {

// True under Qt Quick's software adaptation: there is no GL scene graph to show
// GPU textures, and GL video output would run on a software rasteriser.
bool sceneGraphIsSoftware();

// Reads, once the window's scene graph is made, whether its OpenGL is Mesa's CPU
// rasteriser (a user can name the OpenGL scene graph on a machine without a GPU).
// Call before the window's first frame.
void watchSceneGraphRenderer(QQuickWindow* window);
// True once the scene graph was found to run OpenGL on the CPU: GL video output
// there then draws in one pass.
bool openGlRendersOnCpu();

}  // namespace app
