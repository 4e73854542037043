// The window's place and size between runs, kept in the player's settings file
// ($XDG_CONFIG_HOME/morvelo/morvelo.conf, key window/geometry) in the units
// TopLevelWindow::Create takes: the frame's top-left corner and the client size,
// in 96-DPI logical pixels.
#pragma once

#include <QRect>
#include <optional>
#include <string>
#include <vector>

namespace remembered_window {

// The settings file's path (its folder is made 0700 when saving).
std::string SettingsPath();

// `window` (frame corner and client size) with `frame` margins lies whole on one
// of `screens` (in the same units).
bool WholeOnAScreen(const QRect& window, const QMargins& frame, const std::vector<QRect>& screens);

// The remembered place when it is sane and the whole window fits on a screen
// that exists now; nothing otherwise (the start rule applies).
std::optional<QRect> Load(const QMargins& expectedFrame);

// Remembers the window's place (not while fullscreen: the place before it). A
// file that cannot be written is said once a run (shared with the app's settings).
void Save(const QRect& window);

}  // namespace remembered_window
