// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/method_channel.h"

#include <cstdio>
#include <utility>

namespace channels {

MethodResponder::MethodResponder(BinaryReply reply) : reply_(std::move(reply)) {}

MethodResponder::~MethodResponder() {
  if (reply_) send(MethodResult::notImplemented());
}

void MethodResponder::success(Value value) { send(MethodResult::success(std::move(value))); }

void MethodResponder::error(const std::string& code, const std::string& message, Value details) {
  send(MethodResult::error(code, message, std::move(details)));
}

void MethodResponder::notImplemented() { send(MethodResult::notImplemented()); }

void MethodResponder::send(const MethodResult& result) {
  if (!reply_) {
    // The call has its answer already; a second one would break the sender's reply.
    std::fprintf(stderr, "channels: a method call was answered twice; the later answer is dropped\n");
    return;
  }
  // Clear reply_ before replying, so that answered() holds inside the reply.
  BinaryReply reply = std::exchange(reply_, nullptr);
  reply(encodeResult(result));
}

MethodChannel::MethodChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

// Neither callback below refers to the channel object, so a channel may go away while
// its calls are in flight; their replies still reach `onResult`.
void MethodChannel::invokeMethod(const std::string& method, Value arguments, MethodResultCallback onResult) {
  Bytes message = encodeMethodCall(MethodCall{method, std::move(arguments)});
  messenger_.send(name_, std::move(message), [onResult = std::move(onResult)](Bytes reply) {
    if (!onResult) return;
    std::string error;
    std::optional<MethodResult> result = decodeResult(reply, &error);
    if (!result) {
      onResult(MethodResult::error("bad_reply", error));
      return;
    }
    onResult(std::move(*result));
  });
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
  if (!handler) {
    messenger_.setMessageHandler(name_, {});
    return;
  }
  messenger_.setMessageHandler(name_, [handler = std::move(handler)](ByteView message, BinaryReply reply) {
    std::string error;
    std::optional<MethodCall> call = decodeMethodCall(message, &error);
    if (!call) {
      reply(encodeResult(MethodResult::error("bad_call", error)));
      return;
    }
    handler(*call, std::make_unique<MethodResponder>(std::move(reply)));
  });
}

}  // namespace channels
