// SPDX-License-Identifier: GPL-3.0-or-later
// Client of the RGBA texture plug-in (channel "vextro/rgba_texture").
#pragma once

#include <cstdint>
#include <memory>

#include "async/task.h"
#include "channels/method_channel.h"
#include "shell/app_channel.h"

namespace app {

class RgbaRenderer {
 public:
  // Uses `messenger`, or else the running app's messenger when the first call is made.
  explicit RgbaRenderer(channels::BinaryMessenger* messenger = nullptr);
  // The texture id for `key`, or -1 when the plug-in gives none; a channel error
  // (error reply, no handler, no messenger) is raised as async::ChannelError.
  async::Task<int64_t> create(int64_t key);
  // The native pointer of the key's frame sink, or 0; channel errors as for create.
  async::Task<int64_t> nativePointer(int64_t key);
  // Not awaited by callers.
  void close(int64_t key);

 private:
  // The channel, made on first use; nullptr while no messenger is known.
  channels::MethodChannel* channel() { return _channel.get(); }

  AppChannel _channel;
};

}  // namespace app
