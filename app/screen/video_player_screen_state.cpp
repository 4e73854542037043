#include "screen/video_player_screen_state.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "async/error_scope.h"
#include "native/corvane.h"
#include "screen/folder_listing.h"
#include "screen/render_target_size.h"

namespace app {

using namespace std::chrono_literals;

namespace {

async::Scheduler& scheduler() { return async::Scheduler::current(); }

async::Task<std::optional<std::string>> nothingChosen() { co_return std::nullopt; }
async::Task<void> nothingToWaitFor() { co_return; }
async::Task<std::vector<std::string>> noFilesChosen() { co_return std::vector<std::string>(); }

// Rounds to the nearest integer, halves away from zero.
int roundHalfAway(double v) { return static_cast<int>(std::round(v)); }

std::string toLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

std::string displayNameOfPath(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // File names are bytes; the title and the screen take UTF-8, with U+FFFD for bytes that are not.
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toStdString();
}

std::string displayNameOfUrl(const std::string& url) {
  QString text = QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
  if (text.size() <= 60) return url;
  return (text.left(57) + QStringLiteral("...")).toStdString();
}

std::string trimWhiteSpace(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toStdString();
}

VideoPlayerScreenState::VideoPlayerScreenState(ScreenEnvironment environment,
                                               std::unique_ptr<WindowService> windowService,
                                               std::unique_ptr<RgbaRenderer> rgbaRenderer,
                                               std::function<std::unique_ptr<MpvService>()> makeMpvService)
    : _windowService(std::move(windowService)),
      _rgbaRenderer(std::move(rgbaRenderer)),
      env_(std::move(environment)),
      makeMpvService_(std::move(makeMpvService)) {}

VideoPlayerScreenState::~VideoPlayerScreenState() = default;

int VideoPlayerScreenState::devicePixels(double logical) const {
  return roundHalfAway(logical * env_.devicePixelRatio());
}

int VideoPlayerScreenState::barHeightPx() const { return devicePixels(kControlBarHeight); }

// ---------------------------------------------------------------- lifecycle

void VideoPlayerScreenState::initState() {
  _mounted = true;
  _mpvService = makeMpvService_();
  std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
  _windowService->setEventHandler([weak](const std::string& type) {
    if (auto self = weak.lock()) async::detach(self->onWindowEvent(type));
  });
  async::detach(_initializeMpv());
}

async::Task<void> VideoPlayerScreenState::_initializeMpv() {
  auto self = shared_from_this();
  bool ok = co_await _mpvService->initialize();
  if (!ok) {
    if (_mounted)
      rebuild([&] {
        _isInitialized = false;
        _errorMessage = "Failed to initialize mpv";
      });
    co_return;
  }
  try {
    int64_t textureId = co_await _rgbaRenderer->create(kRgbaTextureKey);
    if (textureId == -1) {
      rebuild([&] {
        _isInitialized = false;
        _errorMessage = "Failed to create Vextro RGBA texture";
      });
      co_return;
    }
    int64_t pointer = co_await _rgbaRenderer->nativePointer(kRgbaTextureKey);
    if (pointer == 0) {
      rebuild([&] {
        _isInitialized = false;
        _errorMessage = "Failed to get Vextro texture pointer";
      });
      co_return;
    }
    _rgbaTextureId = textureId;
    _rgbaTexturePtr = pointer;
    _renderBackend = _mpvService->backend;

    std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
    if (_positionSubscription) _positionSubscription->cancel();
    _positionSubscription = _mpvService->positionStream().listen([weak](const std::chrono::milliseconds& p) {
      auto s = weak.lock();
      if (!s || !s->_mounted || s->_isSeeking) return;
      s->_updateAspect();
      s->takeDurationIfUnknown();
      // Held at its end, the time reads the duration (the last picture starts before it).
      double seconds = static_cast<double>(p.count()) / 1000.0;
      if (s->_mpvService->heldAtEnd() && s->_duration > 0) seconds = s->_duration;
      // Paused or idle the position stands still: the view has nothing to redo.
      if (seconds != s->_position) s->rebuild([&] { s->_position = seconds; });
    });
    if (_pauseSubscription) _pauseSubscription->cancel();
    _pauseSubscription = _mpvService->pauseStream().listen([weak](const bool& paused) {
      auto s = weak.lock();
      if (!s || !s->_mounted) return;
      s->rebuild([&] { s->_isPaused = paused; });
    });
    if (_fileEventSubscription) _fileEventSubscription->cancel();
    _fileEventSubscription = _mpvService->fileEventStream().listen([weak](const FileEvent& event) {
      if (auto s = weak.lock(); s && s->_mounted) s->onFileEvent(event);
    });

    if (auto volume = _mpvService->getVolume()) _volume = std::clamp(*volume, 0.0, 100.0);
    rebuild([&] {
      _isInitialized = true;
      _errorMessage.reset();
    });
    scheduler().afterNextFrame([weak] {
      if (auto s = weak.lock(); s && s->_mounted) s->env_.requestFocus();
    });
    scheduler().afterNextFrame([weak] {
      if (auto s = weak.lock(); s && s->_mounted) async::detach(s->startUp());
    });
  } catch (...) {
    std::string text = async::errorText(std::current_exception());
    rebuild([&] {
      _isInitialized = false;
      _errorMessage = "Texture init error: " + text;
    });
  }
}

async::Task<void> VideoPlayerScreenState::startUp() {
  auto self = shared_from_this();
  co_await _autoSwitchToNativeBackendIfPossible();
  if (_mounted) co_await openCommandLineItems();
}

// The first item opens as a drop opens a file, or the URL dialog an address, with
// the same checks and texts; the rest wait in the queue, in order.
async::Task<void> VideoPlayerScreenState::openCommandLineItems() {
  auto self = shared_from_this();
  std::vector<std::string> items = std::move(env_.commandLineItems);
  env_.commandLineItems.clear();
  if (items.empty()) co_return;
  // On a texture backend the first load waits for the picture target: a render
  // path that changes while the core still opens the file can lose its picture.
  for (int wait = 0;
       wait < 60 && _renderBackend != RenderBackend::nativeWindow && _targetBackend != _renderBackend; ++wait)
    co_await async::delay(50ms);
  if (!_mounted) co_return;
  std::vector<QueueRow> rows;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i];
    if (MpvService::isAddress(item)) {
      std::string url = trimWhiteSpace(item);
      if (!url.empty()) rows.push_back(QueueRow{url, displayNameOfUrl(url), true});
    } else if (hasVideoExtension(item)) {
      rows.push_back(QueueRow{item, displayNameOfPath(item), false});
    } else if (i == 0) {
      std::vector<std::string> refused{item};
      co_await _onFilesDropped(std::move(refused));  // shows why it is not opened
    }
  }
  if (rows.empty()) co_return;
  bool openFirst = MpvService::isAddress(items.front()) || hasVideoExtension(items.front());
  size_t first = _queue.append(std::move(rows));
  rebuild();
  if (openFirst) co_await openQueueRow(first);
}

async::Task<void> VideoPlayerScreenState::_autoSwitchToNativeBackendIfPossible() {
  auto self = shared_from_this();
  if (_autoNativeSwitchAttempted) co_return;
  _autoNativeSwitchAttempted = true;
  if (!_isInitialized || _renderBackend == RenderBackend::nativeWindow) co_return;
  if (_resizeDebounceTimer) _resizeDebounceTimer->cancel();
  _resizeDebounceTimer.reset();
  ++_resizeGeneration;
  std::optional<std::pair<std::string, LoadOptions>> point = reopenPoint();
  int64_t handle = co_await _windowService->ensureVideoHost();
  if (handle == 0) co_return;
  _videoHostHandle = handle;
  co_await _windowService->setNativeVideoMode(true, barHeightPx());
  // A core drawing into a window that goes away with a disposed screen would
  // take the process down: switch only while the screen is still shown.
  if (!_mounted) co_return;
  bool switched = co_await _mpvService->switchToNativeWindow(handle);
  if (!_mounted) co_return;
  if (!switched) {
    co_await recoverFromFailedNativeSwitch();
    co_return;
  }
  rebuild([&] {
    _renderBackend = RenderBackend::nativeWindow;
    _errorMessage.reset();
  });
  Corvane::commandString(_mpvService->handle, "set input-default-bindings yes");
  Corvane::commandString(_mpvService->handle, "set input-vo-keyboard yes");
  Corvane::commandString(_mpvService->handle, "set osc no");
  if (point) co_await reopen(*point);
}

// The windowed core could not be made and the old core is gone: go back to the
// software texture with a fresh core instead of leaving the player without one.
async::Task<void> VideoPlayerScreenState::recoverFromFailedNativeSwitch() {
  auto self = shared_from_this();
  co_await _windowService->setNativeVideoMode(false, barHeightPx());
  co_await _windowService->destroyVideoHost();
  _videoHostHandle = 0;
  _lastNativeBounds.reset();
  _mpvService->backend = _renderBackend;
  co_await _mpvService->recreateDefaultCore();
  if (!_mounted) co_return;
  forgetAttachedTarget();
  co_await _maybeResizeTarget(_videoLogicalSize);
}

void VideoPlayerScreenState::forgetAttachedTarget() {
  _targetBackend.reset();
  _targetWidth = 0;
  _targetHeight = 0;
  if (_mpvService && _mpvService->gpuTextureId() == 0) _gpuTextureId = 0;
}

async::Task<void> VideoPlayerScreenState::onWindowEvent(std::string type) {
  auto self = shared_from_this();
  if (type == "enterSizeMove") {
    _isSizeMoving = true;
    if (_resizeDebounceTimer) _resizeDebounceTimer->cancel();
    _resizeDebounceTimer.reset();
  } else if (type == "exitSizeMove") {
    _isSizeMoving = false;
    if (_mounted && _renderBackend == RenderBackend::nativeWindow) {
      std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
      scheduler().afterNextFrame([weak] {
        if (auto s = weak.lock(); s && s->_mounted) s->_updateNativeVideoHostSize();
      });
    }
    co_await async::delay(80ms);
    if (_mounted && _renderBackend != RenderBackend::nativeWindow)
      co_await _maybeResizeTarget(_videoLogicalSize);
  }
}

void VideoPlayerScreenState::syncVideoHostWithError() {
  bool hide =
      _errorMessage.has_value() && _renderBackend == RenderBackend::nativeWindow && _videoHostHandle != 0;
  if (hide == _videoHostHiddenForError || !_windowService) return;
  _videoHostHiddenForError = hide;
  if (!hide) _lastNativeBounds.reset();  // showing it again places it anew: send the bounds again
  async::detach(_windowService->setVideoHostVisible(!hide));
}

void VideoPlayerScreenState::_updateAspect() {
  double aspect = _mpvService->getVideoAspect();
  if (std::isnan(aspect)) return;
  if (std::abs(aspect - _videoAspect) > 0.01 && _mounted) rebuild([&] { _videoAspect = aspect; });
}

void VideoPlayerScreenState::_updateWindowTitle() {
  std::string title = _currentFileName.empty() ? "Morvelo" : "Morvelo | " + _currentFileName;
  async::detach(_windowService->setTitle(title));
}

void VideoPlayerScreenState::dispose() {
  if (_resizeDebounceTimer) _resizeDebounceTimer->cancel();
  _resizeDebounceTimer.reset();
  if (_debugRefreshTimer) _debugRefreshTimer->cancel();
  _debugRefreshTimer.reset();
  if (_hideControlsTimer) _hideControlsTimer->cancel();
  _hideControlsTimer.reset();
  if (_positionSubscription) _positionSubscription->cancel();
  _positionSubscription.reset();
  _mounted = false;
  if (_rgbaRenderer) _rgbaRenderer->close(kRgbaTextureKey);
  if (_mpvService) _mpvService->dispose();
  if (_pauseSubscription) _pauseSubscription->cancel();
  _pauseSubscription.reset();
  if (_fileEventSubscription) _fileEventSubscription->cancel();
  _fileEventSubscription.reset();
  onRebuild = nullptr;
  // Work still waiting may end later; it must not reach the view that went away.
  env_.requestFocus = [] {};
  env_.isDialogOpen = [] { return false; };
  env_.showUrlDialog = [](std::string) { return nothingChosen(); };
  env_.pickVideoFiles = [] { return noFilesChosen(); };
  env_.showSettingsDialog = [] { return nothingToWaitFor(); };
}

// ---------------------------------------------------------------- opening media

async::Task<bool> VideoPlayerScreenState::loadAsCurrent(std::string source, bool isUrl) {
  auto self = shared_from_this();
  int generation = ++_openGeneration;
  // It plays as soon as the core can show its first picture; the step after the
  // load only confirms it.
  bool loaded = co_await _mpvService->loadFile(source, LoadOptions{std::nullopt, false});
  if (loaded && generation == _openGeneration) {
    _currentSource = source;
    _currentSourceIsUrl = isUrl;
    _isStopped = false;
  }
  co_return loaded;
}

// The core reports what became of the file it was given. A file that could not
// be opened leaves the screen as without media, with the error shown.
void VideoPlayerScreenState::onFileEvent(FileEvent event) {
  switch (event) {
    case FileEvent::failed: {
      if (_currentSource.empty()) return;
      std::string text =
          (_currentSourceIsUrl ? "Failed to load url: " : "Failed to load video file: ") + _currentSource;
      async::printLine(text);
      _failedGeneration = _openGeneration;
      // A queued row that cannot be opened is marked and skipped; the error text
      // shows only when no later row plays.
      _queue.markCurrentFailed();
      if (std::optional<size_t> next = _queue.nextPlayable()) {
        rebuild();
        async::detach(openQueueRow(*next));
        return;
      }
      rebuild([&] {
        _errorMessage = text;
        _hasMedia = false;
        _isPaused = true;
        _isStopped = false;
        _duration = 0;
        _position = 0;
        _currentFileName.clear();
        _currentSource.clear();
      });
      _updateWindowTitle();
      break;
    }
    case FileEvent::loaded:
      takeDurationIfUnknown();
      _updateAspect();
      break;
    case FileEvent::endReached:
      if (std::optional<size_t> next = _queue.nextPlayable()) {
        async::detach(openQueueRow(*next));
        return;
      }
      // Held at its end: the time reads the duration and Play starts it over.
      rebuild([&] {
        if (_duration > 0) _position = _duration;
        _isPaused = true;
      });
      break;
  }
}

// The duration may still be unknown when the screen first reads it (the file is
// not open yet on a busy machine): take it as soon as the core knows it.
void VideoPlayerScreenState::takeDurationIfUnknown() {
  if (!_hasMedia || _duration > 0) return;
  std::optional<double> duration = _mpvService->getDuration();
  if (duration && *duration > 0 && std::isfinite(*duration))
    rebuild([&] {
      _duration = *duration;
      _queue.setCurrentDuration(*duration);
    });
}

std::optional<std::pair<std::string, LoadOptions>> VideoPlayerScreenState::reopenPoint() {
  if (!_hasMedia || _isStopped || _currentSource.empty() || !_mpvService) return std::nullopt;
  double at = _mpvService->getPosition().value_or(_position);
  return std::make_pair(_currentSource, LoadOptions{at, !isPlaying()});
}

// Opens the current media again where it was, paused or playing as it was: the
// per-file options place it before its first picture, so no seek follows.
async::Task<void> VideoPlayerScreenState::reopen(std::pair<std::string, LoadOptions> point) {
  auto self = shared_from_this();
  bool loaded = co_await _mpvService->loadFile(point.first, point.second);
  if (!loaded || !_mounted) co_return;
  rebuild([&] {
    if (point.second.paused) _isPaused = *point.second.paused;
    if (point.second.start) _position = *point.second.start;
  });
}

async::Task<void> VideoPlayerScreenState::commonLoadEnd(std::string displayName, bool fromDrop,
                                                        bool fromUrl) {
  auto self = shared_from_this();
  int generation = _openGeneration;
  co_await async::delay(150ms);
  if (_failedGeneration == generation) co_return;  // the open failed meanwhile and says so
  std::optional<double> duration = _mpvService->getDuration();
  rebuild([&] {
    _duration = duration ? std::max(0.0, *duration) : 0.0;
    _queue.setCurrentDuration(_duration);
    _position = 0;
    _hasMedia = true;
    _currentFileName = displayName;
    if (fromDrop) _errorMessage.reset();
  });
  _updateWindowTitle();
  bool playing = co_await _mpvService->play();
  if (!playing || _failedGeneration == generation) co_return;
  if (fromUrl && !_mounted) co_return;
  rebuild([&] { _isPaused = false; });
  if (!fromUrl) env_.requestFocus();
}

async::Task<void> VideoPlayerScreenState::_openVideoFile() {
  auto self = shared_from_this();
  try {
    if (!env_.pickVideoFiles) throw async::TracedError("No file dialog is available");
    std::vector<std::string> paths = co_await env_.pickVideoFiles();
    if (paths.empty()) co_return;
    env_.requestFocus();
    // The first chosen file plays; all of them join the queue.
    std::vector<QueueRow> rows;
    for (const std::string& chosen : paths) rows.push_back({chosen, displayNameOfPath(chosen), false});
    _queue.setCurrent(_queue.append(std::move(rows)));
    const std::string* path = &paths.front();
    bool loaded = co_await loadAsCurrent(*path, false);
    if (!loaded) {
      _queue.markCurrentFailed();
      rebuild([&] { _errorMessage = "Failed to load video file: " + *path; });
      co_return;
    }
    co_await commonLoadEnd(displayNameOfPath(*path), false, false);
  } catch (...) {
    std::string text = async::errorText(std::current_exception());
    rebuild([&] { _errorMessage = "Error opening file picker: " + text; });
  }
}

async::Task<void> VideoPlayerScreenState::_openNetworkUrl() {
  auto self = shared_from_this();
  bool hidHost = _renderBackend == RenderBackend::nativeWindow;
  if (hidHost) co_await _windowService->setVideoHostVisible(false);
  std::optional<std::string> text;
  std::exception_ptr dialogError;
  try {
    text = co_await env_.showUrlDialog(_lastUrl);
  } catch (...) {
    dialogError = std::current_exception();
  }
  if (hidHost) co_await _windowService->setVideoHostVisible(!_videoHostHiddenForError);
  if (dialogError) std::rethrow_exception(dialogError);
  if (!_mounted || !text) co_return;
  std::string url = trimWhiteSpace(*text);
  if (url.empty()) co_return;
  _lastUrl = url;
  _queue.setCurrent(_queue.append({{url, displayNameOfUrl(url), true}}));
  bool loaded = co_await loadAsCurrent(url, true);
  if (!loaded) {
    _queue.markCurrentFailed();
    rebuild([&] { _errorMessage = "Failed to load url: " + url; });
    co_return;
  }
  co_await commonLoadEnd(displayNameOfUrl(url), false, true);
}

namespace {

// The dropped items with each folder replaced by its video files, in natural order.
std::vector<std::string> expandDroppedFolders(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
      files.push_back(path);
      continue;
    }
    for (const FolderEntry& entry : listFolder(path).entries)
      if (!entry.isFolder) files.push_back(joinPath(path, entry.name));
  }
  return files;
}

}  // namespace

// The first dropped file plays; every dropped video joins the queue, in order.
async::Task<void> VideoPlayerScreenState::_onFilesDropped(std::vector<std::string> paths) {
  auto self = shared_from_this();
  std::vector<std::string> files = expandDroppedFolders(paths);
  if (files.empty()) co_return;
  std::string lower = toLower(files.front());
  size_t dot = lower.rfind('.');
  std::string extension = dot == std::string::npos ? lower : lower.substr(dot + 1);
  if (!hasVideoExtension(files.front())) {
    if (_mounted) rebuild([&] { _errorMessage = "Unsupported file type: ." + extension; });
    co_return;
  }
  std::vector<QueueRow> rows;
  for (const std::string& file : files)
    if (hasVideoExtension(file)) rows.push_back({file, displayNameOfPath(file), false});
  co_await openQueueRow(_queue.append(std::move(rows)));
}

async::Task<void> VideoPlayerScreenState::openQueueRow(size_t index) {
  auto self = shared_from_this();
  if (!_queue.setCurrent(index)) co_return;
  QueueRow row = _queue.rows()[index];
  rebuild();
  env_.requestFocus();
  co_await clearErrorBeforeOpen();
  bool loaded = co_await loadAsCurrent(row.source, row.isUrl);
  if (!loaded) {
    _queue.markCurrentFailed();
    rebuild([&] {
      _errorMessage = (row.isUrl ? "Failed to load url: " : "Failed to load video file: ") + row.source;
    });
    co_return;
  }
  co_await commonLoadEnd(row.displayName, true, false);
}

async::Task<void> VideoPlayerScreenState::playQueueRow(size_t index) { co_await openQueueRow(index); }

async::Task<void> VideoPlayerScreenState::playNextInQueue() {
  auto self = shared_from_this();
  if (std::optional<size_t> next = _queue.nextPlayable())
    co_await openQueueRow(*next);
  else if (!_queue.hasPlace() && !_queue.empty())
    co_await openQueueRow(0);
}

async::Task<void> VideoPlayerScreenState::playPreviousInQueue() {
  auto self = shared_from_this();
  if (std::optional<size_t> previous = _queue.previousPlayable()) co_await openQueueRow(*previous);
}

void VideoPlayerScreenState::removeQueueRow(size_t index) {
  rebuild([&] { _queue.remove(index); });
}

void VideoPlayerScreenState::clearQueue() {
  rebuild([&] { _queue.clear(); });
}

// A drop clears an error text. It goes before the load, and the native video
// host is back on screen when the player core makes its video output there: one
// made while the host was hidden for the error could stay black.
async::Task<void> VideoPlayerScreenState::clearErrorBeforeOpen() {
  auto self = shared_from_this();
  if (!_errorMessage) co_return;
  bool hostHidden = _videoHostHiddenForError;
  _videoHostHiddenForError = false;
  _lastNativeBounds.reset();
  rebuild([&] { _errorMessage.reset(); });
  if (hostHidden) co_await _windowService->setVideoHostVisible(true);
}

void VideoPlayerScreenState::onDragEntered() {
  rebuild([&] { _isDragging = true; });
}

void VideoPlayerScreenState::onDragExited() {
  rebuild([&] { _isDragging = false; });
}

void VideoPlayerScreenState::onDrop(std::vector<std::string> paths) {
  rebuild([&] { _isDragging = false; });
  async::detach(_onFilesDropped(std::move(paths)));
}

void VideoPlayerScreenState::openFromBrowser(std::string path) {
  async::detach(_onFilesDropped({std::move(path)}));
}

// ---------------------------------------------------------------- controls

async::Task<void> VideoPlayerScreenState::_togglePlayPause() {
  auto self = shared_from_this();
  env_.requestFocus();
  if (!_hasMedia) co_return;
  if (isPlaying())
    co_await pausePlayback();
  else
    co_await startPlayback();
}

async::Task<void> VideoPlayerScreenState::startPlayback() {
  auto self = shared_from_this();
  if (_isStopped && !_currentSource.empty()) {
    // The core let go of the file on Stop: open it again from the beginning.
    rebuild([&] { _isStopped = false; });
    co_await reopen({_currentSource, LoadOptions{0.0, false}});
    co_return;
  }
  if (_hasMedia && _mpvService->isAtEnd()) co_await _mpvService->seek(0);
  bool playing = co_await _mpvService->play();
  if (playing && _mounted) rebuild([&] { _isPaused = false; });
}

async::Task<void> VideoPlayerScreenState::pausePlayback() {
  auto self = shared_from_this();
  bool paused = co_await _mpvService->pause();
  if (paused && _mounted) rebuild([&] { _isPaused = true; });
}

async::Task<void> VideoPlayerScreenState::_seekStep(double seconds) {
  auto self = shared_from_this();
  if (!_hasMedia) co_return;
  bool ok = co_await _mpvService->seekRelative(seconds);
  if (!ok || !_mounted) co_return;
  double target = _position + seconds;
  target = _duration > 0 ? std::clamp(target, 0.0, _duration) : std::max(0.0, target);
  rebuild([&] { _position = target; });
}

async::Task<void> VideoPlayerScreenState::_toggleFullscreen() {
  auto self = shared_from_this();
  bool toggled = co_await _windowService->toggleFullscreen();
  if (!toggled || !_mounted) co_return;
  rebuild([&] {
    _isFullscreen = !_isFullscreen;
    _showControls = true;
    if (_isFullscreen)
      _startHideControlsTimer();
    else if (_hideControlsTimer)
      _hideControlsTimer->cancel();
  });
  _updateNativeVideoHostSize();
  _suppressResizeUntil = scheduler().now() + 450ms;
  co_await async::delay(480ms);
  if (_mounted) co_await _maybeResizeTarget(_videoLogicalSize);
}

void VideoPlayerScreenState::_startHideControlsTimer() {
  if (_hideControlsTimer) _hideControlsTimer->cancel();
  std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
  _hideControlsTimer = scheduler().startTimer(3000ms, false, [weak] {
    auto s = weak.lock();
    if (!s || !s->_isFullscreen || !s->_mounted) return;
    s->rebuild([&] { s->_showControls = false; });
    s->_updateNativeVideoHostSize();
  });
}

void VideoPlayerScreenState::_onMouseMove() {
  if (!_isFullscreen) return;
  async::TimePoint now = scheduler().now();
  std::optional<async::TimePoint> previous = _lastMouseMoveAt;
  _lastMouseMoveAt = now;
  if (previous && now - *previous < 80ms) return;
  if (!_showControls) {
    rebuild([&] { _showControls = true; });
    _updateNativeVideoHostSize();
  }
  _startHideControlsTimer();
}

void VideoPlayerScreenState::onEscape() {
  if (env_.isDialogOpen() || !_isFullscreen) return;
  async::detach(_toggleFullscreen());
}

async::Task<void> VideoPlayerScreenState::playPauseButton() {
  auto self = shared_from_this();
  if (isPlaying())
    co_await pausePlayback();
  else
    co_await startPlayback();
}

async::Task<void> VideoPlayerScreenState::stopButton() {
  auto self = shared_from_this();
  bool stopped = co_await _mpvService->stop();
  if (!stopped || !_mounted) co_return;
  rebuild([&] {
    _isPaused = true;
    _isStopped = _hasMedia;
    _position = 0;
  });
}

void VideoPlayerScreenState::seekDragStart() {
  rebuild([&] {
    _isSeeking = true;
    _seekValue = _position;
  });
}

void VideoPlayerScreenState::seekDragUpdate(double value) {
  rebuild([&] { _seekValue = value; });
}

async::Task<void> VideoPlayerScreenState::seekDragEnd(double value) {
  auto self = shared_from_this();
  if (_isStopped && !_currentSource.empty()) {
    // Nothing is loaded after Stop: open the media there, paused.
    rebuild([&] { _isStopped = false; });
    co_await reopen({_currentSource, LoadOptions{value, true}});
  } else {
    co_await _mpvService->seek(value);
  }
  if (!_mounted) co_return;
  rebuild([&] { _position = value; });
  co_await async::delay(150ms);
  if (_mounted) rebuild([&] { _isSeeking = false; });
}

async::Task<void> VideoPlayerScreenState::volumeChanged(double value) {
  auto self = shared_from_this();
  rebuild([&] { _volume = value; });
  co_await _mpvService->setVolume(value);
  if (!_isMuted) co_return;
  // A volume chosen while muted is meant to be heard.
  bool unmuted = co_await _mpvService->setMute(false);
  if (unmuted && _mounted) rebuild([&] { _isMuted = false; });
}

async::Task<void> VideoPlayerScreenState::volumeStep(double delta) {
  auto self = shared_from_this();
  co_await volumeChanged(std::clamp(_volume + delta, 0.0, 100.0));
}

async::Task<void> VideoPlayerScreenState::toggleMute() {
  auto self = shared_from_this();
  // libmpv's own state decides, so the key always flips what is heard.
  bool muted = _mpvService->getMute().value_or(_isMuted);
  bool changed = co_await _mpvService->setMute(!muted);
  if (changed && _mounted) rebuild([&] { _isMuted = !muted; });
}

void VideoPlayerScreenState::selectPlaylistTab(int index) {
  rebuild([&] { _playlistTabIndex = index; });
}

std::string VideoPlayerScreenState::_fmtTime(double seconds) {
  long long s = 0;
  if (std::isfinite(seconds)) s = static_cast<long long>(std::clamp(std::round(seconds), 0.0, 1073741824.0));
  long long h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
  char text[48];
  if (h == 0)
    std::snprintf(text, sizeof text, "%02lld:%02lld", m, sec);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, sec);
  return text;
}

ControlBarClasses VideoPlayerScreenState::controlBarClasses(double maxWidth) const {
  double w = maxWidth - (_showPlaylist ? kPlaylistWidth : 0);
  ControlBarClasses classes;
  if (std::isnan(w)) return classes;
  classes.narrow = w < 620;
  classes.compact = w < 760;
  classes.volumeWidth = classes.compact ? 90 : 110;
  return classes;
}

// ---------------------------------------------------------------- video box

VideoLayout VideoPlayerScreenState::computeLayout(double W, double H) {
  std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
  if (_playlistResizePending && _playlistTargetWindowWidth &&
      std::abs(W - *_playlistTargetWindowWidth) <= 1 && !_playlistResizeSettled) {
    _playlistResizeSettled = true;
    scheduler().afterNextFrame([weak] {
      auto s = weak.lock();
      if (!s || !s->_mounted) return;
      s->rebuild([&] {
        s->_playlistResizePending = false;
        s->_playlistTargetWindowWidth.reset();
        s->_playlistResizeSettled = false;
      });
    });
  }
  VideoLayout layout;
  double A = _playlistResizePending ? _playlistPreservedWidth : (_showPlaylist ? W - kPlaylistWidth : W);
  bool barFloats = _isFullscreen && _renderBackend != RenderBackend::nativeWindow;
  double V = barFloats ? H : std::max(0.0, H - kControlBarHeight);
  double bw = kMinBoxWidth, bh = kMinBoxHeight;
  if (A > 0 && V > 0) {
    double h = A / _videoAspect;
    if (h > V) {
      bw = _videoAspect * V;
      bh = V;
    } else {
      bw = A;
      bh = h;
    }
  }
  if (bw < kMinBoxWidth) {
    bw = kMinBoxWidth;
    bh = kMinBoxWidth / _videoAspect;
  }
  if (bh < kMinBoxHeight) {
    bw = _videoAspect * kMinBoxHeight;
    bh = kMinBoxHeight;
  }
  QSizeF q = _quantizeLogicalSize(QSizeF(bw, bh));
  _videoLogicalSize = q;
  layout.areaWidth = A;
  layout.areaHeight = V;
  layout.boxWidth = bw;
  layout.boxHeight = bh;
  layout.left = (A - bw) / 2;
  layout.top = (V - bh) / 2;

  if (_renderBackend != RenderBackend::nativeWindow && !_isSizeMoving &&
      (!_suppressResizeUntil || *_suppressResizeUntil < scheduler().now()) &&
      (!_lastScheduledSize || *_lastScheduledSize != q)) {
    _lastScheduledSize = q;
    scheduler().afterNextFrame([weak, q] {
      if (auto s = weak.lock()) async::detach(s->_maybeResizeTarget(q));
    });
  }
  if (_renderBackend == RenderBackend::nativeWindow) {
    scheduler().afterNextFrame([weak, layout] {
      if (auto s = weak.lock())
        s->_syncNativeVideoBoundsFromLayout(layout.left, layout.top, layout.boxWidth, layout.boxHeight);
    });
  }
  return layout;
}

// The box is kept exact (only held within the minimum and maximum box): a target
// rounded up to coarser steps has another aspect than the box it is stretched into.
QSizeF VideoPlayerScreenState::_quantizeLogicalSize(QSizeF size) {
  auto clamp = [](double v, double lo) { return std::isfinite(v) ? std::clamp(v, lo, 8192.0) : lo; };
  return QSizeF(clamp(size.width(), kMinBoxWidth), clamp(size.height(), kMinBoxHeight));
}

async::Task<void> VideoPlayerScreenState::_maybeResizeTarget(QSizeF size) {
  auto self = shared_from_this();
  if (!_isInitialized || _renderBackend == RenderBackend::nativeWindow) co_return;
  const QSize target = renderTargetSizeForBox(size, env_.devicePixelRatio());
  const int w = target.width();
  const int h = target.height();
  if (w == _targetWidth && h == _targetHeight && _targetBackend == _renderBackend) co_return;
  async::TimePoint now = scheduler().now();
  std::optional<async::TimePoint> previous = _lastResizeAt;
  _lastResizeAt = now;
  auto delay = (!previous || now - *previous >= 120ms) ? 200ms : 360ms;
  if (_resizeDebounceTimer) _resizeDebounceTimer->cancel();
  int generation = ++_resizeGeneration;
  std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
  _resizeDebounceTimer = scheduler().startTimer(delay, false, [weak, w, h, generation] {
    if (auto s = weak.lock()) async::detach(s->attachTarget(w, h, generation));
  });
}

async::Task<void> VideoPlayerScreenState::attachTarget(int w, int h, int generation) {
  auto self = shared_from_this();
  if (!_mounted || _resizeGeneration != generation || _renderBackend == RenderBackend::nativeWindow)
    co_return;
  _targetWidth = w;
  _targetHeight = h;
  _targetBackend = _renderBackend;
  std::string size = "(w=" + std::to_string(w) + " h=" + std::to_string(h) + ")";
  bool attached = false;
  if (_renderBackend == RenderBackend::swRgba) {
    if (_rgbaTexturePtr == 0) co_return;
    attached = co_await _mpvService->attachRgbaTexture(_rgbaTexturePtr, w, h);
    if (!attached && _mounted) rebuild([&] { _errorMessage = "Failed to attach RGBA target " + size; });
  } else {
    try {
      int64_t id = co_await _mpvService->attachGpuTexture(w, h);
      if (_mounted) {
        if (id < 1)
          rebuild([&] { _errorMessage = "Failed to attach GPU texture " + size; });
        else
          rebuild([&] { _gpuTextureId = id; });
      }
      attached = id >= 1;
    } catch (...) {
      std::string text = async::errorText(std::current_exception());
      if (_mounted) rebuild([&] { _errorMessage = "GPU attach error: " + text; });
    }
  }
  if (attached && _mounted && _pendingReopen) {
    auto point = std::move(*_pendingReopen);
    _pendingReopen.reset();
    co_await reopen(std::move(point));
  }
}

void VideoPlayerScreenState::_syncNativeVideoBoundsFromLayout(double left, double top, double width,
                                                              double height) {
  if (_renderBackend != RenderBackend::nativeWindow || _videoHostHandle == 0) return;
  double r = env_.devicePixelRatio();
  NativeBounds b{roundHalfAway(left * r), roundHalfAway(top * r),
                 std::clamp(roundHalfAway(width * r), 1, 16384),
                 std::clamp(roundHalfAway(height * r), 1, 16384)};
  if (_lastNativeBounds == b) return;
  _lastNativeBounds = b;
  async::detach(_windowService->setVideoHostBounds(b.x, b.y, b.w, b.h));
}

void VideoPlayerScreenState::_updateNativeVideoHostSize() {
  if (_renderBackend != RenderBackend::nativeWindow || _videoHostHandle == 0) return;
  int bar = (!_isFullscreen || _showControls) ? barHeightPx() : 0;
  int right = _showPlaylist ? devicePixels(kPlaylistWidth) : 0;
  async::detach(_windowService->setNativeVideoMode(true, bar, right));
}

async::Task<void> VideoPlayerScreenState::_togglePlaylist() {
  auto self = shared_from_this();
  if (!_mounted) co_return;
  double W = env_.viewWidth();
  bool opening = !_showPlaylist;
  _playlistPreservedWidth = _showPlaylist ? W - kPlaylistWidth : W;
  // Closing gives back what opening added, which is less than the panel's width
  // where the screen had no room for more.
  _playlistTargetWindowWidth = opening ? W + kPlaylistWidth : W - _playlistWindowGrowth;
  rebuild([&] { _playlistResizePending = true; });
  if (opening) {
    if (_renderBackend == RenderBackend::nativeWindow) {
      int bar = (!_isFullscreen || _showControls) ? barHeightPx() : 0;
      co_await _windowService->setNativeVideoMode(true, bar, devicePixels(kPlaylistWidth));
    }
    std::optional<double> given = co_await _windowService->resizeWindow(*_playlistTargetWindowWidth);
    if (!_mounted) co_return;
    _playlistWindowGrowth = kPlaylistWidth;
    if (given && *given < *_playlistTargetWindowWidth - 1) {
      // The window cannot grow by the whole panel: the video area narrows instead.
      _playlistWindowGrowth = std::max(0.0, *given - W);
      _playlistTargetWindowWidth = *given;
      _playlistPreservedWidth = std::max(0.0, *given - kPlaylistWidth);
    }
    rebuild([&] { _showPlaylist = true; });
    _updateNativeVideoHostSize();
  } else {
    rebuild([&] { _showPlaylist = false; });
    async::detach(closePlaylistAfterFrame());
  }
  env_.requestFocus();
}

async::Task<void> VideoPlayerScreenState::closePlaylistAfterFrame() {
  auto self = shared_from_this();
  double target = _playlistTargetWindowWidth.value_or(env_.viewWidth());
  co_await async::nextFrame();
  if (!_mounted) co_return;
  std::optional<double> given = co_await _windowService->resizeWindow(target);
  if (!_mounted) co_return;
  // A window that keeps another width (fullscreen) would hold the video area at the
  // preserved width for good: settle on the width it keeps.
  if (given && std::abs(*given - target) > 1 && _playlistResizePending && !_showPlaylist)
    rebuild([&] { _playlistTargetWindowWidth = *given; });
  _updateNativeVideoHostSize();
}

// ---------------------------------------------------------------- settings

// The dialog is drawn inside the view, under the native video host window: the
// host stays hidden while it is open, also one made by a switch from within it,
// and shows when it closes whenever the backend is native then.
async::Task<void> VideoPlayerScreenState::_openSettings() {
  auto self = shared_from_this();
  _settingsDialogOpen = true;
  if (_renderBackend == RenderBackend::nativeWindow) co_await _windowService->setVideoHostVisible(false);
  std::exception_ptr error;
  try {
    if (!env_.showSettingsDialog) throw async::TracedError("No settings dialog is available");
    co_await env_.showSettingsDialog();
  } catch (...) {
    error = std::current_exception();
  }
  _settingsDialogOpen = false;
  if (_renderBackend == RenderBackend::nativeWindow && _videoHostHandle != 0)
    co_await _windowService->setVideoHostVisible(!_videoHostHiddenForError);
  if (error) std::rethrow_exception(error);
}

// One switch at a time: a pick made while a switch runs is ignored (the dialog
// shows the options disabled meanwhile), and picking the selected one does nothing.
async::Task<void> VideoPlayerScreenState::selectBackend(RenderBackend chosen) {
  auto self = shared_from_this();
  if (_switchInProgress || chosen == _renderBackend) co_return;
  if (chosen == RenderBackend::gpuExternalTexture && !_gpuTextureAvailable) co_return;
  _switchInProgress = true;
  try {
    if (chosen == RenderBackend::nativeWindow)
      co_await switchToNativeBackend();
    else
      co_await switchToTextureBackend(chosen);
  } catch (...) {
    _switchInProgress = false;
    if (_mounted) rebuild();
    throw;
  }
  _switchInProgress = false;
  if (_mounted) rebuild();
}

async::Task<void> VideoPlayerScreenState::switchToTextureBackend(RenderBackend chosen) {
  auto self = shared_from_this();
  RenderBackend previous = _renderBackend;
  rebuild([&] { _renderBackend = chosen; });
  _mpvService->backend = chosen;
  if (previous == RenderBackend::nativeWindow) {
    co_await _windowService->setNativeVideoMode(false, barHeightPx());
    // The windowed core must go before its window does (X11 errors are fatal).
    std::optional<std::pair<std::string, LoadOptions>> point = reopenPoint();
    co_await _mpvService->recreateDefaultCore();
    co_await _windowService->destroyVideoHost();
    _videoHostHandle = 0;
    _lastNativeBounds.reset();
    forgetAttachedTarget();
    // Opened once the new target is attached: a load the core is still opening
    // while its render path changes can lose its picture.
    _pendingReopen = point;
  }
  co_await async::nextFrame();
  if (_mounted) co_await _maybeResizeTarget(_videoLogicalSize);
}

async::Task<void> VideoPlayerScreenState::switchToNativeBackend() {
  auto self = shared_from_this();
  rebuild([&] { _renderBackend = RenderBackend::nativeWindow; });
  std::optional<std::pair<std::string, LoadOptions>> point = reopenPoint();
  if (_resizeDebounceTimer) _resizeDebounceTimer->cancel();
  _resizeDebounceTimer.reset();
  ++_resizeGeneration;
  int64_t handle = co_await _windowService->ensureVideoHost();
  if (handle == 0) {
    if (_mounted) rebuild([&] { _errorMessage = "Failed to create native video host window"; });
    co_return;
  }
  _videoHostHandle = handle;
  if (_settingsDialogOpen) co_await _windowService->setVideoHostVisible(false);
  co_await _windowService->setNativeVideoMode(true, barHeightPx());
  if (!_mounted) co_return;
  bool switched = co_await _mpvService->switchToNativeWindow(handle);
  forgetAttachedTarget();
  if (!switched) {
    if (_mounted) rebuild([&] { _errorMessage = "Failed to switch mpv to native window mode"; });
    co_return;
  }
  if (point) co_await reopen(*point);
  co_await async::nextFrame();
  if (_mounted) {
    _lastNativeBounds.reset();
    _syncNativeVideoBoundsFromLayout(0, 0, _videoLogicalSize.width(), _videoLogicalSize.height());
  }
}

// ---------------------------------------------------------------- debug overlay

void VideoPlayerScreenState::_toggleDebugInfo() {
  if (_renderBackend == RenderBackend::nativeWindow) {
    if (_mpvService && _mpvService->handle)
      Corvane::commandString(_mpvService->handle, "script-binding stats/display-stats-toggle");
    return;
  }
  rebuild([&] { _showDebugInfo = !_showDebugInfo; });
  if (!_showDebugInfo) {
    if (_debugRefreshTimer) _debugRefreshTimer->cancel();
    _debugRefreshTimer.reset();
    return;
  }
  _refreshDebugInfo();
  if (_debugRefreshTimer) _debugRefreshTimer->cancel();
  std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
  _debugRefreshTimer = scheduler().startTimer(1000ms, true, [weak] {
    if (auto s = weak.lock()) s->_refreshDebugInfo();
  });
}

void VideoPlayerScreenState::_refreshDebugInfo() {
  if (!_hasMedia) {
    if (_mounted) rebuild([&] { _debugInfo.clear(); });
    return;
  }
  auto read = [&](const char* name) { return _mpvService->getProperty(name); };
  std::optional<std::string> fps = read("estimated-vf-fps");
  if (!fps) fps = read("container-fps");
  if (!fps) fps = read("fps");
  auto orDash = [](const std::optional<std::string>& v) { return v.value_or("-"); };
  std::vector<std::pair<std::string, std::string>> info;
  info.emplace_back("title", orDash(read("media-title")));
  info.emplace_back("path", orDash(read("path")));
  info.emplace_back("vo", orDash(read("vo")));
  info.emplace_back("hwdec-current", orDash(read("hwdec-current")));
  info.emplace_back("video-codec", orDash(read("video-codec")));
  info.emplace_back("audio-codec", orDash(read("audio-codec")));
  std::string width = orDash(read("width"));
  std::string height = orDash(read("height"));
  info.emplace_back("resolution", width + "x" + height);
  info.emplace_back("fps", orDash(fps));
  info.emplace_back("time-pos", orDash(read("time-pos")));
  info.emplace_back("duration", orDash(read("duration")));
  if (_mounted) rebuild([&] { _debugInfo = std::move(info); });
}

}  // namespace app
