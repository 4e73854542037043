// SPDX-License-Identifier: GPL-3.0-or-later
// The UI's single access point to the playback engine: one player core through
// the bridge, polled every 100 ms, with position and pause streams, and the
// render-target operations. Everything runs on the UI thread; failures are
// values (false, 0, nullopt), never errors of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "async/broadcast.h"
#include "async/scheduler.h"
#include "async/task.h"
#include "services/corvane.h"
#include "services/render_backend.h"
#include "video/gpu_texture_plugin.h"

namespace app {

// What the core says about the file it was given, read from its events.
enum class FileEventKind {
  loaded,      // the file opened and plays (or is paused)
  failed,      // the file could not be opened; nothing plays
  endReached,  // playback reached the end; the last picture stays, paused
  lost,        // a network source stopped short of its end: its connection went
  faltering,   // a network source's connection went while it plays on from its cache
};

// What the core told about one load besides its events, for the failure texts:
// the warnings and errors it logged since the load ("module: text", oldest
// first, the newest kMaxLines), why and with which error the file ended, and how
// long it had been open.
struct LoadReport {
  static constexpr size_t kMaxLines = 64;
  bool network = false;    // opened as a network address
  int32_t endReason = -1;  // MPV_END_FILE_REASON_*, -1 without an end
  int32_t endError = 0;    // MPV_ERROR_* of an end with an error
  std::vector<std::string> log;
  double secondsOpen = 0;          // from the load to the event
  double timeout = 0;              // the network timeout the load had (0: none)
  std::optional<double> position;  // where the picture stood (a loss at the end)
  std::optional<double> duration;  // the length the core knew (a lost connection)
};

// An event with the load it is about: events reach listeners later, in posted
// work, and one about an earlier load must not be taken for the newest.
struct FileEvent {
  FileEventKind kind = FileEventKind::loaded;
  uint64_t load = 0;  // the load's number (see MpvService::lastLoad)
  LoadReport report;  // for failed and lost
};

// One stream of the loaded file, as the core lists it (`track-list`).
enum class TrackKind { video, audio, subtitle };
struct MediaTrack {
  int64_t id = 0;  // the core's id within its kind ("aid", "vid", "sid")
  TrackKind kind = TrackKind::video;
  std::string lang;   // as the file names it; may be empty
  std::string title;  // any bytes the file holds; may be empty
  std::string codec;
  std::string externalFile;  // the file a track added from outside came from
  bool selected = false;
  bool isDefault = false;
  bool external = false;
  bool albumArt = false;  // a cover picture of audio, not a video
  friend bool operator==(const MediaTrack&, const MediaTrack&) = default;
};

// Per-file options of one load.
struct LoadOptions {
  std::optional<double> start;  // seconds from the beginning
  std::optional<bool> paused;   // start paused (true) or playing (false)
  // Seconds a network source may keep the core waiting for data before the load
  // (or the playback) gives up; a load of an address gets kNetworkTimeout
  // unless set, a local file none.
  std::optional<double> networkTimeout;
};

class MpvService {
 public:
  static constexpr double kNetworkTimeout = 15;

  // The GPU texture client uses `messenger`, or else the running app's messenger.
  explicit MpvService(channels::BinaryMessenger* messenger = nullptr);
  // Disposes the service unless that was done already.
  ~MpvService();
  MpvService(const MpvService&) = delete;
  MpvService& operator=(const MpvService&) = delete;

  // The core made through the bridge (the screen sends a few commands with it);
  // null while there is none.
  void* handle() const { return _handle; }
  // The path in use; written by the screen, set to nativeWindow by switchToNativeWindow.
  RenderBackend backend = RenderBackend::swRgba;
  // The windowed core draws without GL (xv, else x11): set where the UI runs on
  // the software scene graph, i.e. where GL would be a software rasteriser.
  bool softwareWindowedOutput = false;
  // Read when a GL windowed core is made: its OpenGL is Mesa's CPU rasteriser, so
  // libmpv draws in one pass (every pass is CPU work, and Mesa 25's llvmpipe
  // misrenders the multi-pass renderer).
  std::function<bool()> openGlOnCpu;

  bool isReady() const { return _isInitialized && _handle; }

  // Makes the core, or takes over the one made early: its events are polled from
  // the first call on.
  async::Task<bool> initialize();
  // Makes the core before the screen exists, where it will show its media: a
  // windowed core in `window` (the native video host) or, with 0, the default
  // core. Its events wait in the core until initialize() starts polling them;
  // those of an early load wait on until a load takes it over, which they are
  // about then (heard earlier, they would reach no one who expects them).
  bool createEarly(int64_t window);
  // Loads `source` paused on the early core from `start` (the remembered point,
  // if any), while the screen is still being built. The first load of the same
  // source from the same point then takes this one over (and plays it unless
  // asked to stay paused) instead of loading it again; any other load replaces it.
  bool loadEarly(const std::string& source, std::optional<double> start = std::nullopt);
  // A load made by loadEarly waits to be taken over.
  bool hasEarlyLoad() const { return _earlyLoad.has_value(); }
  // Where the waiting early load of `source` starts: its remembered point, or
  // none (from the beginning); nothing when no early load of `source` waits.
  std::optional<std::optional<double>> earlyStartOf(const std::string& source) const;
  async::Task<bool> loadFile(std::string source, LoadOptions options = {});
  // The number of the last load sent to a core (counted over every core of the
  // service, from 1; 0 before any).
  uint64_t lastLoad() const { return _loadSerial; }
  // The last load took over the early one: the core has had its file for a while
  // (its picture may be on screen already).
  bool lastLoadTookOver() const { return _loadTookOver; }
  async::Task<bool> play();
  async::Task<bool> pause();
  async::Task<bool> stop();
  async::Task<bool> seek(double seconds);
  async::Task<bool> seekRelative(double seconds);
  // An absolute seek sent at once: `exact` lands on the very frame (a step, a
  // release), else on the keyframe before it (fast, for a drag). A newer seek
  // replaces one the core has not started yet.
  bool seekTo(double seconds, bool exact);
  // One frame forward or back; the core stays paused on it.
  bool frameStep(bool forward);
  async::Task<bool> setVolume(double volume);
  std::optional<double> getVolume();
  // libmpv's `mute` property; the volume level is kept while muted.
  async::Task<bool> setMute(bool muted);
  // Shows `text` over the video for `milliseconds` (the core's on-screen text).
  bool showText(const std::string& text, int milliseconds);
  std::optional<bool> getMute();

  // Speed (1 = normal; the pitch is kept) and looping of the file, both kept for
  // every later file and every new core of a backend switch.
  async::Task<bool> setSpeed(double speed);
  async::Task<bool> setLoopFile(bool loop);
  // Audio normalisation (a dynamic normaliser as the core's audio filter), kept
  // for every later file and every new core.
  bool setNormalize(bool on);
  // Sets the core's property `name` to `value` (as text) and keeps it for every
  // new core of a backend switch; made before the first core, it is given to it.
  // False when the core refused the value (the one before stays kept).
  bool setKeptProperty(const std::string& name, const std::string& value);
  // The loaded file's tracks, read afresh from the core.
  std::vector<MediaTrack> tracks();
  // What changes when the tracks do: their number and the current audio and
  // subtitle ids. Cheap enough for every polling tick.
  std::string trackSignature();
  // Makes the track with `id` current, or none (`id` empty: subtitles off).
  async::Task<bool> selectTrack(TrackKind kind, std::optional<int64_t> id);
  // The next track of `kind`, "off" included for subtitles.
  async::Task<bool> cycleTrack(TrackKind kind);
  // Adds a subtitle file and shows it. The core reads the file off the UI
  // thread; false when it could not (missing, unreadable, not subtitles).
  async::Task<bool> addSubtitleFile(std::string path);
  // Writes the current video frame at its own size to `path` (the image type
  // follows the extension), off the UI thread; false when nothing was written.
  async::Task<bool> screenshotToFile(std::string path);
  std::optional<double> getDuration();
  std::optional<double> getPosition();
  std::optional<std::string> getProperty(const std::string& name);
  double getVideoAspect();
  // Whether the loaded file is held at its end (the core keeps it open there).
  bool isAtEnd();
  // The same as of the last polling tick.
  bool heldAtEnd() const { return _atEnd; }

  async::Broadcast<std::chrono::milliseconds>& positionStream() { return _positionController; }
  async::Broadcast<bool>& pauseStream() { return _pauseController; }
  async::Broadcast<FileEvent>& fileEventStream() { return _fileEventController; }
  // Told each time the core has finished a seek and shows its first picture.
  async::Broadcast<bool>& seekDoneStream() { return _seekDoneController; }

  // Render targets.
  async::Task<bool> attachRgbaTexture(int64_t texturePtr, int width, int height);
  async::Task<int64_t> attachGpuTexture(int width, int height);  // 0 = failure; may raise
  async::Task<bool> switchToNativeWindow(int64_t window);
  void renderCleanup();
  async::Task<bool> recreateDefaultCore();

  void dispose();

  // Exposed for the screen and for tests.
  int64_t gpuTextureId() const { return _gpuTextureId; }
  GpuTexturePlugin& gpuTexturePlugin() { return _gpuTexturePlugin; }

  // Whether the player takes `source` as a network address (else a local path).
  static bool isAddress(const std::string& source);

  // Helpers with no state, public for tests.
  static std::optional<std::string> _normalizeMpvSource(const std::string& source);
  static std::string formatSeconds(double seconds);  // shortest round-trip text, always with a fraction
  // The per-file options of a load, as the bridge takes them: "start" (seconds,
  // at least 0; left out when not finite), "pause" ("yes" or "no"), then
  // "network-timeout" (seconds, when given).
  static std::vector<std::pair<std::string, std::string>> _perFileOptions(const LoadOptions& options);
  // The aspect-ratio fallbacks over a property reader (default 16/9), as the
  // picture is shown: after the video filters where they ran, and standing the
  // other way where it is drawn turned by a quarter (`rotate`).
  static double _aspectFromProperties(
      const std::function<std::optional<std::string>(const std::string& name)>& read);
  // The track list from a property reader ("track-list/count", "track-list/N/...").
  static std::vector<MediaTrack> _tracksFromProperties(
      const std::function<std::optional<std::string>(const std::string& name)>& read);

 private:
  void _startEventPolling();
  void _destroyCore();
  void _pollTick();
  // Takes every event the core has queued.
  void _drainEvents();
  void _onCoreEvent(int32_t event, const Corvane::EventDetail& detail);
  // The load's report so far, for an event about it.
  LoadReport _reportNow(int32_t endReason, int32_t endError) const;
  // A network source held at its end short of its length, with a network error
  // logged meanwhile: the connection went, it did not end.
  bool _endIsLoss();
  void _publishEndReached();
  // Options every core of the player gets: the file stays open at its end, and
  // the core draws no seek bar of its own.
  void _configureCore();
  bool _applyVolume(long level);
  bool _applyNormalize();
  // Runs a command given as arguments on a pool thread (it may block on the
  // file system); true when the core ran it.
  async::Task<bool> _commandInBackground(std::vector<std::string> args);
  // Sends one command when ready; true when the bridge gave 0 or more.
  bool _command(const std::string& command);

  void* _handle = nullptr;
  async::TimerHandle _eventTimer;
  bool _isInitialized = false;
  GpuTexturePlugin _gpuTexturePlugin;
  int64_t _gpuTextureId = 0;
  async::Broadcast<std::chrono::milliseconds> _positionController;
  async::Broadcast<bool> _pauseController;
  std::optional<bool> _lastPaused;
  async::Broadcast<FileEvent> _fileEventController;
  async::Broadcast<bool> _seekDoneController;
  std::optional<long> _volumeLevel;  // as last set, given to every new core
  std::optional<bool> _muted;
  std::optional<double> _speed;
  std::optional<bool> _loopFile;
  std::optional<bool> _normalize;
  // The last load named a network address, not a file.
  bool _loadIsAddress = false;
  std::map<std::string, std::string> _keptProperties;
  int64_t _loadEntryId = 0;   // the core's playlist entry of the last load
  uint64_t _loadSerial = 0;   // counts loads over all cores
  bool _fileOpening = false;  // START_FILE seen, FILE_LOADED not yet
  bool _fileLoaded = false;
  bool _atEnd = false;
  // The load's network facts: whether it is an address, its timeout, when it
  // started, and the lines the core logged since.
  bool _loadIsNetwork = false;
  double _loadTimeout = 0;
  std::chrono::steady_clock::time_point _loadStarted;
  std::vector<std::string> _loadLog;
  // An end with an error seen in this drain, told at its end.
  struct PendingEnd {
    FileEventKind kind;
    int32_t reason;
    int32_t error;
  };
  std::optional<PendingEnd> _pendingEnd;
  // The load named a playlist (an HLS or .m3u address the core expanded): its
  // first entry stands for it.
  bool _followRedirect = false;
  bool _loadRedirected = false;
  bool _falteringTold = false;        // once a load
  std::optional<double> _loadLength;  // the first length the core told for the load
  bool _disposed = false;             // a disposed service makes no core again
  // The source loadEarly sent and its start, until a load takes it over.
  struct EarlyLoad {
    std::string source;  // normalized
    std::optional<double> start;
  };
  std::optional<EarlyLoad> _earlyLoad;
  bool _loadTookOver = false;
};

}  // namespace app
