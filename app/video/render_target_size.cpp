// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/render_target_size.h"

#include <algorithm>
#include <cmath>

namespace app {

// Converts a logical box to a target size, scaling, rounding and clamping each side independently.
QSize renderTargetSizeForBox(QSizeF logicalBox, double devicePixelRatio) {
  auto side = [&](double logical) {
    const double device = std::round(logical * devicePixelRatio);
    // NaN would pass through the clamp and make the int cast undefined; infinity also yields 32,
    // not 8192.
    if (!std::isfinite(device)) return kMinRenderTargetSide;
    // A side of 10 at ratio 1.5 becomes 15, then 32.
    return static_cast<int>(std::clamp<double>(device, kMinRenderTargetSide, kMaxRenderTargetSide));
  };
  return QSize(side(logicalBox.width()), side(logicalBox.height()));
}

}  // namespace app
