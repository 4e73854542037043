// SPDX-License-Identifier: GPL-3.0-or-later
// The size of the render target the texture backends draw into.
#pragma once

#include <QSize>
#include <QSizeF>

namespace app {

// Each side of a render target stays within this range of device pixels.
inline constexpr int kMinRenderTargetSide = 32;
inline constexpr int kMaxRenderTargetSide = 8192;

// The render target for a video box of `logicalBox` (logical pixels) at
// `devicePixelRatio`: the box in device pixels, each side rounded (halves away from
// zero) and kept within the range above. The target has the box's own aspect, so
// the view shows it undistorted, and one target pixel is one screen pixel.
QSize renderTargetSizeForBox(QSizeF logicalBox, double devicePixelRatio);

}  // namespace app
