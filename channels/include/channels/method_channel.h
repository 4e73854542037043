// SPDX-License-Identifier: GPL-3.0-or-later
// Method calls over a BinaryMessenger with the standard method codec.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "channels/binary_messenger.h"
#include "channels/codec.h"

namespace channels {

// Answers one incoming call; exactly one of its methods must be called, once.
// Destroying a responder that was never answered sends not-implemented.
class MethodResponder {
 public:
  explicit MethodResponder(BinaryReply reply);
  ~MethodResponder();
  MethodResponder(const MethodResponder&) = delete;
  MethodResponder& operator=(const MethodResponder&) = delete;

  void success(Value value = {});
  void error(const std::string& code, const std::string& message, Value details = {});
  void notImplemented();
  bool answered() const { return !reply_; }

 private:
  void send(const MethodResult& result);
  BinaryReply reply_;
};

using MethodCallHandler =
    std::function<void(const MethodCall& call, std::unique_ptr<MethodResponder> responder)>;
using MethodResultCallback = std::function<void(MethodResult result)>;

class MethodChannel {
 public:
  MethodChannel(BinaryMessenger& messenger, std::string name);

  const std::string& name() const { return name_; }

  // Sends a call; `onResult` gets the reply (a malformed reply arrives as the
  // error "bad_reply"). `onResult` may be empty when the reply is not wanted.
  void invokeMethod(const std::string& method, Value arguments, MethodResultCallback onResult = {});

  // Installs (or, when empty, removes) the handler of incoming calls. A message
  // that does not decode as a method call is answered with the error "bad_call".
  void setMethodCallHandler(MethodCallHandler handler);

 private:
  BinaryMessenger& messenger_;
  std::string name_;
};

}  // namespace channels
