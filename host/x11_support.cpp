// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_support.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace x11 {
namespace {

// Wraps requests to the X server over the connection Qt already holds, using xcb for most of them
// and Xlib for the SHAPE extension. Nothing is cached: each helper fetches the connection or
// display again, and without one it does nothing or returns an empty result. Atom lookups and
// property reads block for a round trip, and whoever asks for a reply frees it. WorkArea and
// ProbeFrameExtents first ask WindowManagerSupports, so they depend on a running window manager.
const QNativeInterface::QX11Application* Native() {
  return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

// Gives XCB_WINDOW_NONE on any failure, so callers need a single test. The final 1 in the request
// is a length in 32-bit units, which is one window id.
xcb_window_t ReadWindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t result = XCB_WINDOW_NONE;
  // For a property of another type the server sends the actual type and no data, so type, format
  // and length are all checked before the value is read.
  if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
      xcb_get_property_value_length(reply) >= 4)
    result = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
  // free accepts null, so a failed request needs no branch of its own.
  free(reply);
  return result;
}

// The 32-bit items of `property` on `window` (at most `count`), empty when it is not set.
std::vector<uint32_t> ReadCardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                    uint32_t count) {
  std::vector<uint32_t> values;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, count), nullptr);
  if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32) {
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 16 bytes give 4 items.
    values.assign(items, items + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

}  // namespace

xcb_connection_t* Connection() {
  const auto* native = Native();
  return native ? native->connection() : nullptr;
}

Display* XlibDisplay() {
  const auto* native = Native();
  return native ? native->display() : nullptr;
}

xcb_window_t RootWindowId() {
  xcb_connection_t* c = Connection();
  if (!c) return XCB_WINDOW_NONE;
  // The iterator starts at the first screen of the setup and is not advanced, so this is the root
  // of screen 0.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return screen ? screen->root : XCB_WINDOW_NONE;
}

xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = Connection();
  if (!c) return XCB_ATOM_NONE;
  // The 0 after the connection asks the server to create an unknown atom, so XCB_ATOM_NONE means
  // that the request failed, not that the name is new. Each call costs a round trip.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return atom;
}

bool WindowManagerSupports(const char* atomName) {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = RootWindowId();
  if (!c || root == XCB_WINDOW_NONE) return false;
  const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
  const xcb_window_t wmWindow = ReadWindowProperty(c, root, check);
  // The window named by the root must name itself in the same property. If its owner has exited
  // and the window is gone, the second read gives XCB_WINDOW_NONE and the test fails.
  if (wmWindow == XCB_WINDOW_NONE || ReadWindowProperty(c, wmWindow, check) != wmWindow) return false;

  const xcb_atom_t wanted = Atom(atomName);
  const xcb_atom_t supported = Atom("_NET_SUPPORTED");
  bool found = false;
  uint32_t offset = 0;
  // Reads the list in pieces of up to 1024 atoms. The offset counts 32-bit units, the same as
  // atoms: a list of 1500 takes one read at 0 and a second at 1024 for the remaining 476.
  for (;;) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, offset, 1024), nullptr);
    if (!reply) break;
    const int count = xcb_get_property_value_length(reply) / 4;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    for (int i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    // Must be taken before the reply is freed. A property of another type reports bytes left but
    // delivers none; without the count test the offset would stay put and the loop would never
    // end.
    const bool more = reply->bytes_after > 0 && count > 0;
    offset += static_cast<uint32_t>(count);
    free(reply);
    if (found || !more) break;
  }
  return found;
}

void SetStringProperty(xcb_window_t window, const char* name, const std::string& value) {
  xcb_connection_t* c = Connection();
  if (!c || window == XCB_WINDOW_NONE) return;
  // Format 8 makes the length a byte count, and no terminating NUL is stored.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(name), Atom("UTF8_STRING"), 8,
                      static_cast<uint32_t>(value.size()), value.data());
  xcb_flush(c);
}

void SetBlackBackground(xcb_window_t window) {
  xcb_connection_t* c = Connection();
  if (!c || window == XCB_WINDOW_NONE) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t black = screen ? screen->black_pixel : 0;
  xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXEL, &black);
  // A width and height of 0 reach to the window's edges. The clear is needed because changing the
  // background attribute does not repaint what is already on the screen.
  xcb_clear_area(c, 0, window, 0, 0, 0, 0);
  xcb_flush(c);
}

bool SetEmptyInputShape(xcb_window_t window) {
  Display* display = XlibDisplay();
  if (!display || window == XCB_WINDOW_NONE) return false;
  int eventBase = 0;
  int errorBase = 0;
  if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
  // Zero rectangles set an empty region. A mask of None would do the opposite and restore the
  // default shape.
  XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  XFlush(display);
  return true;
}

bool SetBoundingHoles(xcb_window_t window, int width, int height, const std::vector<QRect>& holes) {
  Display* display = XlibDisplay();
  if (!display || window == XCB_WINDOW_NONE) return false;
  int eventBase = 0;
  int errorBase = 0;
  if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
  if (holes.empty()) {
    // No mask: the window's own rectangle, which follows it when it is resized.
    XShapeCombineMask(display, window, ShapeBounding, 0, 0, 0 /* None */, ShapeSet);
  } else {
    // The lower bound of 1 keeps a negative size from wrapping: -1 would become 65535. Unlike the
    // unmasked shape, this region does not follow a resize, so the holes must be set again with
    // the new size.
    XRectangle whole{0, 0, static_cast<unsigned short>(std::max(width, 1)),
                     static_cast<unsigned short>(std::max(height, 1))};
    std::vector<XRectangle> cut;
    for (const QRect& hole : holes)
      cut.push_back(XRectangle{static_cast<short>(hole.x()), static_cast<short>(hole.y()),
                               static_cast<unsigned short>(hole.width()),
                               static_cast<unsigned short>(hole.height())});
    // Setting the whole rectangle first drops the holes of an earlier call; subtracting alone
    // would add the new ones to them.
    XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, &whole, 1, ShapeSet, Unsorted);
    XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, cut.data(), static_cast<int>(cut.size()),
                            ShapeSubtract, Unsorted);
  }
  XFlush(display);
  return true;
}

std::optional<QRect> WorkArea() {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = RootWindowId();
  if (!c || root == XCB_WINDOW_NONE || !WindowManagerSupports("_NET_WORKAREA")) return std::nullopt;
  // A missing current desktop counts as desktop 0.
  const std::vector<uint32_t> current = ReadCardinals(c, root, Atom("_NET_CURRENT_DESKTOP"), 1);
  const uint32_t desktop = current.empty() ? 0 : current[0];
  // Four items (x, y, width, height) per desktop.
  const std::vector<uint32_t> areas = ReadCardinals(c, root, Atom("_NET_WORKAREA"), 4 * (desktop + 1));
  // Desktop 2 needs 12 items and uses those at 8 to 11. A window manager that lists fewer desktops
  // gives no area, rather than a read past the end.
  if (areas.size() < 4 * (static_cast<size_t>(desktop) + 1)) return std::nullopt;
  const uint32_t* a = areas.data() + 4 * desktop;
  const QRect area(static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1]), static_cast<int>(a[2]),
                   static_cast<int>(a[3]));
  if (area.isEmpty()) return std::nullopt;
  return area;
}

std::optional<QMargins> ProbeFrameExtents(int timeoutMs) {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = RootWindowId();
  if (!c || root == XCB_WINDOW_NONE || !WindowManagerSupports("_NET_REQUEST_FRAME_EXTENTS"))
    return std::nullopt;
  // The probe is never mapped, so it does not show on the screen.
  const xcb_window_t probe = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = probe;
  request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
  // Sent to the root window with the substructure masks, which is how a window manager receives
  // client requests.
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  // Qt's own event reader takes the connection's events, so the answer is polled
  // as a property rather than awaited as a PropertyNotify.
  std::optional<QMargins> result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The property is read before the deadline is tested, so even a timeout of 0 gets one look. The
  // calling thread is blocked for the whole wait.
  for (;;) {
    const std::vector<uint32_t> v = ReadCardinals(c, probe, extents, 4);  // left, right, top, bottom
    if (v.size() == 4) {
      // The property lists left, right, top, bottom, while QMargins takes left, top, right,
      // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
      result = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                        static_cast<int>(v[3]));
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  xcb_destroy_window(c, probe);
  xcb_flush(c);
  return result;
}

void PassFocusToChild(xcb_window_t topLevel, xcb_window_t child) {
  xcb_connection_t* c = Connection();
  if (!c || topLevel == XCB_WINDOW_NONE || child == XCB_WINDOW_NONE) return;
  xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const bool onTopLevel = focus && focus->focus == topLevel;
  free(focus);
  if (!onTopLevel) return;  // elsewhere by now, or already on the child
  // Reverting to the parent hands the focus back up the window tree if the child goes away while
  // holding it.
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, child, XCB_CURRENT_TIME);
  xcb_flush(c);
}

}  // namespace x11
