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

// The platform theme that shows the desktop's own file dialog through the XDG
// desktop portal.
inline constexpr const char* kPortalTheme = "xdgdesktopportal";

// `environment` is QT_QPA_PLATFORMTHEME (null when unset), `argument` the value of
// -platformtheme (empty when not given), `portalActivatable` whether the session
// bus can start the portal. The user's theme stands; without one, the portal's
// where it can run.
bool ChoosePortalTheme(const char* environment, std::string_view argument, bool portalActivatable);

// True when a D-Bus service file for org.freedesktop.portal.Desktop lies in
// dbus-1/services under `dataHome` (XDG_DATA_HOME, else ~/.local/share) or one of
// `dataDirs` (XDG_DATA_DIRS, else /usr/local/share:/usr/share); null when unset.
bool PortalActivatable(const char* dataHome, const char* dataDirs, const char* home);

}  // namespace platformchoice
