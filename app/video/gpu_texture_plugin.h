// SPDX-License-Identifier: GPL-3.0-or-later
// Client of the host's GPU texture channel: registers, resizes and drops the UI
// engine texture that shows the bridge's shared surface. Errors (host error
// replies, malformed answers) are raised to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "async/task.h"
#include "channels/method_channel.h"
#include "shell/app_channel.h"

namespace app {

struct GpuTextureCreateResult {
  int64_t textureId = 0;
};
struct GpuTextureUpdateResult {};

// A malformed answer from the host.
class StateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Arguments travel as codec integers (32-bit when they fit). The codec writes a
// map's keys sorted, so the wire order is the sorted one whatever the call lists.
class GpuTexturePlugin {
 public:
  // Uses `messenger`, or else the running app's messenger when the first call is made.
  explicit GpuTexturePlugin(channels::BinaryMessenger* messenger = nullptr);

  async::Task<GpuTextureCreateResult> create(int width, int height, int64_t sharedHandle);
  async::Task<GpuTextureUpdateResult> update(int64_t textureId, int width, int height, int64_t sharedHandle);
  async::Task<void> dispose(int64_t textureId);

 private:
  // The channel, made on first use; nullptr while no messenger is known.
  channels::MethodChannel* channel() { return _channel.get(); }

  AppChannel _channel;
};

}  // namespace app
