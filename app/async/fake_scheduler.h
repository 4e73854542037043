// SPDX-License-Identifier: GPL-3.0-or-later
// A scheduler on a virtual clock, for tests: time moves only by advance(), frames
// only by frame(), posted work only by runPosted() (advance and frame run it too).
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "async/scheduler.h"

namespace async {

class FakeScheduler : public Scheduler {
 public:
  FakeScheduler() : now_(TimePoint{} + std::chrono::hours(1)) {}
  ~FakeScheduler() override { dropPending(); }

  TimePoint now() const override { return now_; }
  TimerHandle startTimer(Milliseconds delay, bool periodic, std::function<void()> callback) override;
  void afterNextFrame(std::function<void()> callback) override { afterFrame_.push_back(std::move(callback)); }
  // Safe from any thread, as the real scheduler's is (work done off the UI thread posts its result).
  void post(std::function<void()> callback) override {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(callback));
  }

  // Runs posted work until none is left.
  void runPosted();
  // Moves the clock forward, firing due timers in time order (posted work runs between them).
  void advance(Milliseconds by);
  // Presents a frame: runs the callbacks registered before it, then posted work.
  void frame();
  // Drops every timer, frame callback and posted work without running them. The
  // tasks waiting in them are destroyed here, with whatever they hold (a screen
  // state, say), while what those need at their end still exists.
  void dropPending();

  size_t activeTimers() const;
  size_t pendingFrameCallbacks() const { return afterFrame_.size(); }

 private:
  struct Entry;
  friend class FakeTimer;
  std::multimap<TimePoint, std::shared_ptr<Entry>> timers_;
  std::vector<std::function<void()>> afterFrame_;
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
  TimePoint now_;
};

}  // namespace async
