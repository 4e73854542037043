// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the core's cache while a network source is loaded: whether playback
// waits for it, how full it is, and the times it holds. A local file costs
// nothing (no timer runs). Readings run on the UI thread's timer and only the
// latest one counts; a change is shown in one rebuild.
#pragma once

#include <cstdint>

#include "async/scheduler.h"
#include "playback/media_session.h"
#include "playback/stream_status.h"
#include "screen/screen_context.h"

namespace app {

class StreamWatch {
 public:
  static constexpr async::Milliseconds kPeriod{250};

  StreamWatch(ScreenContext& context, MediaSession& session) : ctx_(context), session_(session) {}

  // After every rebuild: starts reading for a network source, stops (and forgets
  // the last reading) for anything else.
  void follow();
  void dispose();

  const StreamCache& cache() const { return cache_; }
  // Whether the core's cache is being read (a network source is loaded).
  bool reading() const { return timer_ != nullptr; }

 private:
  void read();
  void stopReading();

  ScreenContext& ctx_;
  MediaSession& session_;
  async::TimerHandle timer_;
  int generation_ = 0;  // the open read for; 0 while none is
  StreamCache cache_;
};

}  // namespace app
