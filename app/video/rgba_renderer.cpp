// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/rgba_renderer.h"

#include <string>
#include <utility>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "shell/app_context.h"

namespace app {

namespace rt = channels::rgba_texture;

namespace {

// The reply's integer, or `fallback` when the plug-in answers with something else.
// An error reply, a missing handler or a missing messenger raises ChannelError: the
// screen shows it as a texture init error. Uses the channel only to send, so the
// caller may go away while the reply is on its way.
async::Task<int64_t> integerCall(channels::MethodChannel* channel, std::string method, int64_t key,
                                 int64_t fallback) {
  channels::ValueMap arguments{{rt::kKey, channels::makeInteger(key)}};
  channels::Value value = co_await async::invokeMethod(channel, std::move(method), std::move(arguments));
  co_return value.isInteger() ? value.asInt64() : fallback;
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
