// SPDX-License-Identifier: GPL-3.0-or-later
#include "size_move_detector.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdlib>

namespace {

constexpr int kPollIntervalMs = 50;
constexpr uint16_t kButtonMask =
    XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;

}  // namespace

// Nothing is watched until SetWindow is called; the timer runs only between Begin and End.
SizeMoveDetector::SizeMoveDetector(xcb_connection_t* connection, std::function<void()> onEnter,
                                   std::function<void()> onExit)
    : connection_(connection), onEnter_(std::move(onEnter)), onExit_(std::move(onExit)) {
  poll_.setInterval(kPollIntervalMs);
  QObject::connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

SizeMoveDetector::~SizeMoveDetector() {
  if (installed_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

// A gesture running on the old window is ended, so its onExit still follows. The filter is
// installed once and kept for later windows; with no window it passes events by. The two reads
// come last because they ask the server about the new window.
void SizeMoveDetector::SetWindow(xcb_window_t window) {
  window_ = window;
  frame_ = XCB_WINDOW_NONE;
  grabbed_ = false;
  if (inGesture_) End();
  if (window_ != XCB_WINDOW_NONE && connection_ && !installed_ && QCoreApplication::instance()) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
  }
  ReadBaseline();
  TrackFrame();
}

// Window managers move the frame they put around the window while the user drags
// it, and tell the window itself only at the end: watch the frame as well.
void SizeMoveDetector::TrackFrame() {
  if (!connection_ || window_ == XCB_WINDOW_NONE) {
    frame_ = XCB_WINDOW_NONE;
    return;
  }
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr);
  if (!tree) return;
  const xcb_window_t parent = tree->parent;
  const xcb_window_t root = tree->root;
  free(tree);
  if (parent == root || parent == XCB_WINDOW_NONE) {
    frame_ = XCB_WINDOW_NONE;
    return;
  }
  // The same parent keeps its recorded geometry; reading it again could hide a move whose event is
  // still on its way.
  if (parent == frame_) return;
  frame_ = parent;
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  // Event masks are kept per client, so this leaves the window manager's own selection alone.
  // Selecting before the geometry is read means that a move in between still brings an event.
  xcb_change_window_attributes(connection_, frame_, XCB_CW_EVENT_MASK, &mask);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, frame_), nullptr);
  lastFrame_ = geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
  free(geometry);
  xcb_flush(connection_);
}

// Records the current geometry, so that a notification that merely repeats it is no change.
// Without a reply the size stays invalid and the next notification counts as a change.
void SizeMoveDetector::ReadBaseline() {
  haveRootPosition_ = false;
  lastSize_ = QSize();
  if (!connection_ || window_ == XCB_WINDOW_NONE) return;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
  if (!geometry) return;
  lastSize_ = QSize(geometry->width, geometry->height);
  xcb_translate_coordinates_reply_t* root = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window_, geometry->root, 0, 0), nullptr);
  if (root) {
    lastRootPosition_ = QPoint(root->dst_x, root->dst_y);
    haveRootPosition_ = true;
  }
  free(root);
  free(geometry);
}

// Has to run before the program itself moves or resizes the window: until kProgrammaticMs have
// passed, a geometry change does not begin a gesture. One already running goes on.
void SizeMoveDetector::ExpectProgrammaticChange() {
  programmaticPending_ = true;
  sinceProgrammatic_.start();
}

bool SizeMoveDetector::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (window_ == XCB_WINDOW_NONE || eventType != "xcb_generic_event_t" || !message) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events made with SendEvent: 0x96 is a synthetic 0x16, which is
  // ConfigureNotify.
  const uint8_t type = event->response_type & 0x7f;
  const bool synthetic = (event->response_type & 0x80) != 0;
  switch (type) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      if (configure->window == window_ && configure->event == window_) {
        OnConfigure(configure, synthetic);
      } else if (frame_ != XCB_WINDOW_NONE && configure->window == frame_ && configure->event == frame_) {
        OnFrameConfigure(configure);
      }
      break;
    }
    case XCB_REPARENT_NOTIFY: {
      const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
      // A window manager usually adds its frame when the window is mapped, which can be after
      // SetWindow ran.
      if (reparent->window == window_) TrackFrame();
      break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
      // Sent to the focused window and its ancestors alike; the handling is idempotent.
      const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
      if (focus->detail != XCB_NOTIFY_DETAIL_POINTER) OnFocus(focus->mode);
      break;
    }
    case XCB_BUTTON_RELEASE:
      if (inGesture_) End();
      break;
    default:
      break;
  }
  return false;  // Qt handles every event as usual
}

void SizeMoveDetector::OnConfigure(const xcb_configure_notify_event_t* event, bool synthetic) {
  const QSize size(event->width, event->height);
  bool changed = size != lastSize_;
  lastSize_ = size;
  // Moves of a reparented window arrive as synthetic events in root coordinates; the
  // real ones carry the position inside the frame, which a move does not change.
  if (synthetic) {
    const QPoint position(event->x, event->y);
    // The first known position only sets the baseline.
    if (haveRootPosition_ && position != lastRootPosition_) changed = true;
    lastRootPosition_ = position;
    haveRootPosition_ = true;
  }
  if (changed) OnGeometryChange();
}

void SizeMoveDetector::OnFrameConfigure(const xcb_configure_notify_event_t* event) {
  const QRect frame(event->x, event->y, event->width, event->height);
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  OnGeometryChange();
}

void SizeMoveDetector::OnGeometryChange() {
  if (programmaticPending_ && sinceProgrammatic_.elapsed() > kProgrammaticMs) programmaticPending_ = false;
  // During a gesture a change, even a programmatic one, only restarts the quiet clock that Poll
  // reads.
  if (inGesture_) {
    sinceChange_.start();
    return;
  }
  if (programmaticPending_) return;
  // A change with no grab and no button down, such as one made by another program, is no gesture.
  // The flag is tested first, which spares a round trip to the server.
  if (grabbed_ || PointerButtonDown()) Begin();
}

// Window managers commonly grab the keyboard while they move or resize a window, which the client
// sees as a focus change with mode grab. The flag alone starts nothing; a geometry change must
// follow.
void SizeMoveDetector::OnFocus(uint8_t mode) {
  switch (mode) {
    case XCB_NOTIFY_MODE_GRAB:
      grabbed_ = true;
      break;
    case XCB_NOTIFY_MODE_UNGRAB:
    case XCB_NOTIFY_MODE_NORMAL:
    case XCB_NOTIFY_MODE_WHILE_GRABBED:
    default:
      grabbed_ = false;
      if (inGesture_) End();
      break;
  }
}

bool SizeMoveDetector::PointerButtonDown() const {
  if (!connection_ || window_ == XCB_WINDOW_NONE) return false;
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, window_), nullptr);
  // No reply counts as no button down, so that a gesture can still end.
  const bool down = pointer && (pointer->mask & kButtonMask) != 0;
  free(pointer);
  return down;
}

void SizeMoveDetector::Begin() {
  inGesture_ = true;
  sinceChange_.start();
  poll_.start();
  // Queued, so the callback runs from the event loop and not inside the native event filter; the
  // onExit that End posts lines up behind it.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (onEnter_) onEnter_();
      },
      Qt::QueuedConnection);
}

void SizeMoveDetector::End() {
  inGesture_ = false;
  poll_.stop();
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (onExit_) onExit_();
      },
      Qt::QueuedConnection);
}

void SizeMoveDetector::Poll() {
  if (!inGesture_) {
    poll_.stop();
    return;
  }
  const qint64 quiet = sinceChange_.elapsed();
  // Tested first, so a long quiet ends the gesture even with a button held; a later change can
  // begin a new one.
  if (quiet >= kMaxQuietMs) {
    End();
    return;
  }
  // The pointer is queried only after the short pause, as that costs a server round trip per timer
  // tick.
  if (quiet < kQuietMs || PointerButtonDown()) return;
  // Buttons are up. Without a grab the gesture is over; a keyboard-driven gesture of
  // the window manager gets a longer pause before it counts as ended.
  if (!grabbed_ || quiet >= kGrabQuietMs) End();
}
