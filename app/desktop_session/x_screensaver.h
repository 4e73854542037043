// The X server's own screensaver, kept apart from Qt's headers (Xlib's macros
// clash with them).
#pragma once

namespace app {

// Restarts the X server's idle count, as input would (XResetScreenSaver).
void resetXScreenSaver(void* display);

}  // namespace app
