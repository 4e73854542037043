// SPDX-License-Identifier: GPL-3.0-or-later
// The host side of the window channel: title, size and fullscreen of the top-level
// window, and the video host window with its native video mode.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "channels/method_channel.h"

class TopLevelWindow;
class VideoHost;

namespace window_channel {

// Map arguments by key. A missing key, or a value of another kind, is absent.
// Integers of either width are cut to their low 32 bits; doubles are not integers.
std::optional<int32_t> IntegerArgument(const channels::Value& arguments, const std::string& key);
std::optional<bool> BoolArgument(const channels::Value& arguments, const std::string& key);
std::optional<std::string> StringArgument(const channels::Value& arguments, const std::string& key);
// A double or an integer of either width; a non-finite double is absent.
std::optional<double> NumberArgument(const channels::Value& arguments, const std::string& key);

}  // namespace window_channel

class WindowChannelHandler {
 public:
  WindowChannelHandler(TopLevelWindow& window, VideoHost& videoHost);

  // Answers every call exactly once, before it returns.
  void HandleWindowChannelCall(const channels::MethodCall& call,
                               std::unique_ptr<channels::MethodResponder> reply);

 private:
  TopLevelWindow& window_;
  VideoHost& videoHost_;
};
