#include "native/rgba_renderer.h"

#include <string>
#include <utility>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "shell/app_context.h"

namespace app {

namespace rt = channels::rgba_texture;

namespace {

// The reply's integer when the call succeeded with one, else `fallback`. Uses the
// channel only to send, so the caller may go away while the reply is on its way.
async::Task<int64_t> integerCall(channels::MethodChannel* channel, std::string method, int64_t key,
                                 int64_t fallback) {
  if (!channel) co_return fallback;
  channels::ValueMap arguments{{rt::kKey, channels::makeInteger(key)}};
  channels::MethodResult result =
      co_await async::callMethod(*channel, std::move(method), std::move(arguments));
  if (result.kind != channels::MethodResult::Kind::success || !result.value.isInteger()) co_return fallback;
  co_return result.value.asInt64();
}

}  // namespace

RgbaRenderer::RgbaRenderer(channels::BinaryMessenger* messenger) : _channel(rt::kChannel, messenger) {}

async::Task<int64_t> RgbaRenderer::create(int64_t key) {
  return integerCall(channel(), rt::kCreate, key, -1);
}

async::Task<int64_t> RgbaRenderer::nativePointer(int64_t key) {
  return integerCall(channel(), rt::kNativePointer, key, 0);
}

void RgbaRenderer::close(int64_t key) {
  channels::MethodChannel* ch = channel();
  if (!ch) return;
  ch->invokeMethod(rt::kClose, channels::ValueMap{{rt::kKey, channels::makeInteger(key)}});
}

}  // namespace app
