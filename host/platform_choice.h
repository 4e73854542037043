// SPDX-License-Identifier: GPL-3.0-or-later
// The host is an X11 program: in a Wayland session it runs on Xwayland. The choice
// is made before the Qt application exists, so Qt never tries its Wayland platform
// (which would show nothing here) nor warns that the plug-in is missing.
#pragma once

#include <string>
#include <string_view>

namespace platformchoice {

struct Decision {
  // Hand "-platform xcb" to the Qt application.
  bool chooseXcb = false;
  // The platform is xcb: check first that an X display answers, so a missing one
  // ends in one line and exit code 1 rather than Qt's abort.
  bool needsXDisplay = false;
};

// `environment` is QT_QPA_PLATFORM (null when unset), `argument` the value of
// -platform (empty when not given). The user's choice stands; without one, xcb.
Decision Decide(const char* environment, std::string_view argument);

// True when an X server answers at `display` (DISPLAY when empty).
bool XDisplayReachable(const std::string& display);

// The one line printed when no X display answers.
std::string NoXDisplayMessage(const std::string& display);

inline constexpr int kNoDisplayExitCode = 1;

}  // namespace platformchoice
