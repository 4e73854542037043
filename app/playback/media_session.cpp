// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/media_session.h"

#include <algorithm>
#include <cmath>

#include "async/error_scope.h"
#include "async/scheduler.h"
#include "sound/media_tags.h"

namespace app {

using namespace std::chrono_literals;

MediaSession::MediaSession(ScreenContext& context,
                           std::function<std::unique_ptr<MpvService>()> makeMpvService)
    : ctx_(context), makeMpvService_(std::move(makeMpvService)), mpv_(makeMpvService_()) {}

async::Task<bool> MediaSession::initialize() {
  auto alive = ctx_.keepAlive();
  bool ok = co_await mpv_->initialize();
  if (ok) {
    if (std::optional<double> volume = mpv_->getVolume()) volume_ = std::clamp(*volume, 0.0, 100.0);
    // A core made before the screen may have been muted as the last session left it.
    muted_ = mpv_->getMute().value_or(muted_);
  }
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
  if (seekDoneSubscription_) seekDoneSubscription_->cancel();
  seekDoneSubscription_ = mpv_->seekDoneStream().listen([this, guard](const bool&) {
    if (auto alive = guard.lock(); alive && ctx_.mounted) {
      markStarted();
      onSeekDone();
    }
  });
}

void MediaSession::dispose() {
  for (async::SubscriptionHandle* s :
       {&positionSubscription_, &pauseSubscription_, &fileEventSubscription_, &seekDoneSubscription_}) {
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
  // A new open ends a lost connection's hold (its point was saved above).
  lostAt_.reset();
  retryAt_.reset();
  Request request{std::move(source), options, origin, ++generation_};
  // Events still on their way belong to what was opened before.
  expectedLoad_ = 0;
  if (coreChange_) {
    // The core is being replaced: this open is made on the new one, and the
    // media that played before is not opened there again.
    coreChange_->deferred = std::move(request);
    co_return true;
  }
  // A network source is told once the core has it: only then is it known
  // whether it can seek. A local file can, and is told at once.
  resumePending_.reset();
  const bool network = MpvService::isAddress(request.source.source);
  if (resumedAt && network) resumePending_.emplace(request.generation, *resumedAt);
  bool loaded = co_await load(std::move(request));
  if (loaded && resumedAt && !network && resume_.resumed && ctx_.mounted) resume_.resumed(*resumedAt, true);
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
  // Until the core says this file is loaded, the positions it tells are the previous one's.
  loadedGeneration_ = 0;
  stopped_ = false;
  NowPlaying next;
  if (request.origin == OpenOrigin::reopen && now_->source.source == request.source.source) {
    // The same item again: what is known of it stays.
    next = *now_;
  } else {
    // Accepted, not yet shown: the record names the new item and nothing else of it
    // is known; the screen keeps its place for media meanwhile.
    next.hasMedia = now_->hasMedia;
    next.track = ++lastTrack_;
  }
  next.source = request.source;
  next.generation = request.generation;
  next.started = false;  // every load starts over, a reopen too
  if (request.origin == OpenOrigin::reopen) {
    auto record = std::make_shared<const NowPlaying>(std::move(next));
    if (!ctx_.mounted) {
      now_ = std::move(record);
      co_return true;
    }
    ctx_.rebuild([&] {
      now_ = std::move(record);
      if (request.options.paused) paused_ = *request.options.paused;
      if (request.options.start) position_ = *request.options.start;
    });
    co_return true;
  }
  replaceNowPlaying(std::move(next));
  co_await afterNewItem(request.generation, request.source.isUrl, mpv_->lastLoadTookOver());
  co_return true;
}

void MediaSession::replaceNowPlaying(NowPlaying next) {
  auto record = std::make_shared<const NowPlaying>(std::move(next));
  if (ctx_.mounted)
    ctx_.rebuild([&] { now_ = std::move(record); });
  else
    now_ = std::move(record);
}

std::optional<double> MediaSession::positionOf(const NowPlaying& record) const {
  if (record.empty() || stopped_ || record.generation != loadedGeneration_) return std::nullopt;
  if (lostAt_) return lostAt_;
  if (mpv_->heldAtEnd() && record.duration) return record.duration;
  return mpv_->getPosition();
}

// A refused load is told as a failed one, after the current work: the listener
// may open the next row, and a queue of refused rows must not recurse.
void MediaSession::reportRefused(Request request) {
  failedGeneration_ = request.generation;
  std::weak_ptr<void> guard = ctx_.guard();
  async::Scheduler::current().post([this, guard, request] {
    auto alive = guard.lock();
    if (!alive || !ctx_.mounted || request.generation != generation_) return;
    if (listener_.openFailed) listener_.openFailed(request.source, LoadReport{});
  });
}

// The steps after a new item's load: 150 ms later the screen takes its duration
// and name and confirms that it plays (the load itself asked for that already,
// so the first picture does not wait for this step). A load that took over the
// early one has its picture out already: the screen shows the item at once (its
// duration follows with the core's loaded event), so the bar is never without
// the media whose picture shows.
async::Task<void> MediaSession::afterNewItem(int generation, bool fromUrl, bool tookOver) {
  auto alive = ctx_.keepAlive();
  newItemStepPending_ = true;
  if (!tookOver) co_await async::delay(150ms);
  if (generation != generation_) co_return;  // a newer open owns the screen now
  newItemStepPending_ = false;
  if (failedGeneration_ == generation || !ctx_.mounted) co_return;  // it failed and says so
  // Before the core has this file loaded, its duration is still the previous file's:
  // it is taken once the core says this one is loaded.
  std::optional<double> duration =
      loadedGeneration_ == generation ? mpv_->getDuration() : std::optional<double>();
  NowPlaying shown = *now_;
  shown.duration = duration && *duration > 0 && std::isfinite(*duration) ? duration : std::nullopt;
  shown.hasMedia = true;
  shown.shown = true;
  ctx_.rebuild([&] {
    now_ = std::make_shared<const NowPlaying>(std::move(shown));
    position_ = 0;
  });
  if (listener_.durationKnown && now_->duration) listener_.durationKnown(*now_->duration);
  updateWindowTitle();
  bool playing = co_await mpv_->play();
  if (!playing || failedGeneration_ == generation || generation != generation_ || !ctx_.mounted) co_return;
  ctx_.rebuild([&] { paused_ = false; });
  if (!fromUrl) ctx_.focus.requestFocus();
}

void MediaSession::forget() {
  loadedGeneration_ = 0;
  ctx_.rebuild([&] {
    now_ = std::make_shared<const NowPlaying>();
    paused_ = true;
    stopped_ = false;
    position_ = 0;
  });
  updateWindowTitle();
}

void MediaSession::updateWindowTitle() {
  const std::string name = now_->shown ? shownTitle(*now_) : std::string();
  std::string title = name.empty() ? "Morvelo" : "Morvelo | " + name;
  async::detach(ctx_.windowService->setTitle(title));
}

// ---------------------------------------------------------------- events

// The core reports what became of the file it was given; only the newest load's
// events count.
void MediaSession::onFileEvent(const FileEvent& event) {
  if (expectedLoad_ == 0 || event.load != expectedLoad_) return;
  switch (event.kind) {
    case FileEventKind::failed: {
      const MediaSource failed = now_->source;
      if (failed.source.empty()) return;
      async::printLine((failed.isUrl ? "Failed to load url: " : "Failed to load video file: ") +
                       failed.source);
      // What the core said about it, under it.
      for (const std::string& line : event.report.log) async::printLine("  " + line);
      failedGeneration_ = generation_;
      expectedLoad_ = 0;
      if (retryFailed(event.report)) return;
      if (listener_.openFailed) listener_.openFailed(failed, event.report);
      break;
    }
    case FileEventKind::loaded:
      loadedGeneration_ = now_->generation;
      takeTags();
      retryAt_.reset();
      takeDurationIfUnknown();
      updateAspect();
      tellResumed();
      break;
    case FileEventKind::lost:
      onLost(event.report);
      break;
    case FileEventKind::faltering:
      if (listener_.faltering) listener_.faltering();
      break;
    case FileEventKind::endReached:
      if (listener_.endReached) listener_.endReached();
      break;
  }
}

// The core's first restart after this open's file loaded: its first picture is out.
void MediaSession::markStarted() {
  if (now_->started || now_->empty() || now_->generation != loadedGeneration_) return;
  NowPlaying started = *now_;
  started.started = true;
  replaceNowPlaying(std::move(started));
}

void MediaSession::holdAtEnd() {
  ctx_.rebuild([&] {
    if (now_->duration) position_ = *now_->duration;
    paused_ = true;
  });
}

void MediaSession::onPosition(double seconds) {
  // A stopped core may still tell the old position once: stopped reads 0.
  if (seeking_ || stopped_) return;
  if (stepTarget_ && !showsStepTarget(seconds)) return;  // the time shows where the steps go
  updateAspect();
  takeDurationIfUnknown();
  // A lost connection holds the time where the picture stopped.
  if (lostAt_) seconds = *lostAt_;
  // Held at its end, the time reads the duration (the last picture starts before it).
  if (mpv_->heldAtEnd() && now_->duration) seconds = *now_->duration;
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
// The record is replaced whole, for the same open: only a shown item's, and
// only while the core holds that open's file.
void MediaSession::takeDurationIfUnknown() {
  if (!now_->shown || now_->duration || now_->generation != loadedGeneration_) return;
  std::optional<double> duration = mpv_->getDuration();
  if (!duration || *duration <= 0 || !std::isfinite(*duration)) return;
  NowPlaying known = *now_;
  known.duration = duration;
  replaceNowPlaying(std::move(known));
  if (listener_.durationKnown) listener_.durationKnown(*duration);
}

// ---------------------------------------------------------------- core changes

void MediaSession::beginCoreChange() {
  CoreChange change;
  // The core that told the positions goes.
  loadedGeneration_ = 0;
  if (!now_->empty() && !stopped_) {
    double at = mpv_->getPosition().value_or(position_);
    // A new item whose first steps still run was meant to play.
    bool paused = newItemStepPending_ ? false : !isPlaying();
    change.resume = Request{now_->source, LoadOptions{at, paused}, OpenOrigin::reopen, generation_};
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
  if (!hasMedia()) co_return;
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
  if (lostAt_ && !now_->empty() && !stopped_) {
    co_await retryLost();
    co_return;
  }
  if (stopped_ && !now_->empty()) {
    // The core let go of the file on Stop: open it again from the beginning.
    ctx_.rebuild([&] { stopped_ = false; });
    MediaSource again = now_->source;
    co_await open(std::move(again), LoadOptions{0.0, false}, OpenOrigin::reopen);
    co_return;
  }
  if (hasMedia() && mpv_->isAtEnd()) co_await mpv_->seek(0);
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
  loadedGeneration_ = 0;
  ctx_.rebuild([&] {
    paused_ = true;
    // A load not shown yet (an address still connecting) is stopped as well.
    stopped_ = !now_->empty();
    position_ = 0;
  });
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
