#include "x11_support.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace x11 {
namespace {

const QNativeInterface::QX11Application* Native() {
  return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_window_t ReadWindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t result = XCB_WINDOW_NONE;
  if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
      xcb_get_property_value_length(reply) >= 4)
    result = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
  free(reply);
  return result;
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
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return screen ? screen->root : XCB_WINDOW_NONE;
}

xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = Connection();
  if (!c) return XCB_ATOM_NONE;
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
  if (wmWindow == XCB_WINDOW_NONE || ReadWindowProperty(c, wmWindow, check) != wmWindow) return false;

  const xcb_atom_t wanted = Atom(atomName);
  const xcb_atom_t supported = Atom("_NET_SUPPORTED");
  bool found = false;
  uint32_t offset = 0;
  for (;;) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, offset, 1024), nullptr);
    if (!reply) break;
    const int count = xcb_get_property_value_length(reply) / 4;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    for (int i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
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
  xcb_clear_area(c, 0, window, 0, 0, 0, 0);
  xcb_flush(c);
}

bool SetEmptyInputShape(xcb_window_t window) {
  Display* display = XlibDisplay();
  if (!display || window == XCB_WINDOW_NONE) return false;
  int eventBase = 0;
  int errorBase = 0;
  if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
  XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  XFlush(display);
  return true;
}

void PassFocusToChild(xcb_window_t topLevel, xcb_window_t child) {
  xcb_connection_t* c = Connection();
  if (!c || topLevel == XCB_WINDOW_NONE || child == XCB_WINDOW_NONE) return;
  xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const bool onTopLevel = focus && focus->focus == topLevel;
  free(focus);
  if (!onTopLevel) return;  // elsewhere by now, or already on the child
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, child, XCB_CURRENT_TIME);
  xcb_flush(c);
}

}  // namespace x11
