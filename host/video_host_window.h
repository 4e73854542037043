// SPDX-License-Identifier: GPL-3.0-or-later
// The video host: a native child window of the top-level that the player's core
// draws into (its X11 window id is the handle), and the native video mode layout.
//
// The host is black, sits above the UI view, and lets pointer input through to the
// view underneath (empty input shape). At most one exists at a time.
#pragma once

#include <xcb/xcb.h>

#include <QPointer>
#include <QRect>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <vector>

class TopLevelWindow;

class VideoHostWindow : public QWindow {
 public:
  explicit VideoHostWindow(QWindow* parent);
  // Creates the native window; false when it could not be made.
  bool Initialize();
};

class VideoHost {
 public:
  struct NativeVideoMode {
    bool active = false;
    int32_t topHeight = 0;     // device pixels left free at the top
    int32_t barHeight = 0;     // device pixels left free at the bottom
    int32_t rightPadding = 0;  // device pixels left free at the right
    friend bool operator==(const NativeVideoMode&, const NativeVideoMode&) = default;
  };

  explicit VideoHost(TopLevelWindow& owner);
  ~VideoHost();
  VideoHost(const VideoHost&) = delete;
  VideoHost& operator=(const VideoHost&) = delete;

  // The handle of the existing host, or of a new one: visible, 1 x 1 at (0, 0),
  // above its siblings. Nothing when the window cannot be made (no top-level).
  std::optional<int64_t> Create();
  void Destroy();
  bool Exists() const { return window_ != nullptr; }
  xcb_window_t Handle() const;
  VideoHostWindow* Window() const { return window_; }

  // Bounds in device pixels of the client area; the width is narrowed to the free
  // width (client width - right padding - x, at least 1).
  void SetBounds(int32_t x, int32_t y, int32_t w, int32_t h);
  // Stores the mode (logging a change) and, when active, lays the host out in the
  // area the bands leave free.
  void SetNativeVideoMode(const NativeVideoMode& mode);
  const NativeVideoMode& Mode() const { return mode_; }
  // Shows (without activating) over the area below the top band, or hides.
  void SetVisible(bool visible);

  // Cuts these rectangles (device pixels of the client area) out of the host, so the
  // view under it shows there (its menus); none gives the host back its whole
  // rectangle. They are kept across moves and resizes, and dropped with the host.
  void SetHoles(std::vector<QRect> holes);
  const std::vector<QRect>& Holes() const { return holes_; }

  // Device-pixel geometry of the host inside the client area (empty without a host).
  QRect Geometry() const;

 private:
  // Moves and sizes the host in device pixels; while native video mode is active
  // the size is kept within the free area.
  void Place(QRect deviceRect, bool raise);
  void ApplyHoles();

  TopLevelWindow& owner_;
  QPointer<VideoHostWindow> window_;
  NativeVideoMode mode_;
  std::vector<QRect> holes_;
};
