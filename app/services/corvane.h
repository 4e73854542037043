// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge library, bound at run time: libcorvane.so is opened by file name on
// first use (cached only on success) and each export is looked up once.
// Loading failures raise async::TracedError("Failed to load libcorvane.so: ...").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class Corvane {
 public:
  Corvane() = delete;

  // Starts opening the library (and libmpv with the libraries it needs, a large
  // part of the start-up time) on a thread of its own, so that it loads while the
  // UI does; the first use then finds it loaded, or waits for the load to end. A
  // failure there is ignored: the first use loads again and reports it.
  static void loadInBackground();

  static void* create();
  static void* createWindowed(int64_t window);
  // corvane_create_windowed_ex with CORVANE_WINDOWED_SOFTWARE: xv or x11, no GL.
  static void* createWindowedSoftware(int64_t window);
  static void destroy(void* core);
  static int32_t commandString(void* core, const std::string& command);
  // corvane_load_file: loads `url` in place of what plays, with per-file options
  // as name/value pairs, all passed as data. A url or option text that holds a
  // NUL byte gives CORVANE_EINVAL without calling the bridge.
  static int32_t loadFile(void* core, const std::string& url,
                          const std::vector<std::pair<std::string, std::string>>& options);
  // corvane_command: one command given as its arguments, all passed as data. An
  // argument that holds a NUL byte gives CORVANE_EINVAL without calling the
  // bridge. The first call binds the export and must come from the UI thread
  // (bindCommand does only that); after it, any thread may call.
  static int32_t command(void* core, const std::vector<std::string>& args);
  static void bindCommand();
  // Binds every export a core on another thread needs (create, destroy, loads,
  // commands, properties, events, the software path), from the UI thread, so that
  // a worker thread may then drive a core of its own. Raises as any first use does.
  static void bindForWorker();
  // The property's text, or nullopt for a negative result or a NULL text.
  static std::optional<std::string> getPropertyString(void* core, const std::string& name);
  // Always sets "volume".
  static int32_t setPropertyString(void* core, const std::string& value);
  // Sets the property `name` from text.
  static int32_t setProperty(void* core, const std::string& name, const std::string& value);
  static int32_t waitEvent(void* core, double timeoutSeconds);
  // What waitEvent tells about a file's start or end.
  struct EventDetail {
    int32_t endReason = -1;       // MPV_END_FILE_REASON_* for an end of file
    int64_t playlistEntryId = 0;  // the entry a start or end of file is about
    int32_t endError = 0;         // MPV_ERROR_* of an end with reason ERROR, else 0
    int32_t logLevel = -1;        // mpv_log_level of a log message, else -1
    std::string logPrefix;        // a log message's module ("ffmpeg", "ytdl_hook", ...)
    std::string logText;          // its line, without the line break (cut at 1 kB)
  };
  // As waitEvent, also filling `detail`.
  static int32_t waitEvent(void* core, double timeoutSeconds, EventDetail& detail);
  // The core's log messages of `minLevel` ("warn", "error", ..., "no") from now
  // on, as MPV_EVENT_LOG_MESSAGE events.
  static int32_t requestLogMessages(void* core, const std::string& minLevel);
  static int64_t initRender(void* core, int32_t width, int32_t height);
  static int32_t initSwRender(void* core);
  static int32_t setSwRenderTarget(void* core, int64_t texture, int32_t width, int32_t height,
                                   int32_t stride);
  static void renderCleanup(void* core);
  static int32_t setGpuTextureId(void* core, int64_t textureId);

  // For tests: the library file name to open (default "libcorvane.so"; an empty
  // name restores it). Forgets the opened library and every looked-up export.
  static void setLibraryNameForTesting(const std::string& name);
  // For tests: whether the library is open (it is cached only after a successful load).
  static bool isLoadedForTesting();
};

}  // namespace app
