// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>

#include "x11_support.h"

namespace placement {
namespace {

// How long start-up waits for the window manager's answer about its frame.
constexpr int kFrameProbeTimeoutMs = 500;

// Converting a double outside int's range is undefined in C++, so large values saturate at INT_MAX
// or INT_MIN, and NaN or an infinity becomes 0. The fraction is dropped toward zero: -2.7 gives
// -2.
int TruncToInt(double value) {
  if (!std::isfinite(value)) return 0;
  value = std::trunc(value);
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Whole numbers of a quotient that is meant to be one already come out as that
// number, not one more or less, whatever the rounding of the division.
constexpr double kWholeSlack = 1e-9;
int CeilToInt(double value) { return TruncToInt(std::ceil(value - kWholeSlack)); }
int FloorToInt(double value) { return TruncToInt(std::floor(value + kWholeSlack)); }

}  // namespace

// A single left-to-right pass in which the index `i` is shared with the `number` lambda, so each
// piece starts where the last one stopped. "800x600-0+20" gives width 800, height 600, x 0 from
// the right and y 20 from the top.
std::optional<GeometryRequest> ParseGeometry(std::string_view text) {
  GeometryRequest request;
  size_t i = 0;
  const auto number = [&](std::optional<int>& out) {
    const size_t begin = i;
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - begin < 6)
      value = value * 10 + (text[i++] - '0');
    // The loop stops after six digits, so a value is at most 999999 and fits an int. A seventh
    // digit fails the whole parse instead of being left over for the next piece.
    if (i == begin || (i < text.size() && text[i] >= '0' && text[i] <= '9')) return false;
    out = static_cast<int>(value);
    return true;
  };
  if (i < text.size() && text[i] == '=') ++i;
  if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (!number(request.width)) return std::nullopt;
    if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
      ++i;
      if (!number(request.height)) return std::nullopt;
    }
  }
  if (i < text.size()) {
    if (text[i] != '+' && text[i] != '-') return std::nullopt;
    // The sign goes into a flag and not into the number, because "-0" (flush with the right edge)
    // must stay distinct from "+0".
    request.xFromRight = text[i++] == '-';
    if (!number(request.x)) return std::nullopt;
    if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return std::nullopt;
    request.yFromBottom = text[i++] == '-';
    if (!number(request.y)) return std::nullopt;
  }
  // Trailing text fails, and so does an empty string or a lone "=", which sets neither a size nor
  // a place. A width alone is accepted, and the height then takes its default later.
  if (i != text.size() || (!request.width && !request.x)) return std::nullopt;
  if ((request.width && *request.width == 0) || (request.height && *request.height == 0)) return std::nullopt;
  return request;
}

// Works in 64-bit device pixels with the frame included, and divides by the scale only at the end.
// At 192 DPI (scale 2), with a 3840x2160 work area at the origin and a frame that adds only 60 on
// top, the outer height 2376 + 60 is cut to 2160. The result is place (0, 0) and client 1920x1050.
InitialPlacement ComputeInitialPlacement(double dpi, const FrameMargins& frame,
                                         const std::optional<DeviceRect>& workArea,
                                         const StartOptions& options) {
  if (!std::isfinite(dpi) || dpi <= 0) dpi = kReferenceDpi;
  const double scale = dpi / kReferenceDpi;
  const auto toDevice = [scale](int logical) {
    return static_cast<long long>(std::llround(logical * scale));
  };
  const std::optional<GeometryRequest>& requested = options.requested;

  const long long frameWidth = static_cast<long long>(frame.left) + frame.right;
  const long long frameHeight = static_cast<long long>(frame.top) + frame.bottom;
  // Frame included, device pixels.
  long long width =
      toDevice(requested && requested->width ? *requested->width : kInitialClientWidth) + frameWidth;
  long long height =
      toDevice(requested && requested->height ? *requested->height : kInitialClientHeight) + frameHeight;

  InitialPlacement result;
  int fitWidth = INT_MAX;  // the largest client, logical, whose frame fits from the place
  int fitHeight = INT_MAX;
  // A place counts only when both offsets are present. ParseGeometry sets both or neither, but a
  // request can also be filled in by hand.
  const bool placeRequested = requested && requested->x && requested->y;
  if (workArea) {
    long long maxWidth = workArea->width;
    long long maxHeight = workArea->height;
    if (!options.windowManagerHints) {
      // Multiplying before dividing keeps the precision that whole-number division would lose:
      // 1920 becomes 1728.
      maxWidth = maxWidth * kUnhintedPercent / 100;
      maxHeight = maxHeight * kUnhintedPercent / 100;
    }
    // This has to come before the clamps below: with the outer size no larger than the work area,
    // their lower bound cannot exceed their upper one, which std::clamp requires.
    width = std::min<long long>(width, maxWidth);
    height = std::min<long long>(height, maxHeight);
    // Integer halving toward zero, then the division by the scale in doubles.
    long long cx = (static_cast<long long>(workArea->width) - width) / 2 + workArea->left;
    long long cy = (static_cast<long long>(workArea->height) - height) / 2 + workArea->top;
    if (placeRequested) {
      const long long right = static_cast<long long>(workArea->left) + workArea->width;
      const long long bottom = static_cast<long long>(workArea->top) + workArea->height;
      // A plain offset counts from device coordinate 0, not from the work area's left edge. One
      // from the right also subtracts the outer width: with the edge at 3840, offset 10, scale 2
      // and width 2000, the frame starts at 3840 - 20 - 2000 = 1820.
      cx = requested->xFromRight ? right - toDevice(*requested->x) - width : toDevice(*requested->x);
      cy = requested->yFromBottom ? bottom - toDevice(*requested->y) - height : toDevice(*requested->y);
      cx = std::clamp<long long>(cx, workArea->left, right - width);
      cy = std::clamp<long long>(cy, workArea->top, bottom - height);
    }
    // Whole logical pixels, rounded toward the inside of the work area: rounded
    // toward zero the frame could start up to a logical pixel left of or above it.
    result.x = CeilToInt(static_cast<double>(cx) / scale);
    result.y = CeilToInt(static_cast<double>(cy) / scale);
    // The client then ends where the frame still fits in the work area.
    const double right = static_cast<double>(workArea->left) + workArea->width;
    const double bottom = static_cast<double>(workArea->top) + workArea->height;
    // Rounding the place inward can use up part of a logical pixel, so the room is measured again
    // from the rounded place. At scale 1.5 with top 40, height 1400 and 44 of frame, y becomes 27
    // (40.5 device pixels). The height then fits floor(1355.5 / 1.5) = 903, where the plain
    // division gives 904.
    fitWidth = FloorToInt((right - result.x * scale - static_cast<double>(frameWidth)) / scale);
    fitHeight = FloorToInt((bottom - result.y * scale - static_cast<double>(frameHeight)) / scale);
  } else if (placeRequested && !requested->xFromRight && !requested->yFromBottom) {
    // Offsets from the right or bottom have no edge to count from here, so such a request leaves
    // the fallback origin in place.
    result.x = *requested->x;
    result.y = *requested->y;
  }
  // The window manager adds the frame to the client size it is given.
  const long long clientWidth = std::max<long long>(width - frameWidth, 1);
  const long long clientHeight = std::max<long long>(height - frameHeight, 1);
  // Without a work area the fit limit is still INT_MAX and has no effect. The outer maximum keeps
  // the client at 1 or more even when the frame alone fills the work area.
  result.width = std::max(1, std::min(TruncToInt(static_cast<double>(clientWidth) / scale), fitWidth));
  result.height = std::max(1, std::min(TruncToInt(static_cast<double>(clientHeight) / scale), fitHeight));
  return result;
}

// With a work area from 0 to 1920 and 5 pixels of frame on each side, a frame at 1000 asking for a
// 1200 client would end at 2210, so it moves left to 710. Asking for 3000 gives left 0 and a 1910
// client.
HorizontalFit FitClientWidth(int frameLeft, int clientWidth, const FrameMargins& frame,
                             const DeviceRect& workArea) {
  const long long frameWidth = static_cast<long long>(frame.left) + frame.right;
  const long long workRight = static_cast<long long>(workArea.left) + workArea.width;
  long long outer = std::max<long long>(clientWidth, 1) + frameWidth;
  long long left = frameLeft;
  if (outer > workArea.width) {
    // The second operand leaves the client 1 pixel when the frame is as wide as the work area or
    // wider.
    outer = std::max<long long>(workArea.width, frameWidth + 1);
    left = workArea.left;
  } else if (left + outer > workRight) {
    left = workRight - outer;
  }
  return HorizontalFit{static_cast<int>(left), static_cast<int>(outer - frameWidth)};
}

double ScreenDpi(const QScreen* screen) {
  if (!screen) return kReferenceDpi;
  const double dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
  return std::isfinite(dpi) && dpi > 0 ? dpi : kReferenceDpi;
}

QScreen* StartScreen() {
  const QPoint probe(kProbeX, kProbeY);
  if (QScreen* screen = QGuiApplication::screenAt(probe)) return screen;
  // Nearest screen to the probe point.
  QScreen* nearest = nullptr;
  long long best = LLONG_MAX;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    // The distance is 0 on an axis where the probe lies within the screen's span, otherwise the
    // gap to the nearer edge. A screen starting at x 1920 is 1910 away from x 10. Squares are
    // enough for comparing, and the strict test below keeps the earlier screen on a tie.
    const long long dx = std::max({0, g.left() - probe.x(), probe.x() - g.right()});
    const long long dy = std::max({0, g.top() - probe.y(), probe.y() - g.bottom()});
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = screen;
    }
  }
  return nearest;
}

std::optional<DeviceRect> WorkAreaOf(const QScreen* screen) {
  if (!screen) return std::nullopt;
  const double ratio = screen->devicePixelRatio();
  const QRect g = screen->geometry();
  const QRect device(TruncToInt(g.left() * ratio), TruncToInt(g.top() * ratio), TruncToInt(g.width() * ratio),
                     TruncToInt(g.height() * ratio));
  // The window manager's own figure is in device pixels of the whole root window.
  if (const std::optional<QRect> published = x11::WorkArea()) {
    // The published area can span several monitors, so it is cut to this one: 3840x1040 at the
    // origin, on a second 1920-wide screen at ratio 1, leaves 1920x1040 at x 1920. An empty
    // overlap falls through to Qt's figure.
    const QRect area = device & *published;
    if (!area.isEmpty()) return DeviceRect{area.left(), area.top(), area.width(), area.height()};
  }
  const QRect area = screen->availableGeometry();
  if (area.isEmpty()) return std::nullopt;
  DeviceRect rect;
  rect.left = TruncToInt(area.left() * ratio);
  rect.top = TruncToInt(area.top() * ratio);
  rect.width = TruncToInt(area.width() * ratio);
  rect.height = TruncToInt(area.height() * ratio);
  return rect;
}

// Says only that a figure exists. WorkAreaOf can still fall back to Qt's geometry when that figure
// does not overlap the screen.
bool WorkAreaPublished() { return x11::WorkArea().has_value(); }

std::optional<FrameMargins> ExpectedFrame() {
  const std::optional<QMargins> extents = x11::ProbeFrameExtents(kFrameProbeTimeoutMs);
  if (!extents) return std::nullopt;
  // The aggregate is filled by position, so this order must match the field order of FrameMargins.
  return FrameMargins{extents->left(), extents->top(), extents->right(), extents->bottom()};
}

}  // namespace placement
