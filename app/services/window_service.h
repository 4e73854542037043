// SPDX-License-Identifier: GPL-3.0-or-later
// Client of the host's window channel: title, fullscreen, window size, and the
// video host window. Every operation runs on the UI thread and completes when
// the host replied; most swallow every failure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"
#include "channels/method_channel.h"
#include "shell/app_channel.h"

namespace app {

// A rectangle in device pixels of the window's client area.
struct DeviceRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

class WindowService {
 public:
  // Uses the app side of the running engine's messenger (or `messenger` in tests).
  explicit WindowService(channels::BinaryMessenger* messenger = nullptr);
  // Removes the event handler it installed.
  ~WindowService();
  WindowService(const WindowService&) = delete;
  WindowService& operator=(const WindowService&) = delete;

  // Bytes that are not UTF-8 are sent as U+FFFD.
  async::Task<void> setTitle(std::string title);
  async::Task<bool> toggleFullscreen();
  // The client width the host gives the window (it can be less than `width` where
  // the screen has no room); none when the host did not say.
  async::Task<std::optional<double>> resizeWindow(double width);
  async::Task<int64_t> ensureVideoHost();
  async::Task<int64_t> createVideoHost();  // a host error reaches the caller
  async::Task<void> setVideoHostBounds(int x, int y, int w, int h);
  async::Task<void> setVideoHostVisible(bool visible);
  // Cuts these rectangles out of the video host so the view's menus show through
  // it; an empty list fills them again.
  async::Task<void> setVideoHostHoles(std::vector<DeviceRect> holes);
  async::Task<void> setNativeVideoMode(bool active, int barHeightPx, int rightPaddingPx = 0);
  async::Task<void> destroyVideoHost();
  void setEventHandler(std::function<void(const std::string& type)> handler);

  std::optional<int64_t> cachedHostHandle() const { return _cachedHostHandle; }

 private:
  // The channel, made on first use; nullptr while no messenger is known.
  channels::MethodChannel* channel() { return _channel.get(); }

  AppChannel _channel;
  bool _eventHandlerInstalled = false;
  std::optional<int64_t> _cachedHostHandle;
};

}  // namespace app
