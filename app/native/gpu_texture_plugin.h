// Client of the host's GPU texture channel: registers, resizes and drops the UI
// engine texture that shows the bridge's shared surface. Errors (host error
// replies, malformed answers) are raised to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "async/task.h"
#include "channels/method_channel.h"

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

class GpuTexturePlugin {
 public:
  explicit GpuTexturePlugin(channels::BinaryMessenger* messenger = nullptr);

  async::Task<GpuTextureCreateResult> create(int width, int height, int64_t sharedHandle);
  async::Task<GpuTextureUpdateResult> update(int64_t textureId, int width, int height, int64_t sharedHandle);
  async::Task<void> dispose(int64_t textureId);

 private:
  std::unique_ptr<channels::MethodChannel> _channel;
};

}  // namespace app
