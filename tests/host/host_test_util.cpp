// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_test_util.h"

#include <QMimeData>
#include <QUrl>
#include <cstdlib>
#include <cstring>

#include "x11_support.h"

namespace hosttest {

bool ViewStandIn::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
      ++dragEnters;
      // Falls through so that the enter is accepted as well. The cast below holds for both events,
      // since QDragEnterEvent derives from QDragMoveEvent.
      [[fallthrough]];
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (e->mimeData() && e->mimeData()->hasUrls()) e->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      if (e->mimeData())
        for (const QUrl& url : e->mimeData()->urls()) droppedUrls.push_back(url.toString());
      e->acceptProposedAction();
      return true;
    }
    default:
      return QWindow::event(event);
  }
}

bool IsViewable(xcb_window_t window) {
  xcb_connection_t* c = x11::Connection();
  auto* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  free(reply);
  return viewable;
}

bool WindowExists(xcb_window_t window) {
  xcb_connection_t* c = x11::Connection();
  auto* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  free(reply);
  return reply != nullptr;
}

std::vector<xcb_window_t> Children(xcb_window_t window) {
  xcb_connection_t* c = x11::Connection();
  std::vector<xcb_window_t> result;
  auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  if (!tree) return result;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  // The children array lies inside the reply, so it is copied before the reply is freed.
  result.assign(children, children + xcb_query_tree_children_length(tree));
  free(tree);
  return result;
}

std::string StringProperty(xcb_window_t window, const char* name) {
  xcb_connection_t* c = x11::Connection();
  // The length counts 32-bit units: 1024 of them return at most 4096 bytes.
  auto* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, x11::Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
  std::string value;
  if (reply)
    value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 static_cast<size_t>(xcb_get_property_value_length(reply)));
  free(reply);
  return value;
}

void SendDeleteWindow(xcb_window_t window) {
  xcb_connection_t* c = x11::Connection();
  xcb_client_message_event_t event;
  memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = x11::Atom("WM_PROTOCOLS");
  event.data.data32[0] = x11::Atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers to the client that created the window, whichever
  // client sends.
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  // xcb buffers requests; without the flush the message could stay in this process.
  xcb_flush(c);
}

}  // namespace hosttest

// Xlib last: its macros (IsViewable, None, ...) clash with the names above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
// clang-format on

namespace hosttest {

std::vector<QRect> BoundingShape(xcb_window_t window) {
  std::vector<QRect> shape;
  int count = 0;
  int ordering = 0;
  XRectangle* rects = XShapeGetRectangles(x11::XlibDisplay(), window, ShapeBounding, &count, &ordering);
  for (int i = 0; i < count; ++i) shape.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  if (rects) XFree(rects);
  return shape;
}

// Edges count as QRect has them: x 0 with width 10 covers 0 to 9.
bool ShapeHas(const std::vector<QRect>& shape, QPoint point) {
  for (const QRect& r : shape)
    if (r.contains(point)) return true;
  return false;
}

}  // namespace hosttest
