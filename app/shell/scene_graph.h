// SPDX-License-Identifier: GPL-3.0-or-later
// Which Qt Quick scene graph the UI runs on. The host picks it once at start-up
// (no hardware OpenGL: the software adaptation), and Qt's own variables may name
// it; the app only reads the result.
#pragma once

namespace app {

// True under Qt Quick's software adaptation: there is no GL scene graph to show
// GPU textures, and GL video output would run on a software rasteriser.
bool sceneGraphIsSoftware();

}  // namespace app
