// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_choice.h"

#include <sys/stat.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace platformchoice {
namespace {

// "xcb", "xcb:arg=1" or a list whose first entry is one of those.
bool IsXcb(std::string_view platform) {
  // Keeps the first list entry and then its part before the arguments: "xcb:arg=1;wayland" ends as
  // "xcb", while "wayland;xcb" does not.
  platform = platform.substr(0, platform.find(';'));
  platform = platform.substr(0, platform.find(':'));
  return platform == "xcb";
}

}  // namespace

// The argument wins over the environment, and an empty variable counts as unset. chooseXcb stays
// false for a user's choice, even xcb, but needsXDisplay still follows that choice.
Decision Decide(const char* environment, std::string_view argument) {
  if (!argument.empty()) return Decision{false, IsXcb(argument)};
  if (environment && *environment) return Decision{false, IsXcb(environment)};
  return Decision{true, true};
}

bool XDisplayReachable(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  // xcb_connect returns an object even when the connection fails, so its error state decides, and
  // a failed one has to be released too.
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

bool ChoosePortalTheme(const char* environment, std::string_view argument, bool portalActivatable) {
  if (!argument.empty() || (environment && *environment)) return false;
  return portalActivatable;
}

bool PortalActivatable(const char* dataHome, const char* dataDirs, const char* home) {
  std::vector<std::string> folders;
  if (dataHome && *dataHome)
    folders.emplace_back(dataHome);
  else if (home && *home)
    folders.push_back(std::string(home) + "/.local/share");
  std::string_view dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  while (!dirs.empty()) {
    // Cuts one entry at each colon and skips empty ones: "/a::/b" gives /a and /b. After the last
    // entry the view becomes empty, which ends the loop.
    const size_t colon = dirs.find(':');
    if (std::string_view dir = dirs.substr(0, colon); !dir.empty()) folders.emplace_back(dir);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  for (const std::string& folder : folders) {
    const std::string file = folder + "/dbus-1/services/org.freedesktop.portal.Desktop.service";
    struct stat info;
    // stat follows links, so a link to a regular file counts; a folder of that name does not.
    if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
  }
  return false;
}

}  // namespace platformchoice
