/*
 * Turns each texture operation into one method call on the host's channel and checks the shape of
 * the answer before handing it on. The three operations build their argument map, then go through
 * call(), which makes ChannelError of a failed call; an answer of the wrong shape becomes
 * StateError. The channel is made on first use and kept for later calls.
 */
#include "native/gpu_texture_plugin.h"

#include <string>
#include <utility>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "shell/app_context.h"

namespace app {

namespace gt = channels::gpu_texture;

namespace {

// The success value of one call; an error reply, a missing handler or a missing
// messenger raises async::ChannelError. The channel is used only to send, so the
// caller may go away while the reply is on its way.
async::Task<channels::Value> call(channels::MethodChannel* channel, std::string method,
                                  channels::Value arguments) {
  if (!channel)
    throw async::ChannelError("channel_unavailable", std::string("No messenger for channel ") + gt::kChannel);
  // Copied before the await, because the plugin that owns the channel may be gone when the reply
  // arrives and the error text below still needs the name. The method name is passed on without a
  // move for the same reason.
  std::string channelName = channel->name();
  channels::MethodResult result = co_await async::callMethod(*channel, method, std::move(arguments));
  switch (result.kind) {
    case channels::MethodResult::Kind::success:
      co_return std::move(result.value);
    case channels::MethodResult::Kind::error:
      throw async::ChannelError(result.code, result.message, result.details);
    // Leaves the switch for the throw below, which reports that nobody handles the method.
    case channels::MethodResult::Kind::notImplemented:
      break;
  }
  throw async::ChannelError("not_implemented",
                            "No implementation found for method " + method + " on channel " + channelName);
}

}  // namespace

GpuTexturePlugin::GpuTexturePlugin(channels::BinaryMessenger* messenger) : _messenger(messenger) {}

channels::MethodChannel* GpuTexturePlugin::channel() {
  // A failed attempt is not remembered: with no messenger yet this returns null, and the next call
  // looks again. Once made, the channel stays bound to the messenger it was made with.
  if (!_channel) {
    channels::BinaryMessenger* messenger = _messenger;
    // A messenger given to the constructor wins; the app's shared one is only the fallback.
    if (!messenger && appContext()) messenger = appContext()->messenger;
    if (!messenger) return nullptr;
    _channel = std::make_unique<channels::MethodChannel>(*messenger, gt::kChannel);
  }
  return _channel.get();
}

async::Task<GpuTextureCreateResult> GpuTexturePlugin::create(int width, int height, int64_t sharedHandle) {
  channels::ValueMap arguments{
      {gt::kWidth, channels::makeInteger(width)},
      {gt::kHeight, channels::makeInteger(height)},
      {gt::kSharedHandle, channels::makeInteger(sharedHandle)},
  };
  channels::Value answer = co_await call(channel(), gt::kCreate, std::move(arguments));
  // Checked first, so that an answer of another kind is reported with its type name and not as a
  // missing field.
  if (!answer.is<channels::ValueMap>())
    throw StateError(std::string("gpu_texture.create: invalid response type: ") + answer.typeName());
  const channels::Value* textureId = answer.find(gt::kTextureId);
  const channels::Value* handle = answer.find(gt::kSharedHandle);
  // The handle goes out as an integer but is expected back as a string. It is only checked for,
  // and the caller gets just the texture id.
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
  channels::Value answer = co_await call(channel(), gt::kUpdate, std::move(arguments));
  if (!answer.is<channels::ValueMap>())
    throw StateError(std::string("gpu_texture.update: invalid response type: ") + answer.typeName());
  const channels::Value* handle = answer.find(gt::kSharedHandle);
  if (!handle || !handle->is<std::string>()) throw StateError("gpu_texture.update: missing sharedHandle");
  // The result carries no data: reaching this point is what tells the caller the host accepted the
  // new size and surface.
  co_return GpuTextureUpdateResult{};
}

async::Task<void> GpuTexturePlugin::dispose(int64_t textureId) {
  channels::ValueMap arguments{{gt::kTextureId, channels::makeInteger(textureId)}};
  // The answer's value is ignored, but a failed call still throws, so a caller that is tearing
  // down has to expect ChannelError.
  co_await call(channel(), gt::kDispose, std::move(arguments));
}

}  // namespace app
