/*
 * Reads the idle time through the screensaver extension, over a connection opened for each call.
 */
#include "x_idle.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace e2e {

long XIdleMs() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  long idle = -1;
  if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
    // Returns 0 if the server lacks the extension, so idle stays -1.
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
      idle = static_cast<long>(info->idle);
    XFree(info);
  }
  XCloseDisplay(display);
  return idle;
}

}  // namespace e2e
