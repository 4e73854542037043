// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/mpv_service.h"

#include <mpv/client.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "async/background.h"
#include "async/error_scope.h"
#include "services/corvane.h"

namespace app {

namespace {

constexpr async::Milliseconds kPollPeriod{100};
constexpr double kDefaultAspect = 16.0 / 9.0;

// Schemes sent to the player as addresses, unchanged. Everything else is a local path.
constexpr std::array<const char*, 9> kAddressPrefixes = {
    "http://", "https://", "rtsp://", "rtmp://", "mms://", "udp://", "tcp://", "srt://", "file://"};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::optional<std::string> currentDirectory() {
  std::string buffer(256, '\0');
  while (true) {
    if (getcwd(buffer.data(), buffer.size())) {
      buffer.resize(std::char_traits<char>::length(buffer.data()));
      return buffer;
    }
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

// The whole text as a double (surrounding white space allowed), or nothing.
std::optional<double> parseDouble(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* first = text->data();
  const char* last = first + text->size();
  while (first != last && isSpace(*first)) ++first;
  while (last != first && isSpace(last[-1])) --last;
  if (first != last && *first == '+') ++first;
  if (first == last) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// Drops a texture without waiting; the answer does not matter any more. Takes the
// client by pointer and touches it only before its first wait.
async::Task<void> disposeTextureQuietly(GpuTexturePlugin* plugin, int64_t textureId) {
  try {
    co_await plugin->dispose(textureId);
  } catch (...) {
  }
}

// A command-line argument that reaches the core byte for byte: between double
// quotes, with the quote, the backslash and every control byte escaped.
std::string quoteArgument(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

}  // namespace

MpvService::MpvService(channels::BinaryMessenger* messenger) : _gpuTexturePlugin(messenger) {}

MpvService::~MpvService() {
  if (!_disposed) dispose();
}

// ---------------------------------------------------------------------------
// Core and polling

async::Task<bool> MpvService::initialize() {
  if (_isInitialized) co_return true;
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

void MpvService::_startEventPolling() {
  if (_eventTimer) _eventTimer->cancel();
  _eventTimer = async::Scheduler::current().startTimer(kPollPeriod, true, [this] { _pollTick(); });
}

void MpvService::_configureCore() {
  _loadEntryId = 0;
  _fileOpening = false;
  _fileLoaded = false;
  _atEnd = false;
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
}

void MpvService::_pollTick() {
  if (!_isInitialized || !_handle) {
    if (_eventTimer) _eventTimer->cancel();
    _eventTimer.reset();
    return;
  }
  try {
    // Drain the queue. A negative result (a core the bridge no longer knows)
    // ends the drain as well.
    Corvane::EventDetail detail;
    for (int32_t event; (event = Corvane::waitEvent(_handle, 0.0, detail)) > 0;)
      _onCoreEvent(event, detail.endReason, detail.playlistEntryId);
  } catch (...) {
  }
  _publishEndReached();
  if (std::optional<double> seconds = getPosition(); seconds && std::isfinite(*seconds)) {
    _positionController.add(std::chrono::milliseconds(static_cast<int64_t>(std::trunc(*seconds * 1000.0))));
  }
  std::optional<std::string> pauseText = getProperty("pause");
  if (!pauseText) return;
  bool paused = *pauseText == "yes";
  if (_lastPaused != paused) {
    _lastPaused = paused;
    _pauseController.add(paused);
  }
}

// A file that ends with an error before it was loaded could not be opened. One
// that a newer load or "stop" replaced ends with another reason and is no
// failure, and an older load's end, read late, is not about the last load.
void MpvService::_onCoreEvent(int32_t event, int32_t endReason, int64_t entryId) {
  switch (event) {
    case MPV_EVENT_START_FILE:
      _fileOpening = true;
      _fileLoaded = false;
      _atEnd = false;
      break;
    case MPV_EVENT_FILE_LOADED:
      _fileOpening = false;
      _fileLoaded = true;
      _fileEventController.add(FileEvent{FileEventKind::loaded, _loadSerial});
      break;
    case MPV_EVENT_END_FILE:
      if (_fileOpening && endReason == MPV_END_FILE_REASON_ERROR && entryId == _loadEntryId)
        _fileEventController.add(FileEvent{FileEventKind::failed, _loadSerial});
      _fileOpening = false;
      _fileLoaded = false;
      _atEnd = false;
      break;
    default:
      break;
  }
}

// The core holds a file at its end (keep-open) instead of unloading it; the end
// is told once each time playback gets there.
void MpvService::_publishEndReached() {
  bool atEnd = _fileLoaded && isAtEnd();
  if (atEnd && !_atEnd) _fileEventController.add(FileEvent{FileEventKind::endReached, _loadSerial});
  _atEnd = atEnd;
}

bool MpvService::isAtEnd() { return getProperty("eof-reached") == std::optional<std::string>("yes"); }

// ---------------------------------------------------------------------------
// Playback commands

bool MpvService::_command(const std::string& command) {
  if (!isReady()) return false;
  try {
    return Corvane::commandString(_handle, command) >= 0;
  } catch (...) {
    return false;
  }
}

std::vector<std::pair<std::string, std::string>> MpvService::_perFileOptions(const LoadOptions& options) {
  std::vector<std::pair<std::string, std::string>> perFile;
  if (options.start && std::isfinite(*options.start))
    perFile.emplace_back("start", formatSeconds(std::max(0.0, *options.start)));
  if (options.paused) perFile.emplace_back("pause", *options.paused ? "yes" : "no");
  return perFile;
}

async::Task<bool> MpvService::loadFile(std::string source, LoadOptions options) {
  if (!isReady()) co_return false;
  std::optional<std::string> normalized = _normalizeMpvSource(source);
  // A NUL byte cannot be part of a file name or an address: nothing to load.
  if (!normalized || normalized->empty() || normalized->find('\0') != std::string::npos) co_return false;
  // The source and the options go to the core as data, never as a command line.
  try {
    if (Corvane::loadFile(_handle, *normalized, _perFileOptions(options)) < 0) co_return false;
  } catch (...) {
    co_return false;
  }
  ++_loadSerial;
  // The load replaced the core's playlist with one entry: remember which, so its
  // events are told apart from those of earlier loads.
  std::optional<std::string> id = getProperty("playlist/0/id");
  _loadEntryId = id ? std::strtoll(id->c_str(), nullptr, 10) : 0;
  co_return true;
}

async::Task<bool> MpvService::play() { co_return _command("set pause no"); }

async::Task<bool> MpvService::pause() { co_return _command("set pause yes"); }

async::Task<bool> MpvService::stop() { co_return _command("stop"); }

async::Task<bool> MpvService::seek(double seconds) {
  if (!std::isfinite(seconds)) co_return false;
  co_return _command("seek " + formatSeconds(seconds) + " absolute");
}

async::Task<bool> MpvService::seekRelative(double seconds) {
  if (!std::isfinite(seconds)) co_return false;
  co_return _command("seek " + formatSeconds(seconds) + " relative");
}

async::Task<bool> MpvService::setVolume(double volume) {
  if (!isReady() || std::isnan(volume)) co_return false;
  // std::round rounds halves away from zero.
  long level = std::lround(std::clamp(volume, 0.0, 100.0));
  bool set = _applyVolume(level);
  if (set) _volumeLevel = level;
  co_return set;
}

bool MpvService::_applyVolume(long level) {
  try {
    return Corvane::setPropertyString(_handle, std::to_string(level)) >= 0;
  } catch (...) {
    return false;
  }
}

async::Task<bool> MpvService::setMute(bool muted) {
  bool set = _command(muted ? "set mute yes" : "set mute no");
  if (set) _muted = muted;
  co_return set;
}

bool MpvService::showText(const std::string& text, int milliseconds) {
  return _command("raw show-text " + quoteArgument(text) + " " + std::to_string(milliseconds));
}

async::Task<bool> MpvService::setSpeed(double speed) {
  if (!std::isfinite(speed) || speed <= 0) co_return false;
  bool set = _command("set speed " + formatSeconds(speed));
  if (set) _speed = speed;
  co_return set;
}

async::Task<bool> MpvService::setLoopFile(bool loop) {
  bool set = _command(loop ? "set loop-file inf" : "set loop-file no");
  if (set) _loopFile = loop;
  co_return set;
}

namespace {
const char* trackProperty(TrackKind kind) {
  switch (kind) {
    case TrackKind::audio:
      return "aid";
    case TrackKind::subtitle:
      return "sid";
    case TrackKind::video:
      break;
  }
  return "vid";
}
}  // namespace

async::Task<bool> MpvService::selectTrack(TrackKind kind, std::optional<int64_t> id) {
  if (!isReady() || (id && *id <= 0)) co_return false;
  try {
    co_return Corvane::setProperty(_handle, trackProperty(kind), id ? std::to_string(*id) : "no") >= 0;
  } catch (...) {
    co_return false;
  }
}

async::Task<bool> MpvService::cycleTrack(TrackKind kind) {
  switch (kind) {
    case TrackKind::audio:
      co_return _command("cycle audio");
    case TrackKind::subtitle:
      co_return _command("cycle sub");
    case TrackKind::video:
      break;
  }
  co_return _command("cycle video");
}

async::Task<bool> MpvService::addSubtitleFile(std::string path) {
  std::vector<std::string> args{"sub-add", std::move(path), "select"};
  co_return co_await _commandInBackground(std::move(args));
}

async::Task<bool> MpvService::screenshotToFile(std::string path) {
  // "video": the decoded frame at its own size, without subtitles or any text.
  std::vector<std::string> args{"screenshot-to-file", std::move(path), "video"};
  co_return co_await _commandInBackground(std::move(args));
}

async::Task<bool> MpvService::_commandInBackground(std::vector<std::string> args) {
  if (!isReady() || args.empty()) co_return false;
  void* core = _handle;
  try {
    Corvane::bindCommand();
  } catch (...) {
    co_return false;
  }
  // The bridge keeps a core alive while a call runs on it, also when a backend
  // switch destroys it meanwhile; the command then fails or acts on a core that
  // is going away.
  std::function<bool()> work = [core, args = std::move(args)] {
    try {
      return Corvane::command(core, args) >= 0;
    } catch (...) {
      return false;
    }
  };
  auto running = async::inBackground<bool>(std::move(work));
  bool ok = co_await running;
  co_return ok;
}

std::vector<MediaTrack> MpvService::tracks() {
  if (!isReady()) return {};
  return _tracksFromProperties([this](const std::string& name) { return getProperty(name); });
}

std::string MpvService::trackSignature() {
  if (!isReady()) return {};
  return getProperty("track-list/count").value_or("") + "/" + getProperty("aid").value_or("") + "/" +
         getProperty("sid").value_or("");
}

std::vector<MediaTrack> MpvService::_tracksFromProperties(
    const std::function<std::optional<std::string>(const std::string& name)>& read) {
  std::vector<MediaTrack> tracks;
  std::optional<double> count = parseDouble(read("track-list/count"));
  if (!count || *count <= 0) return tracks;
  // A stream cannot hold more; a bogus count must not make the reads run away.
  const int n = static_cast<int>(std::min(*count, 4096.0));
  for (int i = 0; i < n; ++i) {
    const std::string prefix = "track-list/" + std::to_string(i) + "/";
    auto field = [&](const char* name) { return read(prefix + name); };
    auto flag = [&](const char* name) { return field(name) == std::optional<std::string>("yes"); };
    std::optional<double> id = parseDouble(field("id"));
    std::optional<std::string> type = field("type");
    if (!id || !type) continue;
    MediaTrack track;
    if (*type == "audio")
      track.kind = TrackKind::audio;
    else if (*type == "sub")
      track.kind = TrackKind::subtitle;
    else if (*type == "video")
      track.kind = TrackKind::video;
    else
      continue;
    track.id = static_cast<int64_t>(*id);
    track.lang = field("lang").value_or("");
    track.title = field("title").value_or("");
    track.codec = field("codec").value_or("");
    track.externalFile = field("external-filename").value_or("");
    track.selected = flag("selected");
    track.isDefault = flag("default");
    track.external = flag("external");
    track.albumArt = flag("albumart");
    tracks.push_back(std::move(track));
  }
  return tracks;
}

// ---------------------------------------------------------------------------
// Property reads

std::optional<std::string> MpvService::getProperty(const std::string& name) {
  if (!isReady()) return std::nullopt;
  try {
    return Corvane::getPropertyString(_handle, name);
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<double> MpvService::getVolume() { return parseDouble(getProperty("volume")); }
std::optional<bool> MpvService::getMute() {
  std::optional<std::string> value = getProperty("mute");
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

std::optional<double> MpvService::getDuration() { return parseDouble(getProperty("duration")); }

std::optional<double> MpvService::getPosition() { return parseDouble(getProperty("time-pos")); }

double MpvService::getVideoAspect() {
  if (!isReady()) return kDefaultAspect;
  return _aspectFromProperties([this](const std::string& name) { return getProperty(name); });
}

double MpvService::_aspectFromProperties(
    const std::function<std::optional<std::string>(const std::string& name)>& read) {
  if (std::optional<double> aspect = parseDouble(read("video-params/aspect")); aspect && *aspect > 0.1)
    return *aspect;
  std::optional<double> dw = parseDouble(read("video-params/dw"));
  std::optional<double> dh = parseDouble(read("video-params/dh"));
  if (dw && dh && *dh > 0) return *dw / *dh;
  std::optional<double> w = parseDouble(read("video-params/w"));
  std::optional<double> h = parseDouble(read("video-params/h"));
  if (w && h && *h > 0) return *w / *h;
  return kDefaultAspect;
}

// ---------------------------------------------------------------------------
// Render targets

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
}

// ---------------------------------------------------------------------------
// Disposal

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
}

// ---------------------------------------------------------------------------
// Text helpers

bool MpvService::isAddress(const std::string& source) {
  std::string text = source.substr(std::min(source.size(), source.find_first_not_of(" \t\n\v\f\r")));
  for (const char* prefix : kAddressPrefixes)
    if (startsWithIgnoringCase(text, prefix)) return true;
  return false;
}

std::optional<std::string> MpvService::_normalizeMpvSource(const std::string& source) {
  size_t begin = 0;
  size_t end = source.size();
  while (begin < end && isSpace(source[begin])) ++begin;
  while (end > begin && isSpace(source[end - 1])) --end;
  if (begin == end) return std::nullopt;
  std::string text = source.substr(begin, end - begin);
  for (const char* prefix : kAddressPrefixes)
    if (startsWithIgnoringCase(text, prefix)) return text;
  // A local path: made absolute against the current folder, its bytes otherwise
  // kept (a backslash is an ordinary character of a file name here).
  if (text.front() == '/') return text;
  std::optional<std::string> cwd = currentDirectory();
  if (!cwd) return std::nullopt;
  if (cwd->empty() || cwd->back() != '/') *cwd += '/';
  return *cwd + text;
}

std::string MpvService::formatSeconds(double seconds) {
  // The shortest digits that read back as the same double, written without an
  // exponent, and always with a fraction.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
  if (error != std::errc()) return std::to_string(seconds);
  std::string text(buffer, end);
  if (std::isfinite(seconds) && text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace app
