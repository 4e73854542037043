// SPDX-License-Identifier: GPL-3.0-or-later
// Work that blocks (the file system, a network mount) run off the UI thread:
// the awaiting coroutine resumes on the UI thread, through the current
// scheduler's posted work, with the result.
#pragma once

#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

#include "async/scheduler.h"
#include "async/task.h"

namespace async {

namespace detail {
template <typename T>
struct BackgroundState {
  std::function<T()> work;
  std::optional<T> result;
  std::shared_ptr<ResumeOnce> resume;
};
}  // namespace detail

template <typename T>
struct BackgroundAwaiter {
  std::shared_ptr<detail::BackgroundState<T>> state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    state->resume = std::make_shared<ResumeOnce>(handle);
    Scheduler* scheduler = &Scheduler::current();
    auto s = state;
    QThreadPool::globalInstance()->start([s, scheduler] {
      T value = s->work();
      scheduler->post([s, value = std::move(value)]() mutable {
        s->result = std::move(value);
        if (auto r = std::move(s->resume)) r->resume();
      });
    });
  }
  T await_resume() { return std::move(*state->result); }
};

// `co_await inBackground<T>(work)`: `work` runs on a pool thread and must not
// touch UI-thread state; its value comes back on the UI thread.
template <typename T>
BackgroundAwaiter<T> inBackground(std::function<T()> work) {
  auto state = std::make_shared<detail::BackgroundState<T>>();
  state->work = std::move(work);
  return BackgroundAwaiter<T>{std::move(state)};
}

}  // namespace async
