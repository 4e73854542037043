// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the queue as a playlist file: the save dialog says where, the file is
// written on a worker (all of it or nothing: a new file renamed over the old),
// and a notice says that it was saved or why it was not.
#pragma once

#include "async/task.h"
#include "chrome/screen_chrome.h"
#include "queue/play_queue.h"
#include "screen/screen_context.h"

namespace app {

class QueueSaving {
 public:
  QueueSaving(ScreenContext& context, ScreenChrome& chrome, const PlayQueue& queue)
      : ctx_(context), chrome_(chrome), queue_(queue) {}

  async::Task<void> save();

  // The name the dialog offers: "播放列表.m3u8".
  static std::string offeredName();
  // A chosen name without a playlist extension gets ".m3u8".
  static std::string withPlaylistExtension(std::string path);

 private:
  ScreenContext& ctx_;
  ScreenChrome& chrome_;
  const PlayQueue& queue_;
};

}  // namespace app
