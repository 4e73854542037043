// SPDX-License-Identifier: GPL-3.0-or-later
// Coroutine tasks that run on the UI thread.
//
// A Task starts at once (like a future) and runs until its first wait; every
// awaitable in this folder resumes it on the UI thread. An exception that leaves
// a task nobody awaits is reported by the guarded error scope (error_scope.h).
// A task whose wait can never end (its timer or reply was dropped at shut-down)
// is destroyed instead of leaking, together with the tasks that await it.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "async/error_scope.h"

namespace async {

namespace detail {

template <typename T>
struct TaskState {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
  std::optional<Stored> value;
  std::exception_ptr error;
  bool done = false;
  bool observed = false;
  std::coroutine_handle<> continuation;

  ~TaskState() {
    if (error && !observed) reportUncaught(error);
  }
};

template <typename T, typename Derived>
struct PromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<Derived> handle) noexcept {
      std::shared_ptr<TaskState<T>> state = handle.promise().state;
      state->done = true;
      handle.destroy();
      if (auto next = std::exchange(state->continuation, {})) next.resume();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }

  ~PromiseBase() {
    // Destroyed before finishing: whoever waits for this task can never resume.
    if (!state->done)
      if (auto next = std::exchange(state->continuation, {})) next.destroy();
  }
};

// The promise of a Task<T>: a value for T, nothing for void.
template <typename T, typename TaskType>
struct TaskPromise : PromiseBase<T, TaskPromise<T, TaskType>> {
  TaskType get_return_object() { return TaskType(this->state); }
  template <typename U>
  void return_value(U&& v) {
    this->state->value.emplace(std::forward<U>(v));
  }
};

template <typename TaskType>
struct TaskPromise<void, TaskType> : PromiseBase<void, TaskPromise<void, TaskType>> {
  TaskType get_return_object() { return TaskType(this->state); }
  void return_void() { this->state->value.emplace(true); }
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
 public:
  using State = detail::TaskState<T>;
  using promise_type = detail::TaskPromise<T, Task>;

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool done() const { return state_ && state_->done; }

  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept { state_->continuation = awaiting; }
  T await_resume() {
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
  }

 private:
  std::shared_ptr<State> state_;
};

// Starts a task whose result nobody waits for; its errors go to the error scope.
template <typename T>
void detach(Task<T>&& task) {
  Task<T> dropped = std::move(task);
  (void)dropped;
}

// Resumes a suspended coroutine at most once; if it never was (the callback
// holding it was dropped), destroys it so its frame does not leak.
class ResumeOnce {
 public:
  explicit ResumeOnce(std::coroutine_handle<> handle) : handle_(handle) {}
  ResumeOnce(const ResumeOnce&) = delete;
  ResumeOnce& operator=(const ResumeOnce&) = delete;
  ~ResumeOnce() {
    if (handle_) handle_.destroy();
  }
  void resume() {
    if (auto h = std::exchange(handle_, {})) h.resume();
  }

 private:
  std::coroutine_handle<> handle_;
};

}  // namespace async
