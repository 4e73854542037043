// SPDX-License-Identifier: GPL-3.0-or-later
// The service's core: made through the bridge and given the options every core
// of the player gets, replaced by a windowed or a default one on a backend
// switch, the render targets it draws into, and its disposal.
#include <QCoreApplication>
#include <QVariant>
#include <cstdlib>
#include <limits>

#include "async/error_scope.h"
#include "services/corvane.h"
#include "services/mpv_service.h"

namespace app {

namespace {

// Drops a texture without waiting; the answer does not matter any more. Takes the
// client by pointer and touches it only before its first wait.
async::Task<void> disposeTextureQuietly(GpuTexturePlugin* plugin, int64_t textureId) {
  try {
    co_await plugin->dispose(textureId);
  } catch (...) {
  }
}

}  // namespace

async::Task<bool> MpvService::initialize() {
  if (_isInitialized) {
    if (!_eventTimer) _startEventPolling();
    co_return true;
  }
  if (_disposed) co_return false;
  try {
    void* core = Corvane::create();
    if (!core) co_return false;
    _handle = core;
    _isInitialized = true;
    _configureCore();
    _startEventPolling();
    co_return true;
  } catch (const std::exception& error) {
    async::printLine(std::string("Error initializing mpv: ") + error.what());
  } catch (...) {
    async::printLine("Error initializing mpv: unknown error");
  }
  co_return false;
}

bool MpvService::createEarly(int64_t window) {
  if (_handle || _disposed) return false;
  try {
    void* core = window == 0              ? Corvane::create()
                 : softwareWindowedOutput ? Corvane::createWindowedSoftware(window)
                                          : Corvane::createWindowed(window);
    if (!core) return false;
    _handle = core;
    _isInitialized = true;
    if (window != 0) backend = RenderBackend::nativeWindow;
    _configureCore();
    return true;
  } catch (...) {
    _handle = nullptr;
    _isInitialized = false;
  }
  return false;
}

bool MpvService::loadEarly(const std::string& source, std::optional<double> start) {
  if (!isReady() || _loadSerial != 0) return false;
  std::optional<std::string> normalized = _normalizeMpvSource(source);
  if (!normalized || normalized->empty() || normalized->find('\0') != std::string::npos) return false;
  try {
    // Paused: nothing is heard before the screen has taken the item over.
    if (Corvane::loadFile(_handle, *normalized, _perFileOptions(LoadOptions{start, true})) < 0) return false;
  } catch (...) {
    return false;
  }
  ++_loadSerial;
  std::optional<std::string> id = getProperty("playlist/0/id");
  _loadEntryId = id ? std::strtoll(id->c_str(), nullptr, 10) : 0;
  _earlyLoad = EarlyLoad{std::move(*normalized), start};
  return true;
}

std::optional<std::optional<double>> MpvService::earlyStartOf(const std::string& source) const {
  if (!_earlyLoad || _normalizeMpvSource(source) != _earlyLoad->source) return std::nullopt;
  return _earlyLoad->start;
}

void MpvService::_configureCore() {
  _loadEntryId = 0;
  _fileOpening = false;
  _fileLoaded = false;
  _atEnd = false;
  _loadLog.clear();
  // Its warnings and errors say why a network source failed or stopped.
  try {
    Corvane::requestLogMessages(_handle, "warn");
  } catch (...) {
  }
  // "no-osd": a core of the native backend would show each of these settings on
  // the picture as the first file starts.
  _command("no-osd set keep-open yes");
  _command("no-osd set osd-on-seek no");
  // Subtitle files beside the video load with it: the same name, or a name that
  // starts with the video's.
  _command("no-osd set sub-auto fuzzy");
  // Text subtitles keep their size relative to the picture (not to the window),
  // so fullscreen and letterboxing change nothing but the scale.
  _command("no-osd set sub-scale-with-window no");
  // Without a sound device the media still plays on the audio clock, and its
  // audio tracks stay choosable (and audio-only media does not end at once).
  _command("no-osd set audio-fallback-to-null yes");
  // Hardware decoding as the host's start-up decision chose it (hwdec=auto-safe
  // where it found hardware OpenGL); libmpv's own default otherwise.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    const QString hwdec = application->property("morvelo.hwdec").toString();
    if (!hwdec.isEmpty()) _command("no-osd set hwdec " + hwdec.toStdString());
  }
  // A new core of a backend switch sounds as the one before it did.
  if (_volumeLevel) _applyVolume(*_volumeLevel);
  if (_muted) _command(*_muted ? "no-osd set mute yes" : "no-osd set mute no");
  if (_speed) _command("no-osd set speed " + formatSeconds(*_speed));
  if (_loopFile) _command(*_loopFile ? "no-osd set loop-file inf" : "no-osd set loop-file no");
  if (_normalize) _applyNormalize();
  for (const auto& [name, value] : _keptProperties) _command("no-osd set " + name + " " + value);
}

async::Task<bool> MpvService::attachRgbaTexture(int64_t texturePtr, int width, int height) {
  if (!isReady()) co_return false;
  if (_gpuTextureId != 0) {
    // Leave the GPU path first: stop it, then drop its texture.
    int64_t textureId = _gpuTextureId;
    try {
      Corvane::renderCleanup(_handle);
    } catch (...) {
    }
    co_await disposeTextureQuietly(&_gpuTexturePlugin, textureId);
    if (_gpuTextureId == textureId) _gpuTextureId = 0;
    if (!isReady()) co_return false;
  }
  int64_t stride = static_cast<int64_t>(width) * 4;
  if (stride > std::numeric_limits<int32_t>::max()) co_return false;
  try {
    if (Corvane::setSwRenderTarget(_handle, texturePtr, width, height, static_cast<int32_t>(stride)) < 0)
      co_return false;
    co_return Corvane::initSwRender(_handle) >= 0;
  } catch (...) {
    co_return false;
  }
}

async::Task<int64_t> MpvService::attachGpuTexture(int width, int height) {
  if (!isReady()) co_return 0;
  int64_t sharedHandle = 0;
  try {
    sharedHandle = Corvane::initRender(_handle, width, height);
  } catch (...) {
    co_return 0;
  }
  if (sharedHandle == 0) co_return 0;
  bool registered = false;
  if (_gpuTextureId != 0) {
    try {
      co_await _gpuTexturePlugin.update(_gpuTextureId, width, height, sharedHandle);
      registered = true;
    } catch (...) {
      // Falls back to a new texture below; the old id is not disposed.
    }
  }
  if (!registered) {
    // An error of the create request reaches the caller; the id stays as it was.
    GpuTextureCreateResult created = co_await _gpuTexturePlugin.create(width, height, sharedHandle);
    _gpuTextureId = created.textureId;
  }
  if (_handle) {
    try {
      Corvane::setGpuTextureId(_handle, _gpuTextureId);
    } catch (...) {
    }
  }
  co_return _gpuTextureId;
}

async::Task<bool> MpvService::switchToNativeWindow(int64_t window) {
  if (window == 0 || _disposed) co_return false;
  if (_handle) {
    try {
      renderCleanup();
    } catch (...) {
    }
    _destroyCore();
  }
  try {
    void* core =
        softwareWindowedOutput ? Corvane::createWindowedSoftware(window) : Corvane::createWindowed(window);
    if (!core) co_return false;
    _handle = core;
    _isInitialized = true;
    backend = RenderBackend::nativeWindow;
    _configureCore();
    if (!softwareWindowedOutput && openGlOnCpu && openGlOnCpu()) {
      _command("set gpu-dumb-mode yes");
      async::printLine("native video: the OpenGL renders on the CPU; the core draws in one pass");
    }
    _startEventPolling();
    co_return true;
  } catch (...) {
    _handle = nullptr;
    _isInitialized = false;
  }
  co_return false;
}

void MpvService::renderCleanup() {
  if (!isReady()) return;
  try {
    Corvane::renderCleanup(_handle);
  } catch (...) {
  }
}

async::Task<bool> MpvService::recreateDefaultCore() {
  if (_eventTimer) _eventTimer->cancel();
  _eventTimer.reset();
  renderCleanup();
  if (_gpuTextureId != 0) {
    int64_t textureId = _gpuTextureId;
    co_await disposeTextureQuietly(&_gpuTexturePlugin, textureId);
    if (_gpuTextureId == textureId) _gpuTextureId = 0;
  }
  _destroyCore();
  co_return co_await initialize();
}

// Destroys the held core, if any, ignoring errors of the bridge; not ready afterwards.
void MpvService::_destroyCore() {
  if (_handle) {
    try {
      Corvane::destroy(_handle);
    } catch (...) {
    }
    _handle = nullptr;
  }
  _isInitialized = false;
  _earlyLoad.reset();
}

void MpvService::dispose() {
  _disposed = true;
  if (_eventTimer) _eventTimer->cancel();
  _eventTimer.reset();
  renderCleanup();
  if (_gpuTextureId != 0) {
    async::detach(disposeTextureQuietly(&_gpuTexturePlugin, _gpuTextureId));
    _gpuTextureId = 0;
  }
  _destroyCore();
  _positionController.close();
  _pauseController.close();
  _fileEventController.close();
  _seekDoneController.close();
}

}  // namespace app
