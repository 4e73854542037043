// How long the X server has had no input, as its screensaver counts it, kept apart
// from Qt's and GoogleTest's headers (Xlib's macros clash with them).
#pragma once

namespace e2e {

// Milliseconds since the last input or screensaver reset on the current display;
// -1 when it cannot be asked.
long XIdleMs();

}  // namespace e2e
