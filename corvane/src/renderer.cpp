// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderer.h"

namespace corvane {

// Runs one thread that owns the libmpv render context from creation to free. Other threads,
// libmpv's callback included, only set flags or queue tasks under mu_ and wake the loop, which
// does the work with mu_ released. stop_ is never cleared, so a renderer runs once. Subclasses
// must call stop() in their own destructor, because the thread ends by calling the virtual
// teardown().
Renderer::~Renderer() { stop(); }

bool Renderer::start() {
  // Shared, so the thread's set_value never touches a promise that the
  // waiter has already dropped.
  auto ready = std::make_shared<std::promise<bool>>();
  std::future<bool> result = ready->get_future();
  thread_ = std::thread([this, ready] {
    bool ok = setup() && ctx_ != nullptr;
    if (!ok) {
      if (ctx_) {
        mpv_render_context_free(ctx_);
        ctx_ = nullptr;
      }
      teardown();
      ready->set_value(false);
      return;
    }
    {
      // Set before start() returns, so its caller can post tasks at once. The lock is released
      // before the callback is registered, since onUpdate() takes it too.
      std::lock_guard<std::mutex> lk(mu_);
      running_ = true;
    }
    // Registering the callback raises one update at once.
    mpv_render_context_set_update_callback(ctx_, &Renderer::onUpdate, this);
    ready->set_value(true);
    threadMain();
  });
  bool ok = result.get();
  if (!ok) {
    thread_.join();
  }
  return ok;
}

void Renderer::stop() {
  {
    std::lock_guard<std::mutex> lk(mu_);
    stop_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void Renderer::requestRedraw() {
  {
    std::lock_guard<std::mutex> lk(mu_);
    redraw_ = true;
  }
  cv_.notify_all();
}

bool Renderer::runOnRenderThread(std::function<void()> task) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  {
    std::lock_guard<std::mutex> lk(mu_);
    if (!running_ || stop_) {
      return false;
    }
    // A reference to task is enough, as this call returns only after it has run. Called on the
    // render thread itself, it would wait forever.
    tasks_.push_back([&task, done] {
      task();
      done->set_value();
    });
  }
  cv_.notify_all();
  finished.get();
  return true;
}

void Renderer::onUpdate(void* self) {
  auto* r = static_cast<Renderer*>(self);
  {
    std::lock_guard<std::mutex> lk(r->mu_);
    r->update_ = true;
  }
  r->cv_.notify_all();
}

void Renderer::threadMain() {
  std::unique_lock<std::mutex> lk(mu_);
  for (;;) {
    cv_.wait(lk, [this] { return stop_ || update_ || redraw_ || !tasks_.empty(); });
    std::vector<std::function<void()>> tasks;
    tasks.swap(tasks_);
    if (stop_) {
      running_ = false;
      lk.unlock();
      // Posted tasks still run, so their posters never wait forever.
      for (auto& t : tasks) t();
      break;
    }
    // Copied and cleared before drawing, so a wake-up during the frame starts another round, and
    // several of them cost one frame.
    bool update = update_;
    bool redraw = redraw_;
    update_ = false;
    redraw_ = false;
    lk.unlock();
    for (auto& t : tasks) t();
    bool frame = redraw;
    if (update) {
      frame = (mpv_render_context_update(ctx_) & MPV_RENDER_UPDATE_FRAME) || frame;
    }
    if (frame) {
      renderFrame();
    }
    lk.lock();
  }
  // After this returns mpv makes no further update callbacks.
  mpv_render_context_set_update_callback(ctx_, nullptr, nullptr);
  // Freed before teardown(), which may destroy the GL context it uses.
  mpv_render_context_free(ctx_);
  ctx_ = nullptr;
  teardown();
}

}  // namespace corvane
