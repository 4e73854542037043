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

int TruncToInt(double value) {
  if (!std::isfinite(value)) return 0;
  value = std::trunc(value);
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

InitialPlacement ComputeInitialPlacement(double dpi, const FrameMargins& frame,
                                         const std::optional<DeviceRect>& workArea) {
  if (!std::isfinite(dpi) || dpi <= 0) dpi = kReferenceDpi;
  const double scale = dpi / kReferenceDpi;

  const long long frameWidth = static_cast<long long>(frame.left) + frame.right;
  const long long frameHeight = static_cast<long long>(frame.top) + frame.bottom;
  long long width = kInitialClientWidth + frameWidth;  // frame included
  long long height = kInitialClientHeight + frameHeight;

  InitialPlacement result;
  if (workArea) {
    width = std::min<long long>(width, workArea->width);
    height = std::min<long long>(height, workArea->height);
    // Integer halving toward zero, then the division by the scale in doubles.
    const long long cx = (static_cast<long long>(workArea->width) - width) / 2 + workArea->left;
    const long long cy = (static_cast<long long>(workArea->height) - height) / 2 + workArea->top;
    result.x = TruncToInt(static_cast<double>(cx) / scale);
    result.y = TruncToInt(static_cast<double>(cy) / scale);
  }
  // The window manager adds the frame to the client size it is given.
  const long long clientWidth = std::max<long long>(width - frameWidth, 1);
  const long long clientHeight = std::max<long long>(height - frameHeight, 1);
  result.width = TruncToInt(static_cast<double>(clientWidth) / scale);
  result.height = TruncToInt(static_cast<double>(clientHeight) / scale);
  return result;
}

HorizontalFit FitClientWidth(int frameLeft, int clientWidth, const FrameMargins& frame,
                             const DeviceRect& workArea) {
  const long long frameWidth = static_cast<long long>(frame.left) + frame.right;
  const long long workRight = static_cast<long long>(workArea.left) + workArea.width;
  long long outer = std::max<long long>(clientWidth, 1) + frameWidth;
  long long left = frameLeft;
  if (outer > workArea.width) {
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

FrameMargins ExpectedFrame() {
  const std::optional<QMargins> extents = x11::ProbeFrameExtents(kFrameProbeTimeoutMs);
  if (!extents) return {};
  return FrameMargins{extents->left(), extents->top(), extents->right(), extents->bottom()};
}

}  // namespace placement
