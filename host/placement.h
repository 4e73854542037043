// Where the top-level window goes: its start from the monitor's work area, and
// how a wider window stays inside that work area.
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
// converted to logical units at `dpi`. `x`, `y` are the frame's top-left corner and
// `width`, `height` the client size inside that frame, so the whole window, frame
// included, lies in the work area. Without a work area the origin is (10, 10) and
// the client keeps its initial size. A DPI that is not a positive finite number
// counts as 96.
InitialPlacement ComputeInitialPlacement(double dpi, const FrameMargins& frame,
                                         const std::optional<DeviceRect>& workArea);

struct HorizontalFit {  // device pixels
  int frameLeft = 0;    // x of the frame's left edge
  int clientWidth = 0;
  friend bool operator==(const HorizontalFit&, const HorizontalFit&) = default;
};

// A window whose frame's left edge is at `frameLeft` asks for a client `clientWidth`
// wide. It keeps its place while the wider frame still ends inside `workArea`;
// otherwise it moves left as far as needed, and when even the work area's full width
// is too narrow it takes that full width (the client narrows). Never less than 1 wide.
HorizontalFit FitClientWidth(int frameLeft, int clientWidth, const FrameMargins& frame,
                             const DeviceRect& workArea);

// Logical DPI times device-pixel ratio of `screen` (96 = scale 1.0), 96 without a screen.
double ScreenDpi(const QScreen* screen);

// The screen under the probe point (nearest when none contains it), or null.
QScreen* StartScreen();

// The work area of `screen` in device pixels, when there is a screen: the window
// manager's _NET_WORKAREA within the screen where it publishes one, else Qt's
// available geometry.
std::optional<DeviceRect> WorkAreaOf(const QScreen* screen);

// The frame the window manager will put around a normal top-level window, asked
// before any window is shown (_NET_REQUEST_FRAME_EXTENTS); no frame when no window
// manager answers.
FrameMargins ExpectedFrame();

}  // namespace placement
