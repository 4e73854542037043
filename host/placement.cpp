#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>

namespace placement {
namespace {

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

  long long width = static_cast<long long>(kInitialClientWidth) + frame.left + frame.right;
  long long height = static_cast<long long>(kInitialClientHeight) + frame.top + frame.bottom;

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
  result.width = TruncToInt(static_cast<double>(width) / scale);
  result.height = TruncToInt(static_cast<double>(height) / scale);
  return result;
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
  const QRect area = screen->availableGeometry();
  if (area.isEmpty()) return std::nullopt;
  const double ratio = screen->devicePixelRatio();
  DeviceRect rect;
  rect.left = TruncToInt(area.left() * ratio);
  rect.top = TruncToInt(area.top() * ratio);
  rect.width = TruncToInt(area.width() * ratio);
  rect.height = TruncToInt(area.height() * ratio);
  return rect;
}

}  // namespace placement
