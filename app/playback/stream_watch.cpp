// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/stream_watch.h"

namespace app {

// Starts, keeps or ends the periodic cache reading to match what is loaded. Each tick compares a
// fresh reading with cache_ and rebuilds only on a difference.
void StreamWatch::follow() {
  const NowPlaying& record = *session_.nowPlaying();
  const bool wanted =
      ctx_.mounted && !session_.isStopped() && !ctx_.errorMessage && isNetworkSource(record.source.source);
  if (!wanted) {
    stopReading();
    return;
  }
  // The same open keeps its timer; a new generation restarts it and drops the previous stream's
  // values.
  if (timer_ && generation_ == record.generation) return;
  stopReading();
  generation_ = record.generation;
  // Held weakly, so the timer does not prolong the screen's life and a late tick does nothing.
  std::weak_ptr<void> guard = ctx_.guard();
  timer_ = async::Scheduler::current().startTimer(kPeriod, true, [this, guard] {
    if (auto alive = guard.lock(); alive && ctx_.mounted) read();
  });
}

void StreamWatch::dispose() {
  if (timer_) timer_->cancel();
  timer_.reset();
  generation_ = 0;
}

void StreamWatch::read() {
  MpvService& mpv = session_.mpv();
  StreamCache now =
      streamCacheFrom(mpv.getProperty("paused-for-cache"), mpv.getProperty("cache-buffering-state"),
                      mpv.getProperty("demuxer-cache-state"));
  if (now == cache_) return;
  ctx_.rebuild([&] { cache_ = std::move(now); });
}

void StreamWatch::stopReading() {
  dispose();
  if (cache_ == StreamCache{}) return;
  // Called from a rebuild's first step: the view reads the cleared state in it.
  cache_ = StreamCache{};
}

}  // namespace app
