// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/side_panel.h"

#include <algorithm>
#include <cmath>

namespace app {

SidePanel::SidePanel(ScreenContext& context, RenderTargets& targets) : ctx_(context), targets_(targets) {}

void SidePanel::selectTab(int index) {
  ctx_.rebuild([&] { tabIndex_ = index; });
}

std::optional<double> SidePanel::heldAreaWidth(double W) {
  if (resizePending_ && targetWindowWidth_ && std::abs(W - *targetWindowWidth_) <= 1 && !resizeSettled_) {
    // The window reached its new width: the area follows it after this frame.
    resizeSettled_ = true;
    std::weak_ptr<void> guard = ctx_.guard();
    async::Scheduler::current().afterNextFrame([this, guard] {
      auto alive = guard.lock();
      if (!alive || !ctx_.mounted) return;
      ctx_.rebuild([&] {
        resizePending_ = false;
        targetWindowWidth_.reset();
        resizeSettled_ = false;
      });
    });
  }
  if (resizePending_) return preservedWidth_;
  return std::nullopt;
}

async::Task<void> SidePanel::toggle() {
  auto alive = ctx_.keepAlive();
  if (!ctx_.mounted) co_return;
  double W = ctx_.viewWidth();
  bool opening = !shown_;
  preservedWidth_ = shown_ ? W - kPlaylistWidth : W;
  // Closing gives back what opening added, which is less than the panel's width
  // where the screen had no room for more.
  targetWindowWidth_ = opening ? W + kPlaylistWidth : W - windowGrowth_;
  ctx_.rebuild([&] { resizePending_ = true; });
  if (opening) {
    if (targets_.isNative())
      co_await ctx_.windowService->setNativeVideoMode(true, targets_.nativeInsets().first,
                                                      ctx_.devicePixels(kPlaylistWidth));
    std::optional<double> given = co_await ctx_.windowService->resizeWindow(*targetWindowWidth_);
    if (!ctx_.mounted) co_return;
    windowGrowth_ = kPlaylistWidth;
    if (given && *given < *targetWindowWidth_ - 1) {
      // The window cannot grow by the whole panel: the video area narrows instead.
      windowGrowth_ = std::max(0.0, *given - W);
      targetWindowWidth_ = *given;
      preservedWidth_ = std::max(0.0, *given - kPlaylistWidth);
    }
    ctx_.rebuild([&] { shown_ = true; });
    targets_.updateNativeVideoHostSize();
  } else {
    ctx_.rebuild([&] { shown_ = false; });
    async::detach(closeAfterFrame());
  }
  ctx_.focus.requestFocus();
}

async::Task<void> SidePanel::closeAfterFrame() {
  auto alive = ctx_.keepAlive();
  double target = targetWindowWidth_.value_or(ctx_.viewWidth());
  co_await async::nextFrame();
  if (!ctx_.mounted) co_return;
  std::optional<double> given = co_await ctx_.windowService->resizeWindow(target);
  if (!ctx_.mounted) co_return;
  // A window that keeps another width (fullscreen) would hold the video area at the
  // preserved width for good: settle on the width it keeps.
  if (given && std::abs(*given - target) > 1 && resizePending_ && !shown_)
    ctx_.rebuild([&] { targetWindowWidth_ = *given; });
  targets_.updateNativeVideoHostSize();
}

}  // namespace app
