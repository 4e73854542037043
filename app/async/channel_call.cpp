// SPDX-License-Identifier: GPL-3.0-or-later
#include "async/channel_call.h"

namespace async {

Task<channels::Value> invokeMethod(channels::MethodChannel* channel, std::string method,
                                   channels::Value arguments) {
  // A coroutine stores this throw in its task, so the caller meets the error when it awaits the
  // result, not at the call itself.
  if (!channel) throw ChannelError("channel_unavailable", "No messenger for the channel of method " + method);
  // Copied before the wait, because the channel may be gone by the time the reply arrives; the
  // code after the co_await uses this copy.
  std::string channelName = channel->name();
  channels::MethodResult result = co_await callMethod(*channel, method, std::move(arguments));
  switch (result.kind) {
    case channels::MethodResult::Kind::success:
      co_return std::move(result.value);
    case channels::MethodResult::Kind::error:
      throw ChannelError(result.code, result.message, result.details);
    case channels::MethodResult::Kind::notImplemented:
      break;
  }
  throw ChannelError("not_implemented",
                     "No implementation found for method " + method + " on channel " + channelName);
}

}  // namespace async
