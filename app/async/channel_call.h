// SPDX-License-Identifier: GPL-3.0-or-later
// Awaiting a method call's reply on a channel.
#pragma once

#include <coroutine>
#include <stdexcept>
#include <string>

#include "async/task.h"
#include "channels/method_channel.h"

namespace async {

// The error a channel call raises for an error reply or a missing handler.
class ChannelError : public std::runtime_error {
 public:
  ChannelError(std::string code, std::string message, channels::Value details = {})
      : std::runtime_error(code + ": " + message),
        code(std::move(code)),
        message(std::move(message)),
        details(std::move(details)) {}
  std::string code;
  std::string message;
  channels::Value details;
};

struct ChannelCallAwaiter {
  channels::MethodChannel& channel;
  std::string method;
  channels::Value arguments;
  std::shared_ptr<channels::MethodResult> result = std::make_shared<channels::MethodResult>();

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto once = std::make_shared<ResumeOnce>(handle);
    auto out = result;
    channel.invokeMethod(method, std::move(arguments), [once, out](channels::MethodResult r) {
      *out = std::move(r);
      once->resume();
    });
  }
  channels::MethodResult await_resume() { return std::move(*result); }
};

// The reply as it came: success, error or not implemented.
inline ChannelCallAwaiter callMethod(channels::MethodChannel& channel, std::string method,
                                     channels::Value arguments = {}) {
  return ChannelCallAwaiter{channel, std::move(method), std::move(arguments)};
}

// The success value; an error reply, not-implemented or a missing channel (null)
// raises ChannelError. The channel is used only to send, so its owner may go away
// while the reply is on its way.
Task<channels::Value> invokeMethod(channels::MethodChannel* channel, std::string method,
                                   channels::Value arguments = {});

}  // namespace async
