// SPDX-License-Identifier: GPL-3.0-or-later
// The service's polling tick: drains the core's events into file events (loaded,
// failed, end reached) and publishes the position and pause streams.
#include <mpv/client.h>

#include <chrono>
#include <cmath>

#include "services/corvane.h"
#include "services/mpv_service.h"

namespace app {

namespace {

constexpr async::Milliseconds kPollPeriod{100};

}  // namespace

void MpvService::_startEventPolling() {
  if (_eventTimer) _eventTimer->cancel();
  _eventTimer = async::Scheduler::current().startTimer(kPollPeriod, true, [this] { _pollTick(); });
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
      // A file that is a playlist or a folder by content would play as the core's
      // own playlist (its entries in place of the one loaded, under no row of the
      // queue): it is stopped there and counts as a file that could not be opened.
      // An address that gives a list (a radio station's .pls) is left to the core:
      // the player reads no lists over the network.
      if (_fileOpening && endReason == MPV_END_FILE_REASON_REDIRECT && entryId == _loadEntryId &&
          !_loadIsAddress) {
        _command("stop");
        _fileEventController.add(FileEvent{FileEventKind::failed, _loadSerial});
      }
      if (_fileOpening && endReason == MPV_END_FILE_REASON_ERROR && entryId == _loadEntryId)
        _fileEventController.add(FileEvent{FileEventKind::failed, _loadSerial});
      _fileOpening = false;
      _fileLoaded = false;
      _atEnd = false;
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      _seekDoneController.add(true);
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

}  // namespace app
