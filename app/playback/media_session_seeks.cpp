// SPDX-License-Identifier: GPL-3.0-or-later
// The session's seeks: steps of the keys and the wheel that add up, a drag the
// picture follows, and frame steps.
//
// A step is sent as an absolute, exact seek to a target counted from the last
// step's target while a burst lasts, so a burst moves by exactly the sum of its
// steps whether the core has caught up with the earlier ones or not. A drag sends
// fast keyframe seeks, one at a time: a newer position waits for the core to
// finish the one before (and replaces any that waits), and the release sends one
// exact seek.
#include <algorithm>
#include <cmath>

#include "playback/media_session.h"

namespace app {

using namespace std::chrono_literals;

namespace {

// Steps closer together than this are one burst.
constexpr auto kStepBurst = 1s;
// A drag seek the core never reports done (its file went away) holds up the next one no longer.
constexpr auto kDragSeekPatience = 500ms;
constexpr double kWheelNotch = 120;
constexpr double kWheelStepSeconds = 5;

}  // namespace

async::Task<void> MediaSession::seekStep(double seconds) {
  auto alive = ctx_.keepAlive();
  if (!hasMedia() || stopped_ || !std::isfinite(seconds)) co_return;
  double from = stepTarget_ ? *stepTarget_ : mpv_->getPosition().value_or(position_);
  // A step past the end is sent as a relative seek forward: that one reaches the
  // end and holds the file there (an absolute one stops short of it, at the last
  // frame or at a keyframe).
  if (duration() > 0 && from + seconds >= duration()) {
    double ahead = from + seconds - mpv_->getPosition().value_or(from);
    async::detach(mpv_->seekRelative(std::max(ahead, 1.0)));
  } else if (!mpv_->seekTo(from + seconds, true)) {
    co_return;
  }
  double target = from + seconds;
  target = duration() > 0 ? std::clamp(target, 0.0, duration()) : std::max(0.0, target);
  int burst = ++stepBurst_;
  ctx_.rebuild([&] {
    stepTarget_ = target;
    position_ = target;
  });
  co_await async::delay(kStepBurst);
  if (burst == stepBurst_) stepTarget_.reset();
}

// While steps are under way the time shows their target; the core's position
// counts again once it is there (or held at the end it was sent to).
bool MediaSession::showsStepTarget(double seconds) const {
  if (mpv_->heldAtEnd()) return duration() > 0 && *stepTarget_ >= duration() - 0.5;
  return seconds >= *stepTarget_ - 0.1 && seconds <= *stepTarget_ + 1.5;
}

void MediaSession::seekWheel(double angleDelta) {
  if (!std::isfinite(angleDelta) || seeking_) return;
  wheelPending_ += angleDelta;
  for (; wheelPending_ >= kWheelNotch; wheelPending_ -= kWheelNotch)
    async::detach(seekStep(kWheelStepSeconds));
  for (; wheelPending_ <= -kWheelNotch; wheelPending_ += kWheelNotch)
    async::detach(seekStep(-kWheelStepSeconds));
}

void MediaSession::seekDragStart() {
  stepTarget_.reset();
  ++stepBurst_;
  ctx_.rebuild([&] {
    seeking_ = true;
    seekValue_ = position_;
  });
}

void MediaSession::seekDragUpdate(double value) {
  ctx_.rebuild([&] { seekValue_ = value; });
  if (!seeking_ || stopped_ || !hasMedia() || !std::isfinite(value)) return;
  dragSeekPending_ = value;
  if (!dragSeekInFlight_) sendDragSeek();
}

void MediaSession::sendDragSeek() {
  double to = *dragSeekPending_;
  dragSeekPending_.reset();
  if (!mpv_->seekTo(to, false)) return;
  dragSeekInFlight_ = true;
  async::detach(expireDragSeek(++dragSeekSerial_));
}

async::Task<void> MediaSession::expireDragSeek(int serial) {
  auto alive = ctx_.keepAlive();
  co_await async::delay(kDragSeekPatience);
  if (ctx_.mounted && serial == dragSeekSerial_) onSeekDone();
}

void MediaSession::onSeekDone() {
  if (!dragSeekInFlight_) return;
  dragSeekInFlight_ = false;
  if (dragSeekPending_ && seeking_) sendDragSeek();
}

async::Task<void> MediaSession::seekDragEnd(double value) {
  auto alive = ctx_.keepAlive();
  // The release decides: no drag seek is sent after it.
  dragSeekPending_.reset();
  dragSeekInFlight_ = false;
  ++dragSeekSerial_;
  if (stopped_ && !now_->empty()) {
    // Nothing is loaded after Stop: open the media there, paused.
    ctx_.rebuild([&] { stopped_ = false; });
    MediaSource again = now_->source;
    co_await open(std::move(again), LoadOptions{value, true}, OpenOrigin::reopen);
  } else {
    mpv_->seekTo(value, true);
  }
  if (!ctx_.mounted) co_return;
  ctx_.rebuild([&] { position_ = value; });
  co_await async::delay(150ms);
  if (ctx_.mounted) ctx_.rebuild([&] { seeking_ = false; });
}

async::Task<void> MediaSession::frameStep(bool forward) {
  auto alive = ctx_.keepAlive();
  if (!hasMedia() || stopped_) co_return;
  stepTarget_.reset();
  ++stepBurst_;
  if (!paused_) co_await pausePlayback();
  if (ctx_.mounted) mpv_->frameStep(forward);
}

}  // namespace app
