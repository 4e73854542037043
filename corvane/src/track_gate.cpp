// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_gate.h"

#include <chrono>
#include <cstring>

namespace corvane {

bool TrackGate::start() {
  client_ = mpv_create_client(mpv_, "corvane-track-gate");
  if (!client_) {
    return false;
  }
  // Only the hook and the ends of a selection matter here.
  for (int id = MPV_EVENT_SHUTDOWN; id <= MPV_EVENT_HOOK; ++id) {
    mpv_request_event(client_, static_cast<mpv_event_id>(id), 0);
  }
  bool ok = mpv_request_event(client_, MPV_EVENT_SHUTDOWN, 1) >= 0 &&
            mpv_request_event(client_, MPV_EVENT_HOOK, 1) >= 0 &&
            mpv_request_event(client_, MPV_EVENT_FILE_LOADED, 1) >= 0 &&
            mpv_request_event(client_, MPV_EVENT_END_FILE, 1) >= 0 &&
            mpv_hook_add(client_, 0, "on_preloaded", 0) >= 0;
  if (!ok) {
    mpv_destroy(client_);
    client_ = nullptr;
    return false;
  }
  thread_ = std::thread([this] { run(); });
  return true;
}

void TrackGate::stop() {
  {
    std::lock_guard<std::mutex> lk(mu_);
    stopping_ = true;
    selecting_ = false;
  }
  cv_.notify_all();
  if (client_) {
    mpv_wakeup(client_);
  }
  if (thread_.joinable()) {
    thread_.join();
  }
  if (client_) {
    // A hook still held is let go by libmpv when its client goes.
    mpv_destroy(client_);
    client_ = nullptr;
  }
}

bool TrackGate::waitForSelection(double seconds) {
  std::unique_lock<std::mutex> lk(mu_);
  return cv_.wait_for(lk, std::chrono::duration<double>(seconds), [this] { return !selecting_; });
}

void TrackGate::run() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lk(mu_);
      if (stopping_) {
        return;
      }
    }
    mpv_event* ev = mpv_wait_event(client_, -1);
    switch (ev->event_id) {
      case MPV_EVENT_SHUTDOWN:
        return;
      case MPV_EVENT_HOOK: {
        auto* hook = static_cast<mpv_event_hook*>(ev->data);
        {
          // Waits for a switch in progress; one that starts after this sees the
          // selection pending and waits for its end.
          std::lock_guard<std::mutex> path(*switch_mu_);
          std::lock_guard<std::mutex> lk(mu_);
          selecting_ = true;
        }
        mpv_hook_continue(client_, hook->id);
        break;
      }
      case MPV_EVENT_FILE_LOADED:
      case MPV_EVENT_END_FILE: {
        {
          std::lock_guard<std::mutex> lk(mu_);
          selecting_ = false;
        }
        cv_.notify_all();
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace corvane
