// SPDX-License-Identifier: GPL-3.0-or-later
// Applies the start-up GL decision to Qt Quick before any window exists.
#pragma once

// Probes the machine, writes the decision and its reason to the runner log and to
// standard output, and switches Qt Quick to its software adaptation when there is
// no hardware OpenGL (unless Qt's own variables name a scene graph). Call after
// the QGuiApplication is made and before any window. Nothing is kept on disk.
void ChooseSceneGraph();

// The application property that carries libmpv's hwdec mode to the player service.
inline constexpr const char* kHardwareDecodingProperty = "morvelo.hwdec";
