// Where the top-level window starts: size and origin from the monitor's work area.
#pragma once

#include <optional>

class QScreen;

namespace placement {

inline constexpr int kInitialClientWidth = 1920;  // device pixels, no DPI scaling at this step
inline constexpr int kInitialClientHeight = 1188;
inline constexpr double kReferenceDpi = 96.0;
inline constexpr int kProbeX = 10;  // the start monitor is the one under this point
inline constexpr int kProbeY = 10;
inline constexpr int kFallbackX = 10;  // origin when the work area cannot be read
inline constexpr int kFallbackY = 10;

struct DeviceRect {  // device pixels
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Frame added around a client rectangle by the window manager, device pixels.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct InitialPlacement {  // logical (96-DPI) units, as handed to TopLevelWindow::Create
  int x = kFallbackX;
  int y = kFallbackY;
  int width = 0;
  int height = 0;
  friend bool operator==(const InitialPlacement&, const InitialPlacement&) = default;
};

// The initial client rectangle plus `frame`, clamped to `workArea` and centred in it,
// converted to logical units at `dpi`. Without a work area the origin is (10, 10) and
// nothing is clamped. A DPI that is not a positive finite number counts as 96.
InitialPlacement ComputeInitialPlacement(double dpi, const FrameMargins& frame,
                                         const std::optional<DeviceRect>& workArea);

// Logical DPI times device-pixel ratio of `screen` (96 = scale 1.0), 96 without a screen.
double ScreenDpi(const QScreen* screen);

// The screen under the probe point (nearest when none contains it), or null.
QScreen* StartScreen();

// The work area of `screen` in device pixels, when there is a screen.
std::optional<DeviceRect> WorkAreaOf(const QScreen* screen);

}  // namespace placement
