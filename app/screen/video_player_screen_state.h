// The player screen's state and every algorithm of the screen. QML draws what
// these fields say and calls these operations; nothing else decides.
//
// Rebuild: fields change, then one change notification goes out (`onRebuild`).
// "Still shown" is `_mounted`; coroutines hold a strong reference to the state.
#pragma once

#include <QSizeF>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "async/broadcast.h"
#include "async/scheduler.h"
#include "async/task.h"
#include "native/rgba_renderer.h"
#include "screen/play_queue.h"
#include "services/mpv_service.h"
#include "services/render_backend.h"
#include "services/window_service.h"

namespace app {

struct NativeBounds {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const NativeBounds&, const NativeBounds&) = default;
};

// Result of one layout pass: the video box and where it sits in the video area.
struct VideoLayout {
  double areaWidth = 0, areaHeight = 0;
  double boxWidth = 0, boxHeight = 0;
  double left = 0, top = 0;
};

// Width classes of the control bar.
struct ControlBarClasses {
  bool narrow = false;
  bool compact = false;
  double volumeWidth = 110;
};

// Things the screen learns from its surroundings; tests replace them.
struct ScreenEnvironment {
  std::function<double()> devicePixelRatio = [] { return 1.0; };
  std::function<double()> viewWidth = [] { return 0.0; };  // logical client width
  std::function<void()> requestFocus = [] {};              // give keyboard focus to the screen
  // The URL dialog: shows it pre-filled and gives the text on Play, nothing on Cancel.
  std::function<async::Task<std::optional<std::string>>(std::string prefill)> showUrlDialog;
  // The file-open dialog: the chosen paths, none on cancel; may raise.
  std::function<async::Task<std::vector<std::string>>()> pickVideoFiles;
  // The settings dialog: completes when it has closed.
  std::function<async::Task<void>()> showSettingsDialog;
  std::function<bool()> isDialogOpen = [] { return false; };
  // Files and URLs named on the command line (bytes as given), opened at start.
  std::vector<std::string> commandLineItems;
};

class VideoPlayerScreenState : public std::enable_shared_from_this<VideoPlayerScreenState> {
 public:
  static constexpr double kControlBarHeight = 62;
  static constexpr double kPlaylistWidth = 240;
  static constexpr double kMinBoxWidth = 320;
  static constexpr double kMinBoxHeight = 180;
  static constexpr int64_t kRgbaTextureKey = 1;

  VideoPlayerScreenState(ScreenEnvironment environment, std::unique_ptr<WindowService> windowService,
                         std::unique_ptr<RgbaRenderer> rgbaRenderer,
                         std::function<std::unique_ptr<MpvService>()> makeMpvService);
  ~VideoPlayerScreenState();

  // Called after every rebuild.
  std::function<void()> onRebuild;

  // Lifecycle.
  void initState();
  void dispose();

  // Opening media.
  async::Task<void> _openVideoFile();
  async::Task<void> _openNetworkUrl();
  async::Task<void> _onFilesDropped(std::vector<std::string> paths);
  void onDragEntered();
  void onDragExited();
  void onDrop(std::vector<std::string> paths);
  // A video chosen in the file browser (path bytes): opened the way a drop opens a file.
  void openFromBrowser(std::string path);

  // The queue of opened items.
  async::Task<void> playQueueRow(size_t index);
  async::Task<void> playNextInQueue();
  async::Task<void> playPreviousInQueue();
  void removeQueueRow(size_t index);
  void clearQueue();

  // Controls and input.
  async::Task<void> _togglePlayPause();
  async::Task<void> _seekStep(double seconds);
  async::Task<void> _toggleFullscreen();
  void _startHideControlsTimer();
  void _onMouseMove();
  void onEscape();
  async::Task<void> playPauseButton();
  async::Task<void> stopButton();
  // Something plays: media is loaded, not stopped and not paused.
  bool isPlaying() const { return _hasMedia && !_isStopped && !_isPaused; }
  void seekDragStart();
  void seekDragUpdate(double value);
  async::Task<void> seekDragEnd(double value);
  async::Task<void> volumeChanged(double value);
  async::Task<void> volumeStep(double delta);
  async::Task<void> toggleMute();
  void selectPlaylistTab(int index);

  // Video box and render targets.
  VideoLayout computeLayout(double maxWidth, double maxHeight);
  static QSizeF _quantizeLogicalSize(QSizeF size);
  async::Task<void> _maybeResizeTarget(QSizeF size);
  void _syncNativeVideoBoundsFromLayout(double left, double top, double width, double height);
  void _updateNativeVideoHostSize();
  async::Task<void> _togglePlaylist();
  ControlBarClasses controlBarClasses(double maxWidth) const;
  static std::string _fmtTime(double seconds);

  // Settings and debug overlay.
  async::Task<void> _openSettings();
  async::Task<void> selectBackend(RenderBackend chosen);
  void _toggleDebugInfo();
  void _refreshDebugInfo();

  void _updateAspect();
  void _updateWindowTitle();

  // ---- Fields (read by the view and by tests) ----
  std::unique_ptr<MpvService> _mpvService;
  std::unique_ptr<WindowService> _windowService;
  bool _isInitialized = false;
  bool _isFullscreen = false;
  bool _showControls = true;
  async::TimerHandle _hideControlsTimer;
  std::optional<std::string> _errorMessage;
  async::SubscriptionHandle _positionSubscription;
  double _duration = 0;
  double _position = 0;
  bool _isPaused = true;
  bool _isSeeking = false;
  double _seekValue = 0;
  double _volume = 100;
  bool _isMuted = false;
  bool _hasMedia = false;
  // The source of the media opened last, as it was given (path bytes or URL),
  // and whether it came from the URL dialog: Play after Stop and a backend
  // switch open it again; a failed open names it.
  std::string _currentSource;
  bool _currentSourceIsUrl = false;
  bool _isStopped = false;
  // Counts opens; a failed open marks its number so the steps after the load stop.
  int _openGeneration = 0;
  int _failedGeneration = 0;
  async::SubscriptionHandle _fileEventSubscription;
  PlayQueue _queue;
  // Media to open again once the new core of a backend switch has its picture target.
  std::optional<std::pair<std::string, LoadOptions>> _pendingReopen;
  std::string _lastUrl;
  RenderBackend _renderBackend = RenderBackend::swRgba;
  bool _autoNativeSwitchAttempted = false;
  async::SubscriptionHandle _pauseSubscription;
  bool _showPlaylist = false;
  int _playlistTabIndex = 0;
  double _videoAspect = 16.0 / 9.0;
  std::unique_ptr<RgbaRenderer> _rgbaRenderer;
  int64_t _rgbaTextureId = -1;
  int64_t _rgbaTexturePtr = 0;
  int64_t _gpuTextureId = 0;
  int _targetWidth = 0;
  int _targetHeight = 0;
  async::TimerHandle _resizeDebounceTimer;
  int _resizeGeneration = 0;
  std::optional<RenderBackend> _targetBackend;
  QSizeF _videoLogicalSize{1920, 1080};
  std::string _currentFileName;
  std::optional<QSizeF> _lastScheduledSize;
  std::optional<async::TimePoint> _lastResizeAt;
  std::optional<async::TimePoint> _suppressResizeUntil;
  std::optional<async::TimePoint> _lastMouseMoveAt;
  bool _isSizeMoving = false;
  int64_t _videoHostHandle = 0;
  std::optional<NativeBounds> _lastNativeBounds;
  bool _isDragging = false;
  bool _playlistResizePending = false;
  double _playlistPreservedWidth = 0;
  std::optional<double> _playlistTargetWindowWidth;
  bool _playlistResizeSettled = false;
  double _playlistWindowGrowth = kPlaylistWidth;  // what opening the panel added to the window
  bool _showDebugInfo = false;
  async::TimerHandle _debugRefreshTimer;
  std::vector<std::pair<std::string, std::string>> _debugInfo;
  bool _mounted = false;
  bool _switchInProgress = false;
  bool _videoHostHiddenForError = false;
  bool _settingsDialogOpen = false;
  // The GPU texture backend needs a GL scene graph; without one it is refused.
  bool _gpuTextureAvailable = true;

 private:
  template <typename F>
  void rebuild(F&& change) {
    change();
    rebuild();
  }
  void rebuild() {
    syncVideoHostWithError();
    if (onRebuild) onRebuild();
  }
  // The error text is drawn by the view, under the native video host window:
  // hide the host while an error is shown, and show it again when it is cleared.
  void syncVideoHostWithError();
  int devicePixels(double logical) const;
  int barHeightPx() const;

  async::Task<void> _initializeMpv();
  async::Task<void> _autoSwitchToNativeBackendIfPossible();
  async::Task<void> recoverFromFailedNativeSwitch();
  async::Task<void> commonLoadEnd(std::string displayName, bool fromDrop, bool fromUrl);
  // Loads `source` as the current media; false when the load was refused.
  async::Task<bool> loadAsCurrent(std::string source, bool isUrl);
  void onFileEvent(FileEvent event);
  async::Task<void> clearErrorBeforeOpen();
  // Opens the row as a drop opens a file: it clears an error text first.
  async::Task<void> openQueueRow(size_t index);
  // After the first frame: the automatic switch to the native backend, then the
  // command line's items (opening them earlier would make the switch reload them).
  async::Task<void> startUp();
  async::Task<void> openCommandLineItems();
  void takeDurationIfUnknown();
  // Starts or resumes playback: a stopped media opens again from the beginning,
  // one held at its end plays again from the beginning.
  async::Task<void> startPlayback();
  async::Task<void> pausePlayback();
  // Where the current media is, to open it there again on a new core.
  std::optional<std::pair<std::string, LoadOptions>> reopenPoint();
  async::Task<void> reopen(std::pair<std::string, LoadOptions> point);
  async::Task<void> attachTarget(int width, int height, int generation);
  async::Task<void> onWindowEvent(std::string type);
  async::Task<void> closePlaylistAfterFrame();
  async::Task<void> switchToTextureBackend(RenderBackend chosen);
  async::Task<void> switchToNativeBackend();
  void forgetAttachedTarget();

  ScreenEnvironment env_;
  std::function<std::unique_ptr<MpvService>()> makeMpvService_;
};

// Display name of a path: the part after the last '/' or '\'.
std::string displayNameOfPath(const std::string& path);
// Display name of a URL: whole up to 60 UTF-16 units, else 57 units and "...".
std::string displayNameOfUrl(const std::string& url);
// Trims Unicode white space at both ends of UTF-8 text.
std::string trimWhiteSpace(const std::string& text);

}  // namespace app
