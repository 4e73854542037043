// SPDX-License-Identifier: GPL-3.0-or-later
// How video reaches the screen: the render backend, the texture targets and
// their debounced attach, the native video host window with its bounds and
// visibility, and the switches between backends.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "async/scheduler.h"
#include "async/task.h"
#include "playback/media_session.h"
#include "screen/screen_context.h"
#include "services/render_backend.h"
#include "services/window_service.h"
#include "video/video_host_visibility.h"
#include "video/video_layout.h"

namespace app {

using NativeBounds = DeviceRect;

class RenderTargets {
 public:
  static constexpr int64_t kRgbaTextureKey = 1;

  RenderTargets(ScreenContext& context, MediaSession& session);

  // The native host's insets: the control bar's height and the panel's width,
  // in device pixels, as the screen shows them now.
  std::function<std::pair<int, int>()> nativeInsets = [] { return std::make_pair(0, 0); };

  void setRgbaTexture(int64_t id, int64_t pointer) {
    rgbaTextureId_ = id;
    rgbaTexturePtr_ = pointer;
  }
  void setBackend(RenderBackend backend) { backend_ = backend; }
  void setGpuTextureAvailable(bool available) { gpuTextureAvailable_ = available; }
  void cancelTimers();

  // After each layout pass: the box sets the texture target (debounced) or the
  // native host's bounds.
  void afterLayout(const VideoLayout& layout, QSizeF logicalBox);
  async::Task<void> maybeResizeTarget(QSizeF size);
  // Window gestures from the host (enterSizeMove / exitSizeMove).
  async::Task<void> onWindowEvent(std::string type);
  // No resize of the target until `until` (a fullscreen change settles).
  void suppressResizeUntil(async::TimePoint until) { suppressResizeUntil_ = until; }
  void updateNativeVideoHostSize();
  void syncNativeBounds(double left, double top, double width, double height);

  // The first automatic switch to the native backend after start-up.
  async::Task<void> autoSwitchToNative();
  // The windowed core was made before the screen, in the host window the host
  // already has: the screen starts on the native backend with it, and the
  // automatic switch has nothing left to do.
  async::Task<void> adoptWindowedCore();
  // The windowed core takes the keys and the pointer the way the core's own
  // window does, and draws no controller of its own.
  static void enableWindowedCoreInput(void* core);
  // The start's first texture target: attached at once at the box's size (no
  // debounce; it is no resize), once the screen is initialized.
  async::Task<void> attachStartTarget();
  // The settings dialog's pick; one switch at a time.
  async::Task<void> selectBackend(RenderBackend chosen);
  // Dialogs drawn in the view sit under the native host: it hides before one
  // shows and comes back when the last one has gone (they may overlap: one opened
  // from another). The keyboard's owner counts them too.
  async::Task<void> hideHostForDialog();
  async::Task<void> showHostAfterDialog();
  // Menus are small: rather than hiding the native host, their areas (logical
  // pixels of the view) are cut out of it, so the picture stays around them.
  void setMenuAreas(const std::vector<QRectF>& areas);
  bool menuOpen() const { return !menuHoles_.empty(); }
  // Brings the native host to what the screen shows now (videoHostView), sending
  // only what changed; runs after every rebuild and whenever a dialog or a menu
  // opens or closes. Nothing else shows or hides the host.
  async::Task<void> applyHostView();
  // The same, started only when something is to be sent (every rebuild runs it).
  void followScreen();
  // Whether the view draws the video area itself (media without a picture):
  // the native host then stays hidden, as for an error.
  std::function<bool()> viewDrawsVideoArea;
  // Whether the view shows that a network source is being reached (nothing of it
  // is drawn yet): the host is cut away whole then.
  std::function<bool()> viewShowsConnecting;
  // Every open clears an error text first, and the native host is back on
  // screen (unless a dialog covers it) before the core makes its video output
  // there: one made while the host was hidden for the error could stay black.
  async::Task<void> clearErrorBeforeOpen();

  RenderBackend backend() const { return backend_; }
  bool isNative() const { return backend_ == RenderBackend::nativeWindow; }
  int64_t rgbaTextureId() const { return rgbaTextureId_; }
  int64_t gpuTextureId() const { return gpuTextureId_; }
  bool switchInProgress() const { return switchInProgress_; }
  bool gpuTextureAvailable() const { return gpuTextureAvailable_; }
  int64_t videoHostHandle() const { return videoHostHandle_; }
  // The texture target attached last, and for which backend.
  int targetWidth() const { return targetWidth_; }
  int targetHeight() const { return targetHeight_; }
  std::optional<RenderBackend> targetBackend() const { return targetBackend_; }
  QSizeF videoLogicalSize() const { return videoLogicalSize_; }

 private:
  async::Task<void> attachTarget(int width, int height, int generation);
  async::Task<void> recoverFromFailedNativeSwitch();
  async::Task<void> switchToTexture(RenderBackend chosen);
  async::Task<void> switchToNative();
  void cancelPendingAttach();
  // A host window was made: it shows, without holes, until told otherwise.
  void hostMade(int64_t handle);
  VideoHostView wantedHostView() const;
  void forgetAttachedTarget();
  // Asks again for a target of the current box, also one of a size asked before.
  async::Task<void> requestTargetAgain();

  ScreenContext& ctx_;
  MediaSession& session_;
  RenderBackend backend_ = RenderBackend::swRgba;
  bool gpuTextureAvailable_ = true;
  bool autoNativeSwitchAttempted_ = false;
  // No texture target attached yet since the start.
  bool startTargetPending_ = true;
  bool switchInProgress_ = false;
  std::vector<DeviceRect> menuHoles_;
  int64_t rgbaTextureId_ = -1;
  int64_t rgbaTexturePtr_ = 0;
  int64_t gpuTextureId_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  std::optional<RenderBackend> targetBackend_;
  async::TimerHandle resizeDebounceTimer_;
  int resizeGeneration_ = 0;
  QSizeF videoLogicalSize_{1920, 1080};
  std::optional<QSizeF> lastScheduledSize_;
  std::optional<async::TimePoint> lastResizeAt_;
  std::optional<async::TimePoint> suppressResizeUntil_;
  bool sizeMoving_ = false;
  int64_t videoHostHandle_ = 0;
  std::optional<NativeBounds> lastNativeBounds_;
  // What the host was last sent (a new host shows, without holes).
  VideoHostView sentHost_;
  // The box of the last layout pass, to place the host anew when it shows again.
  std::optional<VideoLayout> lastLayout_;
};

}  // namespace app
