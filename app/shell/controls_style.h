// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt Quick Controls style of the application and its accent.
#pragma once

namespace app {

// The screen's one yellow (Theme.qml's accent), used as the controls' accent too.
inline constexpr const char* kAccentColour = "#FFD400";

// Chooses the Material style (the closest to a light scheme seeded with black) with
// the screen's yellow as its accent. Runs before the first QML is loaded: the style
// reads its accent once, when it starts, and then gives it to every control, the
// dialogs' popups and Qt's own file dialog included.
void useControlsStyle();

}  // namespace app
