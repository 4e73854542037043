// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrome/screen_chrome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chrome/shortened_text.h"
#include "services/corvane.h"

namespace app {

using namespace std::chrono_literals;

namespace {
// Keeps the state drawn around the video and changes it inside ctx_.rebuild(). Three timers act
// without input: one hides the controls, one refreshes the statistics and one removes a notice.
// Each is cancelled before it is started again, so at most one of a kind is pending, and each
// callback must lock a weak guard before it touches the object. When the controls show or hide,
// the native video host is updated after the state has changed.
async::Scheduler& scheduler() { return async::Scheduler::current(); }

void cancel(async::TimerHandle& timer) {
  if (timer) timer->cancel();
  timer.reset();
}
}  // namespace

ScreenChrome::ScreenChrome(ScreenContext& context, MediaSession& session, RenderTargets& targets)
    : ctx_(context), session_(session), targets_(targets) {}

void ScreenChrome::cancelTimers() {
  cancel(hideControlsTimer_);
  cancel(debugRefreshTimer_);
  cancel(noticeTimer_);
}

// ---------------------------------------------------------------- fullscreen

async::Task<void> ScreenChrome::toggleFullscreen() {
  // Held across both waits below. It does not keep the screen mounted, so ctx_.mounted is checked
  // again after each of them.
  auto alive = ctx_.keepAlive();
  bool toggled = co_await ctx_.windowService->toggleFullscreen();
  if (!toggled || !ctx_.mounted) co_return;
  ctx_.rebuild([&] {
    fullscreen_ = !fullscreen_;
    showControls_ = true;
    if (fullscreen_)
      startHideControlsTimer();
    else if (hideControlsTimer_)
      hideControlsTimer_->cancel();
  });
  targets_.updateNativeVideoHostSize();
  // Resizes are held back for 450 ms while the window changes size. The wait of 480 ms ends about
  // 30 ms after that, so the one resize asked for below is not suppressed too.
  targets_.suppressResizeUntil(scheduler().now() + 450ms);
  co_await async::delay(480ms);
  if (ctx_.mounted) co_await targets_.maybeResizeTarget(targets_.videoLogicalSize());
}

void ScreenChrome::startHideControlsTimer() {
  if (hideControlsTimer_) hideControlsTimer_->cancel();
  std::weak_ptr<void> guard = ctx_.guard();
  hideControlsTimer_ = scheduler().startTimer(3000ms, false, [this, guard] {
    auto alive = guard.lock();
    if (!alive || !fullscreen_ || !ctx_.mounted) return;
    // The bar stays while one of its menus is open or a control has the keys, and
    // counts down again after.
    if (targets_.menuOpen() || ctx_.focus.controlsHaveKeys()) return startHideControlsTimer();
    ctx_.rebuild([&] { showControls_ = false; });
    targets_.updateNativeVideoHostSize();
  });
}

void ScreenChrome::onMouseMove() {
  if (!fullscreen_) return;
  async::TimePoint now = scheduler().now();
  std::optional<async::TimePoint> previous = lastMouseMoveAt_;
  lastMouseMoveAt_ = now;
  if (previous && now - *previous < 80ms) return;
  if (!showControls_) {
    ctx_.rebuild([&] { showControls_ = true; });
    targets_.updateNativeVideoHostSize();
  }
  startHideControlsTimer();
}

void ScreenChrome::revealControls() {
  if (!fullscreen_) return;
  if (!showControls_) {
    ctx_.rebuild([&] { showControls_ = true; });
    targets_.updateNativeVideoHostSize();
  }
  startHideControlsTimer();
}

void ScreenChrome::onEscape() {
  if (ctx_.focus.dialogOpen() || !fullscreen_) return;
  async::detach(toggleFullscreen());
}

// ---------------------------------------------------------------- notices

void ScreenChrome::showNotice(std::string text) { showNotice(std::move(text), {}, {}); }

void ScreenChrome::showNotice(std::string text, std::string actionLabel, std::function<void()> action) {
  // A notice can name a file, a track's title or a path: the view and the core's
  // on-screen text get it shortened.
  text = shortenedUtf8(text);
  // Without this the older notice's timer would clear the new one early: with notices at 0 s and 3
  // s, the second would go after one second instead of four.
  cancel(noticeTimer_);
  ctx_.rebuild([&] {
    notice_ = text;
    // A label without an action is dropped. `action` is tested here, before the next statement
    // moves it away.
    noticeAction_ = action ? std::move(actionLabel) : std::string();
    noticeActionRun_ = std::move(action);
  });
  // The native host covers the view's video area: the core draws the notice there.
  if (targets_.isNative()) session_.mpv().showText(text, static_cast<int>(kNoticeTime.count()));
  std::weak_ptr<void> guard = ctx_.guard();
  noticeTimer_ = scheduler().startTimer(kNoticeTime, false, [this, guard] {
    if (auto alive = guard.lock(); alive && ctx_.mounted)
      ctx_.rebuild([&] {
        notice_.reset();
        noticeAction_.clear();
        noticeActionRun_ = nullptr;
      });
  });
}

void ScreenChrome::triggerNoticeAction() {
  // Taken out before the rebuild clears the member, and run only after it, so that a notice shown
  // by the action itself is not wiped.
  std::function<void()> run = std::move(noticeActionRun_);
  if (!run) return;
  cancel(noticeTimer_);
  ctx_.rebuild([&] {
    notice_.reset();
    noticeAction_.clear();
    noticeActionRun_ = nullptr;
  });
  run();
}

// ---------------------------------------------------------------- debug overlay

void ScreenChrome::toggleDebugInfo() {
  // With the native host the core toggles its own statistics, and showDebugInfo_ stays as it was.
  if (targets_.isNative()) {
    if (session_.mpv().handle())
      Corvane::commandString(session_.mpv().handle(), "script-binding stats/display-stats-toggle");
    return;
  }
  ctx_.rebuild([&] { showDebugInfo_ = !showDebugInfo_; });
  if (!showDebugInfo_) {
    cancel(debugRefreshTimer_);
    return;
  }
  // Filled at once, as the timer's first tick comes a second later.
  refreshDebugInfo();
  cancel(debugRefreshTimer_);
  std::weak_ptr<void> guard = ctx_.guard();
  debugRefreshTimer_ = scheduler().startTimer(1000ms, true, [this, guard] {
    if (auto alive = guard.lock()) refreshDebugInfo();
  });
}

void ScreenChrome::refreshDebugInfo() {
  if (!session_.hasMedia()) {
    if (ctx_.mounted) ctx_.rebuild([&] { debugInfo_.clear(); });
    return;
  }
  MpvService& mpv = session_.mpv();
  auto read = [&](const char* name) { return mpv.getProperty(name); };
  // The measured rate is preferred, then the container's, then plain "fps"; with none of them a
  // dash is shown.
  std::optional<std::string> fps = read("estimated-vf-fps");
  if (!fps) fps = read("container-fps");
  if (!fps) fps = read("fps");
  auto orDash = [](const std::optional<std::string>& v) { return v.value_or("-"); };
  std::vector<std::pair<std::string, std::string>> info;
  info.emplace_back("title", orDash(read("media-title")));
  info.emplace_back("path", orDash(read("path")));
  info.emplace_back("vo", orDash(read("vo")));
  info.emplace_back("hwdec-current", orDash(read("hwdec-current")));
  info.emplace_back("video-codec", orDash(read("video-codec")));
  info.emplace_back("audio-codec", orDash(read("audio-codec")));
  std::string width = orDash(read("width"));
  std::string height = orDash(read("height"));
  info.emplace_back("resolution", width + "x" + height);
  info.emplace_back("fps", orDash(fps));
  info.emplace_back("time-pos", orDash(read("time-pos")));
  info.emplace_back("duration", orDash(read("duration")));
  if (ctx_.mounted) ctx_.rebuild([&] { debugInfo_ = std::move(info); });
}

void ScreenChrome::holdDebugLines(std::vector<std::pair<std::string, std::string>> lines) {
  // Otherwise the next tick would replace these lines with the core's values.
  cancel(debugRefreshTimer_);
  ctx_.rebuild([&] { debugInfo_ = std::move(lines); });
}

std::string ScreenChrome::fmtTime(double seconds) {
  long long s = 0;
  // NaN and infinities keep the 0 set above and negative times are raised to 0; the upper bound
  // keeps the cast in range. Rounding comes before the split, so 59.6 gives 01:00 rather than
  // 00:60, and 3725.4 gives 01:02:05.
  if (std::isfinite(seconds)) s = static_cast<long long>(std::clamp(std::round(seconds), 0.0, 1073741824.0));
  long long h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
  char text[48];
  if (h == 0)
    std::snprintf(text, sizeof text, "%02lld:%02lld", m, sec);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, sec);
  return text;
}

}  // namespace app
