// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/media_session.h"

#include <algorithm>
#include <cmath>

#include "async/error_scope.h"
#include "async/scheduler.h"

namespace app {

using namespace std::chrono_literals;

MediaSession::MediaSession(ScreenContext& context,
                           std::function<std::unique_ptr<MpvService>()> makeMpvService)
    : ctx_(context), makeMpvService_(std::move(makeMpvService)), mpv_(makeMpvService_()) {}

async::Task<bool> MediaSession::initialize() {
  auto alive = ctx_.keepAlive();
  bool ok = co_await mpv_->initialize();
  if (ok)
    if (std::optional<double> volume = mpv_->getVolume()) volume_ = std::clamp(*volume, 0.0, 100.0);
  co_return ok;
}

void MediaSession::subscribe() {
  std::weak_ptr<void> guard = ctx_.guard();
  if (positionSubscription_) positionSubscription_->cancel();
  positionSubscription_ = mpv_->positionStream().listen([this, guard](const std::chrono::milliseconds& p) {
    if (auto alive = guard.lock(); alive && ctx_.mounted) onPosition(static_cast<double>(p.count()) / 1000.0);
  });
  if (pauseSubscription_) pauseSubscription_->cancel();
  pauseSubscription_ = mpv_->pauseStream().listen([this, guard](const bool& paused) {
    if (auto alive = guard.lock(); alive && ctx_.mounted) ctx_.rebuild([&] { paused_ = paused; });
  });
  if (fileEventSubscription_) fileEventSubscription_->cancel();
  fileEventSubscription_ = mpv_->fileEventStream().listen([this, guard](const FileEvent& event) {
    if (auto alive = guard.lock(); alive && ctx_.mounted) onFileEvent(event);
  });
}

void MediaSession::dispose() {
  for (async::SubscriptionHandle* s :
       {&positionSubscription_, &pauseSubscription_, &fileEventSubscription_}) {
    if (*s) (*s)->cancel();
    s->reset();
  }
  if (mpv_) mpv_->dispose();
}

// ---------------------------------------------------------------- opening

async::Task<bool> MediaSession::open(MediaSource source, LoadOptions options, OpenOrigin origin) {
  auto alive = ctx_.keepAlive();
  std::optional<double> resumedAt;
  if (origin == OpenOrigin::newItem) {
    if (resume_.leaving) resume_.leaving();
    if (!options.start && resume_.startPoint) options.start = resumedAt = co_await resume_.startPoint(source);
  }
  Request request{std::move(source), options, origin, ++generation_};
  // Events still on their way belong to what was opened before.
  expectedLoad_ = 0;
  if (coreChange_) {
    // The core is being replaced: this open is made on the new one, and the
    // media that played before is not opened there again.
    coreChange_->deferred = std::move(request);
    co_return true;
  }
  bool loaded = co_await load(std::move(request));
  if (loaded && resumedAt && resume_.resumed && ctx_.mounted) resume_.resumed(*resumedAt);
  co_return loaded;
}

async::Task<bool> MediaSession::load(Request request) {
  auto alive = ctx_.keepAlive();
  bool loaded = co_await mpv_->loadFile(request.source.source, request.options);
  if (request.generation != generation_) co_return loaded;  // a newer open took over meanwhile
  if (!loaded) {
    reportRefused(std::move(request));
    co_return false;
  }
  expectedLoad_ = mpv_->lastLoad();
  current_ = request.source;
  stopped_ = false;
  if (request.origin == OpenOrigin::reopen) {
    if (ctx_.mounted)
      ctx_.rebuild([&] {
        if (request.options.paused) paused_ = *request.options.paused;
        if (request.options.start) position_ = *request.options.start;
      });
    co_return true;
  }
  co_await afterNewItem(request.generation, request.source.displayName, request.source.isUrl);
  co_return true;
}

// A refused load is told as a failed one, after the current work: the listener
// may open the next row, and a queue of refused rows must not recurse.
void MediaSession::reportRefused(Request request) {
  failedGeneration_ = request.generation;
  std::weak_ptr<void> guard = ctx_.guard();
  async::Scheduler::current().post([this, guard, request] {
    auto alive = guard.lock();
    if (!alive || !ctx_.mounted || request.generation != generation_) return;
    if (listener_.openFailed) listener_.openFailed(request.source);
  });
}

// The steps after a new item's load: 150 ms later the screen takes its duration
// and name and confirms that it plays (the load itself asked for that already,
// so the first picture does not wait for this step).
async::Task<void> MediaSession::afterNewItem(int generation, std::string displayName, bool fromUrl) {
  auto alive = ctx_.keepAlive();
  newItemStepPending_ = true;
  co_await async::delay(150ms);
  if (generation != generation_) co_return;  // a newer open owns the screen now
  newItemStepPending_ = false;
  if (failedGeneration_ == generation || !ctx_.mounted) co_return;  // it failed and says so
  std::optional<double> duration = mpv_->getDuration();
  ctx_.rebuild([&] {
    duration_ = duration ? std::max(0.0, *duration) : 0.0;
    position_ = 0;
    hasMedia_ = true;
    displayName_ = displayName;
  });
  if (listener_.durationKnown && duration_ > 0) listener_.durationKnown(duration_);
  updateWindowTitle();
  bool playing = co_await mpv_->play();
  if (!playing || failedGeneration_ == generation || generation != generation_ || !ctx_.mounted) co_return;
  ctx_.rebuild([&] { paused_ = false; });
  if (!fromUrl) ctx_.focus.requestFocus();
}

void MediaSession::forget() {
  ctx_.rebuild([&] {
    hasMedia_ = false;
    paused_ = true;
    stopped_ = false;
    duration_ = 0;
    position_ = 0;
    displayName_.clear();
    current_ = MediaSource{};
  });
  updateWindowTitle();
}

void MediaSession::updateWindowTitle() {
  std::string title = displayName_.empty() ? "Morvelo" : "Morvelo | " + displayName_;
  async::detach(ctx_.windowService->setTitle(title));
}

// ---------------------------------------------------------------- events

// The core reports what became of the file it was given; only the newest load's
// events count.
void MediaSession::onFileEvent(const FileEvent& event) {
  if (expectedLoad_ == 0 || event.load != expectedLoad_) return;
  switch (event.kind) {
    case FileEventKind::failed: {
      if (current_.source.empty()) return;
      async::printLine((current_.isUrl ? "Failed to load url: " : "Failed to load video file: ") +
                       current_.source);
      failedGeneration_ = generation_;
      expectedLoad_ = 0;
      if (listener_.openFailed) listener_.openFailed(current_);
      break;
    }
    case FileEventKind::loaded:
      takeDurationIfUnknown();
      updateAspect();
      break;
    case FileEventKind::endReached:
      if (listener_.endReached) listener_.endReached();
      break;
  }
}

void MediaSession::holdAtEnd() {
  ctx_.rebuild([&] {
    if (duration_ > 0) position_ = duration_;
    paused_ = true;
  });
}

void MediaSession::onPosition(double seconds) {
  // A stopped core may still tell the old position once: stopped reads 0.
  if (seeking_ || stopped_) return;
  updateAspect();
  takeDurationIfUnknown();
  // Held at its end, the time reads the duration (the last picture starts before it).
  if (mpv_->heldAtEnd() && duration_ > 0) seconds = duration_;
  // Paused or idle the position stands still: the view has nothing to redo.
  if (seconds != position_) ctx_.rebuild([&] { position_ = seconds; });
}

void MediaSession::updateAspect() {
  double aspect = mpv_->getVideoAspect();
  if (std::isnan(aspect)) return;
  if (std::abs(aspect - videoAspect_) > 0.01 && ctx_.mounted) ctx_.rebuild([&] { videoAspect_ = aspect; });
}

// The duration may still be unknown when the screen first reads it (the file is
// not open yet on a busy machine): take it as soon as the core knows it.
void MediaSession::takeDurationIfUnknown() {
  if (!hasMedia_ || duration_ > 0) return;
  std::optional<double> duration = mpv_->getDuration();
  if (duration && *duration > 0 && std::isfinite(*duration)) {
    ctx_.rebuild([&] { duration_ = *duration; });
    if (listener_.durationKnown) listener_.durationKnown(duration_);
  }
}

// ---------------------------------------------------------------- core changes

void MediaSession::beginCoreChange() {
  CoreChange change;
  if (!current_.source.empty() && !stopped_) {
    double at = mpv_->getPosition().value_or(position_);
    // A new item whose first steps still run was meant to play.
    bool paused = newItemStepPending_ ? false : !isPlaying();
    change.resume = Request{current_, LoadOptions{at, paused}, OpenOrigin::reopen, generation_};
  }
  coreChange_ = std::move(change);
}

async::Task<void> MediaSession::endCoreChange() {
  auto alive = ctx_.keepAlive();
  if (!coreChange_) co_return;
  CoreChange change = std::move(*coreChange_);
  coreChange_.reset();
  if (!ctx_.mounted) co_return;
  if (change.deferred) {
    if (change.deferred->generation == generation_) co_await load(std::move(*change.deferred));
  } else if (change.resume && change.resume->generation == generation_) {
    co_await load(std::move(*change.resume));
  }
}

// ---------------------------------------------------------------- playback

async::Task<void> MediaSession::togglePlayPause() {
  auto alive = ctx_.keepAlive();
  ctx_.focus.requestFocus();
  if (!hasMedia_) co_return;
  co_await playPauseButton();
}

async::Task<void> MediaSession::playPauseButton() {
  auto alive = ctx_.keepAlive();
  if (isPlaying())
    co_await pausePlayback();
  else
    co_await startPlayback();
}

// Starts or resumes playback: a stopped media opens again from the beginning,
// one held at its end plays again from the beginning.
async::Task<void> MediaSession::startPlayback() {
  auto alive = ctx_.keepAlive();
  if (stopped_ && !current_.source.empty()) {
    // The core let go of the file on Stop: open it again from the beginning.
    ctx_.rebuild([&] { stopped_ = false; });
    MediaSource again = current_;
    co_await open(std::move(again), LoadOptions{0.0, false}, OpenOrigin::reopen);
    co_return;
  }
  if (hasMedia_ && mpv_->isAtEnd()) co_await mpv_->seek(0);
  bool playing = co_await mpv_->play();
  if (playing && ctx_.mounted) ctx_.rebuild([&] { paused_ = false; });
}

async::Task<void> MediaSession::pausePlayback() {
  auto alive = ctx_.keepAlive();
  bool paused = co_await mpv_->pause();
  if (paused && ctx_.mounted) ctx_.rebuild([&] { paused_ = true; });
}

async::Task<void> MediaSession::stop() {
  auto alive = ctx_.keepAlive();
  if (resume_.leaving) resume_.leaving();
  bool stopped = co_await mpv_->stop();
  if (!stopped || !ctx_.mounted) co_return;
  ctx_.rebuild([&] {
    paused_ = true;
    stopped_ = hasMedia_;
    position_ = 0;
  });
}

async::Task<void> MediaSession::seekStep(double seconds) {
  auto alive = ctx_.keepAlive();
  if (!hasMedia_) co_return;
  bool ok = co_await mpv_->seekRelative(seconds);
  if (!ok || !ctx_.mounted) co_return;
  double target = position_ + seconds;
  target = duration_ > 0 ? std::clamp(target, 0.0, duration_) : std::max(0.0, target);
  ctx_.rebuild([&] { position_ = target; });
}

void MediaSession::seekDragStart() {
  ctx_.rebuild([&] {
    seeking_ = true;
    seekValue_ = position_;
  });
}

void MediaSession::seekDragUpdate(double value) {
  ctx_.rebuild([&] { seekValue_ = value; });
}

async::Task<void> MediaSession::seekDragEnd(double value) {
  auto alive = ctx_.keepAlive();
  if (stopped_ && !current_.source.empty()) {
    // Nothing is loaded after Stop: open the media there, paused.
    ctx_.rebuild([&] { stopped_ = false; });
    MediaSource again = current_;
    co_await open(std::move(again), LoadOptions{value, true}, OpenOrigin::reopen);
  } else {
    co_await mpv_->seek(value);
  }
  if (!ctx_.mounted) co_return;
  ctx_.rebuild([&] { position_ = value; });
  co_await async::delay(150ms);
  if (ctx_.mounted) ctx_.rebuild([&] { seeking_ = false; });
}

async::Task<void> MediaSession::setVolume(double value) {
  auto alive = ctx_.keepAlive();
  ctx_.rebuild([&] { volume_ = value; });
  co_await mpv_->setVolume(value);
  if (!muted_) co_return;
  // A volume chosen while muted is meant to be heard.
  bool unmuted = co_await mpv_->setMute(false);
  if (unmuted && ctx_.mounted) ctx_.rebuild([&] { muted_ = false; });
}

async::Task<void> MediaSession::volumeStep(double delta) {
  auto alive = ctx_.keepAlive();
  co_await setVolume(std::clamp(volume_ + delta, 0.0, 100.0));
}

async::Task<void> MediaSession::toggleMute() {
  auto alive = ctx_.keepAlive();
  // The core's own state decides, so the key always flips what is heard.
  bool muted = mpv_->getMute().value_or(muted_);
  bool changed = co_await mpv_->setMute(!muted);
  if (changed && ctx_.mounted) ctx_.rebuild([&] { muted_ = !muted; });
}

}  // namespace app
