// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_window.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace corvane {

bool x11WindowExists(int64_t window) {
  if (window <= 0 || window > 0x1fffffff) {  // X resource ids have 29 bits
    return false;
  }
  // A private connection: errors come back as values, no process-wide handler.
  xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conn)) {
    xcb_disconnect(conn);
    return false;
  }
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      conn, xcb_get_window_attributes(conn, static_cast<xcb_window_t>(window)), &error);
  bool exists = reply != nullptr && error == nullptr;
  free(reply);
  free(error);
  xcb_disconnect(conn);
  return exists;
}

}  // namespace corvane
