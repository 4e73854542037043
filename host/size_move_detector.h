// SPDX-License-Identifier: GPL-3.0-or-later
// Detects the user's interactive move and resize gestures of a top-level X11 window.
//
// X11 has no "enter/exit size-move" messages. A window manager that moves or sizes a
// window grabs the keyboard for the gesture: the focused window sees FocusOut with
// NotifyGrab, and FocusIn with NotifyUngrab at the end. While it drags, the window
// manager moves its frame around the window and tells the window itself only at the
// end (openbox), so the frame's geometry is watched too. A geometry change while the
// grab is held starts a gesture; the release ends it. For window managers that do
// not grab, a geometry change while a pointer button is held starts a gesture that
// ends after kQuietMs without changes once the button is up.
//
// Alt-Tab and window-manager menus grab too, and their release may go to another
// window, so a gesture also ends on the next non-grab focus event, and after
// kGrabQuietMs (buttons up) or kMaxQuietMs (in any case) without geometry changes:
// a gesture is never left open for good. Changes announced with
// ExpectProgrammaticChange() start no gesture.
#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>

class SizeMoveDetector : public QObject, public QAbstractNativeEventFilter {
 public:
  static constexpr int kQuietMs = 200;
  static constexpr int kGrabQuietMs = 1000;
  static constexpr int kMaxQuietMs = 3000;
  static constexpr int kProgrammaticMs = 500;

  // The callbacks run from the event loop, never inside the native event filter.
  SizeMoveDetector(xcb_connection_t* connection, std::function<void()> onEnter, std::function<void()> onExit);
  ~SizeMoveDetector() override;

  // The top-level window to watch (its client window); XCB_WINDOW_NONE stops.
  void SetWindow(xcb_window_t window);
  // Geometry changes in the next kProgrammaticMs are the program's own.
  void ExpectProgrammaticChange();
  bool InGesture() const { return inGesture_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void OnConfigure(const xcb_configure_notify_event_t* event, bool synthetic);
  void OnFrameConfigure(const xcb_configure_notify_event_t* event);
  void OnGeometryChange();
  void TrackFrame();
  void OnFocus(uint8_t mode);
  void Begin();
  void End();
  void Poll();
  bool PointerButtonDown() const;
  void ReadBaseline();

  xcb_connection_t* connection_;
  std::function<void()> onEnter_;
  std::function<void()> onExit_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  bool installed_ = false;

  xcb_window_t frame_ = XCB_WINDOW_NONE;  // the window manager's frame around window_
  QRect lastFrame_;
  QSize lastSize_;
  QPoint lastRootPosition_;
  bool haveRootPosition_ = false;

  bool grabbed_ = false;
  bool inGesture_ = false;
  QElapsedTimer sinceChange_;
  QElapsedTimer sinceProgrammatic_;
  bool programmaticPending_ = false;
  QTimer poll_;
};
