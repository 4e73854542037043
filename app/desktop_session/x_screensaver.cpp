/*
 * Resets the X idle timer and flushes, because Xlib would otherwise buffer the request.
 */
#include "desktop_session/x_screensaver.h"

#include <X11/Xlib.h>

namespace app {

void resetXScreenSaver(void* display) {
  if (!display) return;
  XResetScreenSaver(static_cast<Display*>(display));
  XFlush(static_cast<Display*>(display));
}

}  // namespace app
