// SPDX-License-Identifier: GPL-3.0-or-later
// A render path: one thread that owns a libmpv render context and draws every
// new video frame. Subclasses give the context's setup, the drawing of one frame
// and the teardown; this class runs the loop, the wake-ups and the tasks that
// other threads post to the render thread.
#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {

class Renderer {
 public:
  explicit Renderer(mpv_handle* mpv) : mpv_(mpv) {}
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts the thread and waits until setup() has run there. False when setup
  // failed; the thread has ended then.
  bool start();
  // Ends the loop, frees the render context and joins the thread. Idempotent.
  void stop();
  // Draws the current picture again even without a new frame (a new target).
  void requestRedraw();
  // Runs `task` on the render thread between frames and waits for it.
  // Gives false when the thread is not running.
  bool runOnRenderThread(std::function<void()> task);

 protected:
  // On the render thread. Must create ctx_ (mpv_render_context_create).
  virtual bool setup() = 0;
  // On the render thread, after mpv_render_context_update asked for a frame
  // or a redraw was requested.
  virtual void renderFrame() = 0;
  // On the render thread, after ctx_ has been freed (also after a failed setup).
  virtual void teardown() = 0;

  mpv_handle* mpv_;
  mpv_render_context* ctx_ = nullptr;

 private:
  static void onUpdate(void* self);
  void threadMain();

  std::mutex mu_;
  std::condition_variable cv_;
  bool stop_ = false;
  bool update_ = false;
  bool redraw_ = false;
  bool running_ = false;
  std::vector<std::function<void()>> tasks_;
  std::thread thread_;
};

}  // namespace corvane
