// SPDX-License-Identifier: GPL-3.0-or-later
#include "async/fake_scheduler.h"

namespace async {

// Cancelling only clears the flag; the entry stays in the multimap until advance meets it or
// dropPending empties the map, which is why activeTimers counts flags, not entries.
struct FakeScheduler::Entry : Timer {
  Milliseconds period{0};
  bool periodic = false;
  bool active = true;
  std::function<void()> callback;
  void cancel() override { active = false; }
  bool isActive() const override { return active; }
};

TimerHandle FakeScheduler::startTimer(Milliseconds delay, bool periodic, std::function<void()> callback) {
  auto entry = std::make_shared<Entry>();
  entry->period = delay;
  entry->periodic = periodic;
  entry->callback = std::move(callback);
  timers_.emplace(now_ + delay, entry);
  return entry;
}

void FakeScheduler::runPosted() {
  while (true) {
    std::function<void()> callback;
    {
      // The lock covers only taking the callback out; it runs unlocked because it may call post,
      // which needs the same non-recursive mutex.
      std::lock_guard lock(postedMutex_);
      if (posted_.empty()) return;
      callback = std::move(posted_.front());
      posted_.pop_front();
    }
    runGuarded(callback);
  }
}

void FakeScheduler::advance(Milliseconds by) {
  TimePoint end = now_ + by;
  runPosted();
  while (true) {
    auto it = timers_.begin();
    while (it != timers_.end() && !it->second->active) it = timers_.erase(it);
    if (it == timers_.end() || it->first > end) break;
    now_ = it->first;
    auto entry = it->second;
    timers_.erase(it);
    // Queued again from its due time, before the callback runs, so that the callback can cancel
    // it: a 100 ms timer advanced by 250 ms fires at 100 and 200 and waits at 300.
    if (entry->periodic)
      timers_.emplace(now_ + entry->period, entry);
    else
      entry->active = false;
    // A copy, since dropPending called from inside the callback clears the one held by a periodic
    // entry.
    auto callback = entry->callback;
    runGuarded(callback);
    runPosted();
  }
  now_ = end;
}

void FakeScheduler::frame() {
  auto callbacks = std::move(afterFrame_);
  afterFrame_.clear();
  for (auto& callback : callbacks) runGuarded(callback);
  runPosted();
}

void FakeScheduler::dropPending() {
  // Destroying a waiting task can start or post more work: repeat until none is left.
  while (!timers_.empty() || !afterFrame_.empty() || !posted_.empty()) {
    // These locals die at the end of each pass and take the waiting tasks with them; work added
    // meanwhile lands in the emptied members for the next pass.
    auto timers = std::move(timers_);
    auto afterFrame = std::move(afterFrame_);
    auto posted = std::move(posted_);
    timers_.clear();
    afterFrame_.clear();
    posted_.clear();
    for (auto& [at, entry] : timers) {
      entry->active = false;
      // Someone may still hold the handle, so the callback is cleared here to release the task it
      // captured.
      entry->callback = nullptr;
    }
  }
}

size_t FakeScheduler::activeTimers() const {
  size_t count = 0;
  for (auto& [at, entry] : timers_) count += entry->active ? 1 : 0;
  return count;
}

}  // namespace async
