// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_host_window.h"

#include <algorithm>
#include <cmath>

#include "diagnostics.h"
#include "top_level_window.h"
#include "x11_support.h"

namespace {

// X11 coordinates are 16-bit; sizes stay within what the top-level allows.
int ClampCoordinate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -32768, 32767)); }
int ClampSize(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, TopLevelWindow::kMinWindowSize, TopLevelWindow::kMaxWindowSize));
}

}  // namespace

VideoHostWindow::VideoHostWindow(QWindow* parent) : QWindow(parent) {
  // Never Qt::WindowTransparentForInput: Qt would then redirect the substructure of
  // this window, and the window the core creates inside it would never be mapped.
  setFlags(Qt::Widget | Qt::WindowDoesNotAcceptFocus);
  setSurfaceType(QSurface::RasterSurface);
  // X11 has no empty windows, so the host waits at one pixel until it is first placed.
  setGeometry(0, 0, 1, 1);
}

bool VideoHostWindow::Initialize() {
  create();
  // create() reports nothing itself; a missing handle or id is the sign that it failed.
  if (!handle() || winId() == 0) return false;
  const auto window = static_cast<xcb_window_t>(winId());
  x11::SetBlackBackground(window);
  // Clicks fall through to the UI view underneath.
  x11::SetEmptyInputShape(window);
  return true;
}

VideoHost::VideoHost(TopLevelWindow& owner) : owner_(owner) {}

VideoHost::~VideoHost() { Destroy(); }

xcb_window_t VideoHost::Handle() const {
  // Without the handle() test, winId() would create a native window as a side effect.
  return window_ && window_->handle() ? static_cast<xcb_window_t>(window_->winId()) : XCB_WINDOW_NONE;
}

std::optional<int64_t> VideoHost::Create() {
  // An existing host is handed out as it stands; its place, visibility and stacking are not
  // touched.
  if (window_) return static_cast<int64_t>(Handle());
  if (owner_.GetWindowHandle() == XCB_WINDOW_NONE) return std::nullopt;
  auto* window = new VideoHostWindow(&owner_);
  if (!window->Initialize()) {
    // The owner is already its parent, but a failed window is deleted at once so it does not
    // linger among the owner's children.
    delete window;
    return std::nullopt;
  }
  window_ = window;
  window->setVisible(true);
  window->raise();
  return static_cast<int64_t>(Handle());
}

// mode_ is kept on purpose of layout: a later host is still placed by the last mode set, while the
// holes go with this one.
void VideoHost::Destroy() {
  holes_.clear();
  if (!window_) return;
  VideoHostWindow* window = window_;
  // Cleared before the deletion, so code that runs during it sees no host.
  window_ = nullptr;
  delete window;
}

QRect VideoHost::Geometry() const {
  if (!window_) return {};
  const double ratio = window_->devicePixelRatio() > 0 ? window_->devicePixelRatio() : 1.0;
  const QRect g = window_->geometry();
  return QRect(static_cast<int>(std::lround(g.x() * ratio)), static_cast<int>(std::lround(g.y() * ratio)),
               static_cast<int>(std::lround(g.width() * ratio)),
               static_cast<int>(std::lround(g.height() * ratio)));
}

void VideoHost::Place(QRect rect, bool raise) {
  if (!window_) return;
  int64_t w = rect.width();
  int64_t h = rect.height();
  // Limits the size only; the position is taken as given. With a 1920 x 1080 client, right padding
  // 300, top 40 and bar 100, the host gets at most 1620 x 940. The 64-bit sums cannot overflow,
  // and bands larger than the client leave 1 pixel.
  if (mode_.active) {
    const QRect client = owner_.GetClientRectangle();
    const int64_t maxW = std::max<int64_t>(int64_t{client.width()} - mode_.rightPadding, 1);
    const int64_t maxH = std::max<int64_t>(int64_t{client.height()} - mode_.barHeight - mode_.topHeight, 1);
    w = std::min(w, maxW);
    h = std::min(h, maxH);
  }
  const double ratio = window_->devicePixelRatio() > 0 ? window_->devicePixelRatio() : 1.0;
  const int x = ClampCoordinate(std::llround(rect.x() / ratio));
  const int y = ClampCoordinate(std::llround(rect.y() / ratio));
  // The size is clamped in device pixels and then floored at 1 in Qt units, because a small size
  // can round to 0 in the division.
  window_->setGeometry(x, y, std::max(1, static_cast<int>(std::llround(ClampSize(w) / ratio))),
                       std::max(1, static_cast<int>(std::llround(ClampSize(h) / ratio))));
  if (raise) window_->raise();
  // The shape was cut for the former position and size, so it has to be worked out again after
  // each move.
  if (!holes_.empty()) ApplyHoles();
}

void VideoHost::SetHoles(std::vector<QRect> holes) {
  // Nothing to cut and nothing to undo. An empty list after a filled one goes on, because the host
  // must get its whole rectangle back.
  if (holes.empty() && holes_.empty()) return;
  // Kept even without a host: ApplyHoles() then does nothing, and the next Place() with a window
  // cuts them.
  holes_ = std::move(holes);
  ApplyHoles();
}

// The holes are kept in client-area device pixels, so they stay where the menus
// are when the host moves; the shape wants them relative to the host.
void VideoHost::ApplyHoles() {
  if (!window_) return;
  // Read back from the window instead of using the requested bounds, since rounding to Qt units
  // can shift them: 101 device pixels at ratio 2 become 51 units, which is 102.
  const QRect host = Geometry();
  const QRect local(0, 0, host.width(), host.height());
  std::vector<QRect> cut;
  for (const QRect& hole : holes_) {
    // With the host at (0, 40), a hole at (100, 60) lands at (100, 20). The part outside the host
    // is cut away.
    const QRect inside = hole.translated(-host.topLeft()).intersected(local);
    if (!inside.isEmpty()) cut.push_back(inside);
  }
  // Holes that all lie beside the host leave it whole.
  x11::SetBoundingHoles(Handle(), host.width(), host.height(), cut);
}

void VideoHost::SetBounds(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!window_) return;
  const QRect client = owner_.GetClientRectangle();
  // The right padding counts here even when the mode is inactive. With a client 1280 wide, padding
  // 300 and x at 100, 880 pixels are free, so a request for 1000 gives 880. The height is limited
  // to the free area in Place(), while the mode is active.
  const int64_t freeWidth = std::max<int64_t>(int64_t{client.width()} - mode_.rightPadding - x, 1);
  const int64_t width = std::min<int64_t>(w, freeWidth);
  Place(QRect(ClampCoordinate(x), ClampCoordinate(y), ClampSize(width), ClampSize(h)), false);
}

void VideoHost::SetNativeVideoMode(const NativeVideoMode& mode) {
  const NativeVideoMode previous = mode_;
  mode_ = mode;
  // Only the log depends on a change. The layout below runs on each call, so sending the same mode
  // again refits the host to a client that has been resized.
  if (!(previous == mode_)) {
    RunnerLogf("setNativeVideoMode: active %d->%d top %d->%d bar %d->%d right %d->%d",
               previous.active ? 1 : 0, mode_.active ? 1 : 0, previous.topHeight, mode_.topHeight,
               previous.barHeight, mode_.barHeight, previous.rightPadding, mode_.rightPadding);
  }
  // An inactive mode leaves the host where it is, and without a host the mode is just stored.
  if (mode_.active && window_) {
    const QRect client = owner_.GetClientRectangle();
    const int64_t w = std::max<int64_t>(int64_t{client.width()} - mode_.rightPadding, 1);
    const int64_t h = std::max<int64_t>(int64_t{client.height()} - mode_.topHeight - mode_.barHeight, 1);
    Place(QRect(0, ClampCoordinate(mode_.topHeight), ClampSize(w), ClampSize(h)), true);
  }
}

void VideoHost::SetVisible(bool visible) {
  if (!window_) return;
  if (!visible) {
    window_->setVisible(false);
    return;
  }
  window_->setVisible(true);
  const QRect client = owner_.GetClientRectangle();
  // The top and bottom bands are left free even while the mode is inactive. Each show fits the
  // host to the current client, replacing bounds set earlier.
  const int64_t h = std::max<int64_t>(int64_t{client.height()} - mode_.topHeight - mode_.barHeight, 1);
  // The full client width; while native video mode is active Place() narrows it.
  Place(QRect(0, ClampCoordinate(mode_.topHeight), ClampSize(client.width()), ClampSize(h)), true);
}
