// SPDX-License-Identifier: GPL-3.0-or-later
// Where the top-level window goes: its start from the monitor's work area, and
// how a wider window stays inside that work area.
#pragma once

#include <optional>
#include <string_view>

class QScreen;

namespace placement {

inline constexpr int kInitialClientWidth = 1920;  // logical pixels, times the screen's scale
inline constexpr int kInitialClientHeight = 1188;
// Without the window manager's work area or frame extents the window starts at
// most this share of the screen in each direction, so a frame of any usual size fits.
inline constexpr int kUnhintedPercent = 90;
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

// A start rectangle asked for on the command line (X11 geometry syntax, as Qt's
// -geometry takes it): client size and the frame's top-left corner, logical pixels.
// A negative offset counts from the right or bottom edge.
struct GeometryRequest {
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> x;
  std::optional<int> y;
  bool xFromRight = false;
  bool yFromBottom = false;
  friend bool operator==(const GeometryRequest&, const GeometryRequest&) = default;
};

// "[=][W[xH]][{+-}X{+-}Y]"; nullopt when `text` is not that.
std::optional<GeometryRequest> ParseGeometry(std::string_view text);

struct StartOptions {
  // The window manager published both its work area and its frame extents. Without
  // them the frame's size is a guess, so the window starts at most kUnhintedPercent
  // of the work area in each direction.
  bool windowManagerHints = true;
  std::optional<GeometryRequest> requested;
};

// The initial client rectangle (kInitialClient* logical pixels times the scale of
// `dpi`, or the requested size) plus `frame`, clamped to `workArea` and centred in
// it (or at the requested place, moved inside it), converted to logical units at
// `dpi`: the place rounded toward the inside of the work area and the client cut
// to what then fits. `x`, `y` are the frame's top-left corner and `width`, `height`
// the client size inside that frame, so the whole window, frame included, lies in
// the work area at any scale. Without a work area the origin is (10, 10) (or the requested place) and the
// client keeps its start size. A DPI that is not a positive finite number counts
// as 96.
InitialPlacement ComputeInitialPlacement(double dpi, const FrameMargins& frame,
                                         const std::optional<DeviceRect>& workArea,
                                         const StartOptions& options = {});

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

// True when the window manager publishes its work area (_NET_WORKAREA).
bool WorkAreaPublished();

// The frame the window manager will put around a normal top-level window, asked
// before any window is shown (_NET_REQUEST_FRAME_EXTENTS); nullopt when no window
// manager answers.
std::optional<FrameMargins> ExpectedFrame();

}  // namespace placement
