// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a file's track selection and a render-path switch apart.
//
// When a file has been opened, libmpv selects its tracks and creates the video
// output, which takes the render context there is at that moment. A path switch
// frees one render context and creates the next; if the selection ran during a
// switch, the video output would find no render context (or one being freed) and
// libmpv would drop the video track as failed. The gate holds each file at
// libmpv's "on_preloaded" hook (after the open, before the selection) until no
// switch runs, and a switch waits until the file that passed the hook has its
// tracks and video output (FILE_LOADED) or has ended. Opening a file, which may
// take long (network), is never waited for.
#pragma once

#include <mpv/client.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvane {

class TrackGate {
 public:
  // `switch_mu` is the mutex a path switch holds from start to end.
  TrackGate(mpv_handle* mpv, std::mutex* switch_mu) : mpv_(mpv), switch_mu_(switch_mu) {}
  ~TrackGate() { stop(); }
  TrackGate(const TrackGate&) = delete;
  TrackGate& operator=(const TrackGate&) = delete;

  // Registers the hook on a client handle of its own and starts the thread
  // that answers it. False when libmpv refused (nothing runs then).
  bool start();
  // Stops the thread and frees the client handle (libmpv lets held files go on).
  // Before the core is terminated. Idempotent.
  void stop();
  // With `switch_mu` held: waits until no file is between the hook and the end
  // of its track selection, at most `seconds`. False on timeout.
  bool waitForSelection(double seconds);

 private:
  void run();

  mpv_handle* mpv_;
  std::mutex* switch_mu_;
  mpv_handle* client_ = nullptr;
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool selecting_ = false;  // guarded by mu_
  bool stopping_ = false;   // guarded by mu_
};

}  // namespace corvane
