// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/video_layout.h"

#include <algorithm>
#include <cmath>

namespace app {

// Fits the video box into the area left by the panel and bar, then centres it. Separate helpers
// bound a box size and pick the control bar's classes from the width beside the panel.
VideoLayout layoutVideo(const LayoutInput& in) {
  double A = in.preservedAreaWidth >= 0 ? in.preservedAreaWidth
                                        : (in.panelShown ? in.width - kPlaylistWidth : in.width);
  double V = in.barFloats ? in.height : std::max(0.0, in.height - kControlBarHeight);
  double aspect = in.videoAspect;
  double bw = kMinBoxWidth, bh = kMinBoxHeight;
  if (A > 0 && V > 0) {
    double h = A / aspect;
    // A 1000x400 area at 16:9 gives h = 562.5, above 400, so the height limits the box to about
    // 711x400.
    if (h > V) {
      bw = aspect * V;
      bh = V;
    } else {
      bw = A;
      bh = h;
    }
  }
  if (bw < kMinBoxWidth) {
    bw = kMinBoxWidth;
    bh = kMinBoxWidth / aspect;
  }
  // Must follow the width check, whose result can still be too low: at aspect 2, 320 wide gives
  // 160 high, so the box becomes 360x180.
  if (bh < kMinBoxHeight) {
    bw = aspect * kMinBoxHeight;
    bh = kMinBoxHeight;
  }
  VideoLayout layout;
  layout.areaWidth = A;
  layout.areaHeight = V;
  layout.boxWidth = bw;
  layout.boxHeight = bh;
  // Negative when the minimum box is wider than the area.
  layout.left = (A - bw) / 2;
  layout.top = (V - bh) / 2;
  return layout;
}

QSizeF quantizeLogicalSize(QSizeF size) {
  // NaN and both infinities become the minimum, not 8192.
  auto clamp = [](double v, double lo) { return std::isfinite(v) ? std::clamp(v, lo, 8192.0) : lo; };
  return QSizeF(clamp(size.width(), kMinBoxWidth), clamp(size.height(), kMinBoxHeight));
}

ControlBarClasses controlBarClasses(double viewWidth, bool panelShown) {
  double w = viewWidth - (panelShown ? kPlaylistWidth : 0);
  ControlBarClasses classes;
  if (std::isnan(w)) return classes;
  classes.narrow = w < 620;
  classes.compact = w < 760;
  classes.volumeWidth = classes.compact ? 90 : 110;
  classes.showPlaylistButton = !classes.compact || panelShown;
  return classes;
}

}  // namespace app
