// SPDX-License-Identifier: GPL-3.0-or-later
// A method channel of the app, made on first use on the given messenger or, when
// none was given, on the running app's (so clients can be built before the app
// context exists). Null while there is no messenger at all.
#pragma once

#include <memory>
#include <string>

#include "channels/method_channel.h"

namespace app {

class AppChannel {
 public:
  AppChannel(std::string name, channels::BinaryMessenger* messenger)
      : name_(std::move(name)), messenger_(messenger) {}

  channels::MethodChannel* get();
  // The channel if it was ever made, without making it.
  channels::MethodChannel* made() const { return channel_.get(); }

 private:
  std::string name_;
  channels::BinaryMessenger* messenger_;
  std::unique_ptr<channels::MethodChannel> channel_;
};

}  // namespace app
