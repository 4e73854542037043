// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/gpu_texture_plugin.h"

#include <string>
#include <utility>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "shell/app_context.h"

namespace app {

namespace gt = channels::gpu_texture;

namespace {}  // namespace

// Wraps a method channel's calls as coroutines: each packs its arguments into a map, awaits the
// host's answer and, in create() and update(), checks its shape before returning. The textureId
// from create() is what update() and dispose() take to name the texture. A malformed answer raises
// StateError, while exceptions from the call itself pass through uncaught.
GpuTexturePlugin::GpuTexturePlugin(channels::BinaryMessenger* messenger)
    : _channel(gt::kChannel, messenger) {}

async::Task<GpuTextureCreateResult> GpuTexturePlugin::create(int width, int height, int64_t sharedHandle) {
  channels::ValueMap arguments{
      {gt::kWidth, channels::makeInteger(width)},
      {gt::kHeight, channels::makeInteger(height)},
      {gt::kSharedHandle, channels::makeInteger(sharedHandle)},
  };
  channels::Value answer = co_await async::invokeMethod(channel(), gt::kCreate, std::move(arguments));
  if (!answer.is<channels::ValueMap>())
    throw StateError(std::string("gpu_texture.create: invalid response type: ") + answer.typeName());
  const channels::Value* textureId = answer.find(gt::kTextureId);
  const channels::Value* handle = answer.find(gt::kSharedHandle);
  // The handle is sent as an integer but must come back as a string. It is only checked, not
  // returned; without it create() throws even if the textureId was valid, and the caller gets no
  // id.
  if (!textureId || !textureId->isInteger() || !handle || !handle->is<std::string>())
    throw StateError("gpu_texture.create: missing textureId/sharedHandle");
  co_return GpuTextureCreateResult{textureId->asInt64()};
}

async::Task<GpuTextureUpdateResult> GpuTexturePlugin::update(int64_t textureId, int width, int height,
                                                             int64_t sharedHandle) {
  channels::ValueMap arguments{
      {gt::kTextureId, channels::makeInteger(textureId)},
      {gt::kWidth, channels::makeInteger(width)},
      {gt::kHeight, channels::makeInteger(height)},
      {gt::kSharedHandle, channels::makeInteger(sharedHandle)},
  };
  channels::Value answer = co_await async::invokeMethod(channel(), gt::kUpdate, std::move(arguments));
  if (!answer.is<channels::ValueMap>())
    throw StateError(std::string("gpu_texture.update: invalid response type: ") + answer.typeName());
  const channels::Value* handle = answer.find(gt::kSharedHandle);
  if (!handle || !handle->is<std::string>()) throw StateError("gpu_texture.update: missing sharedHandle");
  // The result has no fields: returning without an exception is what tells the caller the update
  // was accepted.
  co_return GpuTextureUpdateResult{};
}

async::Task<void> GpuTexturePlugin::dispose(int64_t textureId) {
  channels::ValueMap arguments{{gt::kTextureId, channels::makeInteger(textureId)}};
  // The answer is dropped unchecked, so only an exception from the call reports a failure.
  co_await async::invokeMethod(channel(), gt::kDispose, std::move(arguments));
}

}  // namespace app
