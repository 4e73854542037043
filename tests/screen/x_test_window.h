// SPDX-License-Identifier: GPL-3.0-or-later
// A plain mapped X window for tests that need a real window id (kept apart from
// the tests because Xlib's macros clash with GoogleTest).
#pragma once

#include <cstdint>

namespace test_x {
// Opens the display and maps a window; 0 when there is no X server.
uint64_t createWindow(int width, int height);
void destroyWindow(uint64_t window);
}  // namespace test_x
