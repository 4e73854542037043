// SPDX-License-Identifier: GPL-3.0-or-later
// LogChildWindows: the child-window listing of the runner log, read from the X server.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "diagnostics.h"

namespace diagnostics {
namespace {

// The class part of WM_CLASS ("instance\0class\0"), or empty.
std::string WindowClass(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_property_cookie_t cookie =
      xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 128 / 4);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  std::string result;
  if (reply) {
    const int length = xcb_get_property_value_length(reply);
    const char* value = static_cast<const char*>(xcb_get_property_value(reply));
    if (length > 0 && value) {
      const std::string both(value, static_cast<size_t>(length));
      const size_t split = both.find('\0');
      result = split == std::string::npos ? both : both.substr(split + 1);
      const size_t end = result.find('\0');
      if (end != std::string::npos) result.resize(end);
      if (result.empty()) result = both.substr(0, split);
    }
    free(reply);
  }
  if (result.size() > 127) result.resize(127);
  return result;
}

}  // namespace

void LogChildWindows(xcb_connection_t* c, xcb_window_t parent, xcb_window_t view, xcb_window_t videoHost,
                     const char* reason) {
  if (!c || parent == XCB_WINDOW_NONE) return;
  RunnerLogf("child_windows (%s):", reason ? reason : "?");

  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  const int count = xcb_query_tree_children_length(tree);

  int listed = 0;
  // The server lists children bottom to top; the listing goes from the top.
  for (int i = count - 1; i >= 0 && listed < kMaxListedChildWindows; --i) {
    const xcb_window_t child = children[i];
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, child), nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, child), nullptr);
    if (!attributes || !geometry) {  // gone meanwhile: not listed, not counted
      free(attributes);
      free(geometry);
      continue;
    }
    const int visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE ? 1 : 0;
    std::string cls = WindowClass(c, child);
    if (cls.empty()) cls = "(?)";
    const char* tag = child == view ? "vextro_view" : child == videoHost ? "video_host" : "-";
    // Child coordinates are already relative to the parent's client area.
    RunnerLogf("  #%d hwnd=0x%08lx cls=%s vis=%d rect=%d,%d %dx%d tag=%s", listed,
               static_cast<unsigned long>(child), cls.c_str(), visible, geometry->x, geometry->y,
               geometry->width, geometry->height, tag);
    free(attributes);
    free(geometry);
    ++listed;
  }
  free(tree);
}

}  // namespace diagnostics
