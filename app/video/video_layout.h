// SPDX-License-Identifier: GPL-3.0-or-later
// The video area's geometry: where the video box sits for a window size, and
// the control bar's width classes. Pure functions.
#pragma once

#include <QSizeF>

namespace app {

inline constexpr double kControlBarHeight = 62;
inline constexpr double kPlaylistWidth = 240;
inline constexpr double kMinBoxWidth = 320;
inline constexpr double kMinBoxHeight = 180;

// Result of one layout pass: the video box and where it sits in the video area.
struct VideoLayout {
  double areaWidth = 0, areaHeight = 0;
  double boxWidth = 0, boxHeight = 0;
  double left = 0, top = 0;
};

struct LayoutInput {
  double width = 0, height = 0;  // the view, logical pixels
  double videoAspect = 16.0 / 9.0;
  bool barFloats = false;  // fullscreen on a texture backend: the bar is drawn over the video
  bool panelShown = false;
  // While the window grows or shrinks for the panel, the video area keeps this width.
  double preservedAreaWidth = -1;
};

// The box fits the area at the video's aspect, never below the minimum box.
VideoLayout layoutVideo(const LayoutInput& input);

// The box kept exact, only held within the minimum and maximum box: a target
// rounded to coarser steps has another aspect than the box it is stretched into.
QSizeF quantizeLogicalSize(QSizeF size);

// Width classes of the control bar.
struct ControlBarClasses {
  bool narrow = false;
  bool compact = false;
  double volumeWidth = 110;
  // The panel's button stays while the panel shows, so it can always be closed.
  bool showPlaylistButton = true;
};

ControlBarClasses controlBarClasses(double viewWidth, bool panelShown);

}  // namespace app
