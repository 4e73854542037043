// SPDX-License-Identifier: GPL-3.0-or-later
// The cover of sound without a picture of its own: once the core has loaded a
// local file whose only picture is a cover-art track (or that has none, and a
// cover file beside it), a worker finds the cover's picture file (see
// cover_files.h) and the now-playing record takes it, if that item still plays.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "async/broadcast.h"
#include "async/task.h"
#include "playback/media_session.h"
#include "screen/screen_context.h"
#include "sound/cover_files.h"

namespace app {

class CoverArt {
 public:
  CoverArt(ScreenContext& context, MediaSession& session);

  // Follows the core's file events.
  void subscribe();
  // Work still running stops at its next step and delivers nothing.
  void dispose();

 private:
  void onLoaded();
  // Runs `work` (which finds the cover's file) on a worker; the record takes its answer.
  async::Task<void> find(std::function<std::string()> work, uint64_t track);

  ScreenContext& ctx_;
  MediaSession& session_;
  async::SubscriptionHandle fileEventSubscription_;
  std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<uint64_t>> wanted_ =
      std::make_shared<std::atomic<uint64_t>>(0);  // the item that plays
  uint64_t askedFor_ = 0;  // the item last looked at: its reopens (a backend switch) keep its cover
};

}  // namespace app
