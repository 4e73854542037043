// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/render_targets.h"

#include <algorithm>
#include <cmath>

#include "async/error_scope.h"
#include "services/corvane.h"
#include "video/render_target_size.h"

namespace app {

using namespace std::chrono_literals;

namespace {
async::Scheduler& scheduler() { return async::Scheduler::current(); }
int roundHalfAway(double v) { return static_cast<int>(std::round(v)); }
}  // namespace

RenderTargets::RenderTargets(ScreenContext& context, MediaSession& session)
    : ctx_(context), session_(session) {}

void RenderTargets::cancelTimers() {
  if (resizeDebounceTimer_) resizeDebounceTimer_->cancel();
  resizeDebounceTimer_.reset();
}

void RenderTargets::cancelPendingAttach() {
  cancelTimers();
  ++resizeGeneration_;
}

void RenderTargets::forgetAttachedTarget() {
  targetBackend_.reset();
  targetWidth_ = 0;
  targetHeight_ = 0;
  if (session_.mpv().gpuTextureId() == 0) gpuTextureId_ = 0;
}

// ---------------------------------------------------------------- texture targets

void RenderTargets::afterLayout(const VideoLayout& layout, QSizeF q) {
  videoLogicalSize_ = q;
  lastLayout_ = layout;
  std::weak_ptr<void> guard = ctx_.guard();
  if (!isNative() && !sizeMoving_ && (!suppressResizeUntil_ || *suppressResizeUntil_ < scheduler().now()) &&
      (!lastScheduledSize_ || *lastScheduledSize_ != q)) {
    lastScheduledSize_ = q;
    scheduler().afterNextFrame([this, guard, q] {
      if (auto alive = guard.lock()) async::detach(maybeResizeTarget(q));
    });
  }
  if (isNative()) {
    scheduler().afterNextFrame([this, guard, layout] {
      if (auto alive = guard.lock())
        syncNativeBounds(layout.left, layout.top, layout.boxWidth, layout.boxHeight);
    });
  }
}

async::Task<void> RenderTargets::maybeResizeTarget(QSizeF size) {
  auto alive = ctx_.keepAlive();
  if (!ctx_.initialized || isNative()) co_return;
  const QSize target = renderTargetSizeForBox(size, ctx_.devicePixelRatio());
  const int w = target.width();
  const int h = target.height();
  if (w == targetWidth_ && h == targetHeight_ && targetBackend_ == backend_) co_return;
  if (startTargetPending_) {
    // The first target of a start is the window's own size, not a resize: until
    // it is attached the core's frames go nowhere to be seen.
    cancelPendingAttach();
    co_await attachTarget(w, h, resizeGeneration_);
    co_return;
  }
  async::TimePoint now = scheduler().now();
  std::optional<async::TimePoint> previous = lastResizeAt_;
  lastResizeAt_ = now;
  auto delay = (!previous || now - *previous >= 120ms) ? 200ms : 360ms;
  if (resizeDebounceTimer_) resizeDebounceTimer_->cancel();
  int generation = ++resizeGeneration_;
  std::weak_ptr<void> guard = ctx_.guard();
  resizeDebounceTimer_ = scheduler().startTimer(delay, false, [this, guard, w, h, generation] {
    if (auto alive = guard.lock()) async::detach(attachTarget(w, h, generation));
  });
}

async::Task<void> RenderTargets::requestTargetAgain() {
  auto alive = ctx_.keepAlive();
  lastScheduledSize_.reset();
  co_await maybeResizeTarget(videoLogicalSize_);
}

async::Task<void> RenderTargets::attachTarget(int w, int h, int generation) {
  auto alive = ctx_.keepAlive();
  if (!ctx_.mounted || resizeGeneration_ != generation || isNative()) co_return;
  startTargetPending_ = false;
  targetWidth_ = w;
  targetHeight_ = h;
  targetBackend_ = backend_;
  std::string size = "(w=" + std::to_string(w) + " h=" + std::to_string(h) + ")";
  if (backend_ == RenderBackend::swRgba) {
    if (rgbaTexturePtr_ == 0) co_return;
    bool attached = co_await session_.mpv().attachRgbaTexture(rgbaTexturePtr_, w, h);
    if (!attached && ctx_.mounted) ctx_.showError("Failed to attach RGBA target " + size);
    co_return;
  }
  try {
    int64_t id = co_await session_.mpv().attachGpuTexture(w, h);
    if (!ctx_.mounted) co_return;
    if (id < 1)
      ctx_.showError("Failed to attach GPU texture " + size);
    else
      ctx_.rebuild([&] { gpuTextureId_ = id; });
  } catch (...) {
    std::string text = async::errorText(std::current_exception());
    if (ctx_.mounted) ctx_.showError("GPU attach error: " + text);
  }
}

async::Task<void> RenderTargets::onWindowEvent(std::string type) {
  auto alive = ctx_.keepAlive();
  if (type == "enterSizeMove") {
    sizeMoving_ = true;
    cancelTimers();
  } else if (type == "exitSizeMove") {
    sizeMoving_ = false;
    if (ctx_.mounted && isNative()) {
      std::weak_ptr<void> guard = ctx_.guard();
      scheduler().afterNextFrame([this, guard] {
        if (auto a = guard.lock(); a && ctx_.mounted) updateNativeVideoHostSize();
      });
    }
    co_await async::delay(80ms);
    if (ctx_.mounted && !isNative()) co_await maybeResizeTarget(videoLogicalSize_);
  }
}

// ---------------------------------------------------------------- native host

void RenderTargets::syncNativeBounds(double left, double top, double width, double height) {
  if (!isNative() || videoHostHandle_ == 0) return;
  double r = ctx_.devicePixelRatio();
  NativeBounds b{roundHalfAway(left * r), roundHalfAway(top * r),
                 std::clamp(roundHalfAway(width * r), 1, 16384),
                 std::clamp(roundHalfAway(height * r), 1, 16384)};
  if (lastNativeBounds_ == b) return;
  lastNativeBounds_ = b;
  async::detach(ctx_.windowService->setVideoHostBounds(b.x, b.y, b.w, b.h));
}

void RenderTargets::updateNativeVideoHostSize() {
  if (!isNative() || videoHostHandle_ == 0) return;
  auto [bar, right] = nativeInsets();
  async::detach(ctx_.windowService->setNativeVideoMode(true, bar, right));
}

void RenderTargets::hostMade(int64_t handle) {
  videoHostHandle_ = handle;
  sentHost_ = VideoHostView{true, {}};
  lastNativeBounds_.reset();
}

// The view draws the error text, the sound-only display and its dialogs under
// the native video host window: the host leaves while they show.
VideoHostView RenderTargets::wantedHostView() const {
  VideoHostInputs in;
  in.hostMade = videoHostHandle_ != 0;
  in.errorShown = ctx_.errorMessage.has_value();
  in.soundOnly = viewDrawsVideoArea && viewDrawsVideoArea();
  in.dialogOpen = ctx_.focus.dialogOpen();
  in.connecting = viewShowsConnecting && viewShowsConnecting();
  in.menuHoles = menuHoles_;
  return videoHostView(in);
}

void RenderTargets::followScreen() {
  if (videoHostHandle_ != 0 && wantedHostView() != sentHost_) async::detach(applyHostView());
}

async::Task<void> RenderTargets::applyHostView() {
  auto alive = ctx_.keepAlive();
  if (videoHostHandle_ == 0 || !ctx_.windowService) co_return;
  const VideoHostView wanted = wantedHostView();
  const VideoHostChanges changes = videoHostChanges(sentHost_, wanted);
  sentHost_ = wanted;
  WindowService& host = *ctx_.windowService;
  std::vector<async::Task<void>> sent;
  // Showing again places it anew: the bounds go first, then the holes, so that
  // it appears where it belongs and with the menus cut out.
  if (changes.visible == true) {
    lastNativeBounds_.reset();
    if (lastLayout_)
      syncNativeBounds(lastLayout_->left, lastLayout_->top, lastLayout_->boxWidth, lastLayout_->boxHeight);
  }
  if (changes.holes) sent.push_back(host.setVideoHostHoles(*changes.holes));
  if (changes.visible) sent.push_back(host.setVideoHostVisible(*changes.visible));
  for (async::Task<void>& call : sent) co_await call;
}

async::Task<void> RenderTargets::clearErrorBeforeOpen() {
  auto alive = ctx_.keepAlive();
  if (!ctx_.errorMessage) co_return;
  ctx_.errorMessage.reset();
  // Sent before the rebuild, whose own pass then finds nothing left to change.
  async::Task<void> shown = applyHostView();
  ctx_.rebuild();
  co_await shown;
}

async::Task<void> RenderTargets::hideHostForDialog() {
  auto alive = ctx_.keepAlive();
  ctx_.focus.dialogStarted();
  co_await applyHostView();
}

async::Task<void> RenderTargets::showHostAfterDialog() {
  auto alive = ctx_.keepAlive();
  ctx_.focus.dialogEnded();
  co_await applyHostView();
}

void RenderTargets::setMenuAreas(const std::vector<QRectF>& areas) {
  const double r = ctx_.devicePixelRatio();
  std::vector<DeviceRect> holes;
  for (const QRectF& area : areas) {
    // Whole device pixels that cover the area, its shadow's edge included.
    const int left = static_cast<int>(std::floor(area.left() * r));
    const int top = static_cast<int>(std::floor(area.top() * r));
    const int right = static_cast<int>(std::ceil(area.right() * r));
    const int bottom = static_cast<int>(std::ceil(area.bottom() * r));
    if (right > left && bottom > top) holes.push_back({left, top, right - left, bottom - top});
  }
  if (holes == menuHoles_) return;
  menuHoles_ = std::move(holes);
  followScreen();
}

// ---------------------------------------------------------------- switches

async::Task<void> RenderTargets::autoSwitchToNative() {
  auto alive = ctx_.keepAlive();
  if (autoNativeSwitchAttempted_) co_return;
  autoNativeSwitchAttempted_ = true;
  if (!ctx_.initialized || isNative()) co_return;
  int64_t handle = co_await ctx_.windowService->ensureVideoHost();
  // Refused: the player stays on the texture, whose target is attached as the
  // layout asked (nothing was cancelled for the switch).
  if (handle == 0 || !ctx_.mounted) co_return;
  cancelPendingAttach();
  hostMade(handle);
  co_await applyHostView();  // a dialog opened meanwhile stays on top
  co_await ctx_.windowService->setNativeVideoMode(true, ctx_.devicePixels(kControlBarHeight));
  // A core drawing into a window that goes away with a disposed screen would
  // take the process down: switch only while the screen is still shown.
  if (!ctx_.mounted) co_return;
  session_.beginCoreChange();
  bool switched = co_await session_.mpv().switchToNativeWindow(handle);
  if (!ctx_.mounted) co_return;
  if (!switched) {
    co_await recoverFromFailedNativeSwitch();
    co_await session_.endCoreChange();
    co_return;
  }
  ctx_.rebuild([&] {
    backend_ = RenderBackend::nativeWindow;
    ctx_.errorMessage.reset();
  });
  startTargetPending_ = false;
  enableWindowedCoreInput(session_.mpv().handle());
  co_await session_.endCoreChange();
}

void RenderTargets::enableWindowedCoreInput(void* core) {
  if (!core) return;
  // Without a message on the picture (a property set by a command shows one).
  Corvane::commandString(core, "no-osd set input-default-bindings yes");
  Corvane::commandString(core, "no-osd set input-vo-keyboard yes");
  Corvane::commandString(core, "no-osd set osc no");
}

async::Task<void> RenderTargets::adoptWindowedCore() {
  auto alive = ctx_.keepAlive();
  autoNativeSwitchAttempted_ = true;
  backend_ = RenderBackend::nativeWindow;
  startTargetPending_ = false;  // the start shows in the host window, with no texture
  // The host window the core draws into: the host gives the one it has.
  int64_t handle = co_await ctx_.windowService->ensureVideoHost();
  if (handle == 0 || !ctx_.mounted) co_return;
  hostMade(handle);
  co_await applyHostView();
  co_await ctx_.windowService->setNativeVideoMode(true, ctx_.devicePixels(kControlBarHeight));
}

async::Task<void> RenderTargets::attachStartTarget() {
  auto alive = ctx_.keepAlive();
  if (!startTargetPending_ || isNative() || !lastLayout_) co_return;
  co_await requestTargetAgain();
}

// The windowed core could not be made and the old core is gone: go back to the
// software texture with a fresh core instead of leaving the player without one.
async::Task<void> RenderTargets::recoverFromFailedNativeSwitch() {
  auto alive = ctx_.keepAlive();
  co_await ctx_.windowService->setNativeVideoMode(false, ctx_.devicePixels(kControlBarHeight));
  co_await ctx_.windowService->destroyVideoHost();
  videoHostHandle_ = 0;
  lastNativeBounds_.reset();
  session_.mpv().backend = backend_;
  co_await session_.mpv().recreateDefaultCore();
  if (!ctx_.mounted) co_return;
  forgetAttachedTarget();
  co_await requestTargetAgain();
}

// One switch at a time: a pick made while a switch runs is ignored (the dialog
// shows the options disabled meanwhile), and picking the selected one does nothing.
async::Task<void> RenderTargets::selectBackend(RenderBackend chosen) {
  auto alive = ctx_.keepAlive();
  if (switchInProgress_ || chosen == backend_) co_return;
  if (chosen == RenderBackend::gpuExternalTexture && !gpuTextureAvailable_) co_return;
  switchInProgress_ = true;
  // What a switch attaches is the new backend's target, after its core is made:
  // not a start's, which would go to the core being replaced.
  startTargetPending_ = false;
  try {
    if (chosen == RenderBackend::nativeWindow)
      co_await switchToNative();
    else
      co_await switchToTexture(chosen);
  } catch (...) {
    switchInProgress_ = false;
    if (ctx_.mounted) ctx_.rebuild();
    throw;
  }
  switchInProgress_ = false;
  if (ctx_.mounted) ctx_.rebuild();
}

async::Task<void> RenderTargets::switchToTexture(RenderBackend chosen) {
  auto alive = ctx_.keepAlive();
  RenderBackend previous = backend_;
  ctx_.rebuild([&] { backend_ = chosen; });
  session_.mpv().backend = chosen;
  if (previous == RenderBackend::nativeWindow) {
    co_await ctx_.windowService->setNativeVideoMode(false, ctx_.devicePixels(kControlBarHeight));
    // The windowed core must go before its window does (X11 errors are fatal).
    session_.beginCoreChange();
    co_await session_.mpv().recreateDefaultCore();
    co_await ctx_.windowService->destroyVideoHost();
    videoHostHandle_ = 0;
    lastNativeBounds_.reset();
    forgetAttachedTarget();
    // The new core draws into a stand-in until its target is attached, and keeps
    // the picture when it is: the media opens at once.
    co_await session_.endCoreChange();
  }
  co_await async::nextFrame();
  if (ctx_.mounted) co_await maybeResizeTarget(videoLogicalSize_);
}

async::Task<void> RenderTargets::switchToNative() {
  auto alive = ctx_.keepAlive();
  ctx_.rebuild([&] { backend_ = RenderBackend::nativeWindow; });
  cancelPendingAttach();
  int64_t handle = co_await ctx_.windowService->ensureVideoHost();
  if (handle == 0) {
    if (ctx_.mounted) ctx_.showError("Failed to create native video host window");
    co_return;
  }
  hostMade(handle);
  co_await applyHostView();  // hidden while the settings dialog it was picked in is open
  co_await ctx_.windowService->setNativeVideoMode(true, ctx_.devicePixels(kControlBarHeight));
  if (!ctx_.mounted) co_return;
  // Where the media is is read now, after every wait: what was opened while the
  // host was made is what opens on the new core.
  session_.beginCoreChange();
  bool switched = co_await session_.mpv().switchToNativeWindow(handle);
  forgetAttachedTarget();
  if (!switched) {
    session_.cancelCoreChange();  // no core takes loads now; the error says why
    if (ctx_.mounted) ctx_.showError("Failed to switch mpv to native window mode");
    co_return;
  }
  co_await session_.endCoreChange();
  co_await async::nextFrame();
  if (ctx_.mounted) {
    lastNativeBounds_.reset();
    syncNativeBounds(0, 0, videoLogicalSize_.width(), videoLogicalSize_.height());
  }
}

}  // namespace app
