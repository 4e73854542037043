// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_choice.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platformchoice {
namespace {

// "xcb", "xcb:arg=1" or a list whose first entry is one of those.
bool IsXcb(std::string_view platform) {
  platform = platform.substr(0, platform.find(';'));
  platform = platform.substr(0, platform.find(':'));
  return platform == "xcb";
}

}  // namespace

Decision Decide(const char* environment, std::string_view argument) {
  if (!argument.empty()) return Decision{false, IsXcb(argument)};
  if (environment && *environment) return Decision{false, IsXcb(environment)};
  return Decision{true, true};
}

bool XDisplayReachable(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  const bool reachable = connection && xcb_connection_has_error(connection) == 0;
  if (connection) xcb_disconnect(connection);
  return reachable;
}

std::string NoXDisplayMessage(const std::string& display) {
  std::string name = display;
  if (name.empty()) {
    const char* environment = std::getenv("DISPLAY");
    name = environment ? environment : "";
  }
  return "tavix_player: needs an X11 display (Xwayland in a Wayland session); " +
         (name.empty() ? std::string("DISPLAY is not set") : "none answers at DISPLAY=" + name);
}

}  // namespace platformchoice
