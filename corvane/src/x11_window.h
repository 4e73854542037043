// SPDX-License-Identifier: GPL-3.0-or-later
// X11 checks for the windowed core.
#pragma once

#include <cstdint>

namespace corvane {

// True when `window` names an existing window on the default X display. libmpv
// crashes when its "wid" names no window, so a windowed core is only made for
// a window that exists (it must still outlive the core).
bool x11WindowExists(int64_t window);

}  // namespace corvane
