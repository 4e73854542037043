// SPDX-License-Identifier: GPL-3.0-or-later
// Time and frames for the UI thread: timers, after-frame callbacks, posted work.
// The real scheduler runs on Qt's event loop; FakeScheduler (fake_scheduler.h)
// advances a virtual clock for tests.
#pragma once

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

#include "async/task.h"

namespace async {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Milliseconds = std::chrono::milliseconds;

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};
using TimerHandle = std::shared_ptr<Timer>;

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual TimePoint now() const = 0;
  // A one-shot or periodic timer; the callback runs on the UI thread until cancelled.
  virtual TimerHandle startTimer(Milliseconds delay, bool periodic, std::function<void()> callback) = 0;
  // Runs once right after the next frame; also asks for that frame.
  virtual void afterNextFrame(std::function<void()> callback) = 0;
  // Runs soon on the UI thread, after the current work, in posting order. May be
  // called from any thread.
  virtual void post(std::function<void()> callback) = 0;

  // The scheduler of the UI thread.
  static Scheduler& current();
  static void setCurrent(Scheduler* scheduler);
};

// Awaitables on the current scheduler.
struct DelayAwaiter {
  Milliseconds delay;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto once = std::make_shared<ResumeOnce>(handle);
    Scheduler::current().startTimer(delay, false, [once] { once->resume(); });
  }
  void await_resume() const noexcept {}
};
inline DelayAwaiter delay(Milliseconds ms) { return {ms}; }

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto once = std::make_shared<ResumeOnce>(handle);
    Scheduler::current().afterNextFrame([once] { once->resume(); });
  }
  void await_resume() const noexcept {}
};
inline NextFrameAwaiter nextFrame() { return {}; }

}  // namespace async
