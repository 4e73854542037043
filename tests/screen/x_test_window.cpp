// SPDX-License-Identifier: GPL-3.0-or-later
#include "x_test_window.h"

#include <X11/Xlib.h>

namespace test_x {

namespace {
// Connection shared by both functions, opened on first use and kept open, since closing it would
// destroy the windows.
Display* g_display = nullptr;
}

uint64_t createWindow(int width, int height) {
  if (!g_display) g_display = XOpenDisplay(nullptr);
  if (!g_display) return 0;
  Window window = XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 0, 0, width, height, 0, 0, 0);
  XMapWindow(g_display, window);
  // Waits for the server, so other connections can use the id on return.
  XSync(g_display, False);
  return window;
}

void destroyWindow(uint64_t window) {
  // Accepts the 0 of a failed createWindow.
  if (!g_display || !window) return;
  XDestroyWindow(g_display, window);
  XSync(g_display, False);
}

}  // namespace test_x
