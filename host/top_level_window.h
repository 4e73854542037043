// SPDX-License-Identifier: GPL-3.0-or-later
// TopLevelWindow: the host's one top-level X11 window.
//
// Created hidden at a given place and client size, with the dark theme hint and a
// black background. One content child (the UI view) fills the client area and is
// re-fitted on every resize; it gets the keyboard focus whenever the top-level is
// activated, and file drags that the desktop sends to the top-level are forwarded
// to it. Offers fullscreen, client resizing and the title to the window channel.
#pragma once

#include <xcb/xcb.h>

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWindow>
#include <cstdint>
#include <optional>

#include "placement.h"

class TopLevelWindow : public QWindow {
 public:
  // Window sizes are kept within this range of device pixels: X11 refuses 0 and
  // sizes beyond 32767.
  static constexpr int kMinWindowSize = 1;
  static constexpr int kMaxWindowSize = 16384;

  TopLevelWindow();
  ~TopLevelWindow() override;

  // Creates the native window, hidden. `origin` and `size` are logical (96-DPI)
  // units, scaled by the DPI of the screen at `origin`; `size` is the client size
  // and `origin` the top-left corner of the frame. Runs OnCreated() and returns its
  // answer; false when the native window cannot be made.
  bool Create(const QString& title, QPoint origin, QSize size);
  // Runs OnDestroying() and destroys the native window ("WM_DESTROY"); quits the
  // event loop afterwards when quit-on-destroy is set. Safe to call repeatedly.
  void Destroy();
  // Shows the window; gives whether it was visible before.
  bool Show();
  void SetTitle(const QString& title);
  // Logical client sizes scaled by the window's screen DPI, clamped to the device
  // range above. The position is kept; ResizeClientWidth keeps the height.
  // ResizeClientWidth keeps a shown window, frame included, inside its screen's work
  // area: it moves the window left as far as needed, and gives a narrower client
  // when even that is not enough; in fullscreen it changes nothing. Both give the
  // logical client width the window is to have.
  double ResizeClient(int64_t width, int64_t height);
  double ResizeClientWidth(int64_t width);
  // Enters or leaves fullscreen over the whole screen; leaving restores the former
  // geometry. False when there is no window or no screen.
  bool ToggleFullscreen();
  bool IsFullscreen() const { return fullscreen_; }
  // Where the window stands in Create's units (frame corner, client size); while
  // fullscreen, where it stood before. Empty without a window.
  QRect RestorablePlace() const;
  // The client area in device pixels, origin (0, 0).
  QRect GetClientRectangle() const;
  // The X11 window id, or 0 when there is no native window.
  xcb_window_t GetWindowHandle() const;
  void SetContent(QWindow* child);
  QWindow* Content() const { return content_; }
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }
  // Device pixels per logical unit of the window's screen (DPI / 96).
  double Scale() const;

 protected:
  virtual bool OnCreated() { return true; }
  virtual void OnDestroying() {}
  // Runs before the window changes its own geometry (resize, fullscreen), so such
  // changes are not mistaken for the user's.
  virtual void OnProgrammaticGeometryChange() {}
  // Fits the content child to the client area.
  void FitContent();
  // Hides the content child and gives it back to its owner (no longer our child).
  void DetachContent();

  bool event(QEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool ForwardDragEvent(QEvent* event);
  // Moves the keyboard focus from the top-level to the content, when it is on the
  // top-level itself.
  void PassFocusToContent();
  QSize ToQtSize(int64_t deviceWidth, int64_t deviceHeight) const;
  // Logical (96-DPI) units of a width in Qt's device-independent pixels.
  double ToLogicalWidth(int qtWidth) const;
  // Where the shown window goes, and how wide its client can be, for a client
  // `deviceWidth` wide inside its screen's work area; none without a work area.
  std::optional<placement::HorizontalFit> FitToWorkArea(int deviceWidth) const;

  bool quitOnDestroy_ = false;
  bool created_ = false;
  QPointer<QWindow> content_;
  bool fullscreen_ = false;
  bool fullscreenByWindowManager_ = false;
  QRect savedGeometry_;
};
