// SPDX-License-Identifier: GPL-3.0-or-later
// The service and the commands it sends to the core: loads, the transport, the
// on-screen text, and the commands that run off the UI thread. The core's making
// and switching, its properties, tracks, event polling and text conversions live
// in mpv_core.cpp, mpv_properties.cpp, mpv_tracks.cpp, mpv_event_polling.cpp and
// mpv_text.cpp.
#include "services/mpv_service.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "async/background.h"
#include "services/corvane.h"
#include "services/mpv_text.h"

namespace app {

using mpv_text::quoteArgument;

MpvService::MpvService(channels::BinaryMessenger* messenger) : _gpuTexturePlugin(messenger) {}

MpvService::~MpvService() {
  if (!_disposed) dispose();
}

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
  if (options.networkTimeout && std::isfinite(*options.networkTimeout) && *options.networkTimeout > 0)
    perFile.emplace_back("network-timeout", formatSeconds(*options.networkTimeout));
  return perFile;
}

async::Task<bool> MpvService::loadFile(std::string source, LoadOptions options) {
  if (!isReady()) co_return false;
  std::optional<std::string> normalized = _normalizeMpvSource(source);
  // A NUL byte cannot be part of a file name or an address: nothing to load.
  if (!normalized || normalized->empty() || normalized->find('\0') != std::string::npos) co_return false;
  if (std::optional<EarlyLoad> early = std::exchange(_earlyLoad, std::nullopt);
      early && early->source == *normalized && early->start == options.start) {
    // Loaded (paused) before the screen existed: it goes on from where it got to.
    const bool going = options.paused.value_or(false) || _command("set pause no");
    _loadTookOver = true;
    // What the core told of it meanwhile (loaded, or failed) is about this load:
    // out at once, heard after the caller has the load.
    _drainEvents();
    co_return going;
  }
  _loadTookOver = false;
  // A network source gives up after its timeout (libmpv's own waits a minute
  // and more); the option holds for this file only, so a local file has none.
  const bool network = isAddress(*normalized);
  if (network && !options.networkTimeout) options.networkTimeout = kNetworkTimeout;
  if (!network) options.networkTimeout.reset();
  // What the core still has to tell belongs to the load before this one.
  _drainEvents();
  // The source and the options go to the core as data, never as a command line.
  try {
    if (Corvane::loadFile(_handle, *normalized, _perFileOptions(options)) < 0) co_return false;
  } catch (...) {
    co_return false;
  }
  ++_loadSerial;
  _loadIsNetwork = network;
  _loadTimeout = options.networkTimeout.value_or(0);
  _loadStarted = std::chrono::steady_clock::now();
  _loadLog.clear();
  _followRedirect = false;
  _loadRedirected = false;
  _falteringTold = false;
  _loadLength.reset();
  // The load replaced the core's playlist with one entry: remember which, so its
  // events are told apart from those of earlier loads.
  std::optional<std::string> id = getProperty("playlist/0/id");
  _loadEntryId = id ? std::strtoll(id->c_str(), nullptr, 10) : 0;
  _loadIsAddress = isAddress(*normalized);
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

bool MpvService::seekTo(double seconds, bool exact) {
  if (!std::isfinite(seconds)) return false;
  return _command("seek " + formatSeconds(std::max(0.0, seconds)) +
                  (exact ? " absolute+exact" : " absolute+keyframes"));
}

bool MpvService::frameStep(bool forward) { return _command(forward ? "frame-step" : "frame-back-step"); }

bool MpvService::showText(const std::string& text, int milliseconds) {
  return _command("raw show-text " + quoteArgument(text) + " " + std::to_string(milliseconds));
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

}  // namespace app
