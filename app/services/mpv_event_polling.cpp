// SPDX-License-Identifier: GPL-3.0-or-later
// The service's polling tick: drains the core's events into file events (loaded,
// failed, end reached) and publishes the position and pause streams.
#include <mpv/client.h>

#include <chrono>
#include <cmath>

#include "services/corvane.h"
#include "services/mpv_service.h"
#include "services/network_log.h"

namespace app {

namespace {

constexpr async::Milliseconds kPollPeriod{100};
// The last picture of a file starts up to a frame or two before its length.
constexpr double kEndSlack = 1.0;

// A length the core told that is a length.
std::optional<double> lengthOf(std::optional<double> seconds) {
  return seconds && std::isfinite(*seconds) && *seconds > 0 ? seconds : std::nullopt;
}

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
  // An early load's events wait for the load that takes it over.
  if (!_earlyLoad) {
    _drainEvents();
    _publishEndReached();
  }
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

void MpvService::_drainEvents() {
  if (!_handle) return;
  try {
    // Drain the queue. A negative result (a core the bridge no longer knows)
    // ends the drain as well.
    Corvane::EventDetail detail;
    for (int32_t event; (event = Corvane::waitEvent(_handle, 0.0, detail)) > 0;) _onCoreEvent(event, detail);
  } catch (...) {
  }
  // libmpv hands out its log messages only once no other event waits, so an
  // end with an error is told after the drain, with the lines logged before it.
  if (_pendingEnd) {
    // The rest of a playlist's entries would play behind the failure's text.
    if (_loadRedirected) _command("stop");
    _fileEventController.add(
        FileEvent{_pendingEnd->kind, _loadSerial, _reportNow(_pendingEnd->reason, _pendingEnd->error)});
    _pendingEnd.reset();
  }
}

// A file that ends with an error before it was loaded could not be opened; a
// network source that ends with an error after it was loaded lost its
// connection. One that a newer load or "stop" replaced ends with another reason
// and is no failure, and an older load's end, read late, is not about the last
// load.
void MpvService::_onCoreEvent(int32_t event, const Corvane::EventDetail& detail) {
  const bool thisLoad = detail.playlistEntryId == _loadEntryId;
  switch (event) {
    case MPV_EVENT_START_FILE:
      // A playlist the load named was replaced by its entries: the first of
      // them is what the load is about now.
      if (_followRedirect) {
        _followRedirect = false;
        _loadEntryId = detail.playlistEntryId;
        _loadRedirected = true;
      }
      _fileOpening = true;
      _fileLoaded = false;
      _atEnd = false;
      break;
    case MPV_EVENT_FILE_LOADED:
      _fileOpening = false;
      _fileLoaded = true;
      _fileEventController.add(FileEvent{FileEventKind::loaded, _loadSerial, {}});
      break;
    case MPV_EVENT_END_FILE:
      if (thisLoad && detail.endReason == MPV_END_FILE_REASON_REDIRECT) {
        // A local file that is a playlist or a folder by content would play as the
        // core's own playlist (its entries in place of the one loaded, under no row
        // of the queue): it is stopped there and counts as a file that could not be
        // opened. An address that gives a list (an HLS or a radio station's .pls) is
        // left to the core, and its first entry is what the load is about then.
        if (_fileOpening && !_loadIsAddress) {
          _command("stop");
          _pendingEnd = PendingEnd{FileEventKind::failed, detail.endReason, detail.endError};
        } else {
          _followRedirect = true;
        }
      }
      if (thisLoad && detail.endReason == MPV_END_FILE_REASON_ERROR) {
        if (_fileOpening)
          _pendingEnd = PendingEnd{FileEventKind::failed, detail.endReason, detail.endError};
        else if (_fileLoaded && _loadIsNetwork)
          _pendingEnd = PendingEnd{FileEventKind::lost, detail.endReason, detail.endError};
      }
      _fileOpening = false;
      _fileLoaded = false;
      _atEnd = false;
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      _seekDoneController.add(true);
      break;
    case MPV_EVENT_LOG_MESSAGE:
      // The newest lines are kept: they say what became of the load.
      if (_loadLog.size() >= LoadReport::kMaxLines) _loadLog.erase(_loadLog.begin());
      _loadLog.push_back(detail.logPrefix + ": " + detail.logText);
      // FFmpeg reads on from where the connection went; what the cache holds plays meanwhile.
      if (_fileLoaded && _loadIsNetwork && !_falteringTold &&
          network_log::connectionTrouble({_loadLog.back()})) {
        _falteringTold = true;
        _fileEventController.add(FileEvent{FileEventKind::faltering, _loadSerial, {}});
      }
      break;
    default:
      break;
  }
}

LoadReport MpvService::_reportNow(int32_t endReason, int32_t endError) const {
  LoadReport report;
  report.network = _loadIsNetwork;
  report.endReason = endReason;
  report.endError = endError;
  report.log = _loadLog;
  report.secondsOpen = std::chrono::duration<double>(std::chrono::steady_clock::now() - _loadStarted).count();
  report.timeout = _loadTimeout;
  return report;
}

// The core holds a file at its end (keep-open) instead of unloading it; the end
// is told once each time playback gets there. A network source that got there
// because its connection went is told as lost, with where its picture stopped.
void MpvService::_publishEndReached() {
  if (_fileLoaded && _loadIsNetwork && !_loadLength) _loadLength = lengthOf(getDuration());
  bool atEnd = _fileLoaded && isAtEnd();
  if (atEnd && !_atEnd) {
    if (_endIsLoss()) {
      LoadReport report = _reportNow(-1, 0);
      report.position = getPosition().value_or(0);
      report.duration = getDuration();
      _fileEventController.add(FileEvent{FileEventKind::lost, _loadSerial, std::move(report)});
    } else {
      _fileEventController.add(FileEvent{FileEventKind::endReached, _loadSerial, {}});
    }
  }
  _atEnd = atEnd;
}

// The length a stream cut short reports may shrink to where it was cut: the
// first length known for the load counts, or a longer one told since.
bool MpvService::_endIsLoss() {
  if (!_loadIsNetwork) return false;
  const std::optional<double> now = lengthOf(getDuration());
  const bool jumped = _loadLength && now && std::abs(*now - *_loadLength) > kEndSlack;
  if (!jumped && !network_log::connectionTrouble(_loadLog)) return false;
  std::optional<double> length = _loadLength;
  if (now && (!length || *now > *length)) length = now;
  std::optional<double> position = getPosition();
  // Without a known length a stream has no end to fall short of, but its
  // connection error still says why it stopped.
  if (!position || !length) return true;
  return *position < *length - kEndSlack;
}

bool MpvService::isAtEnd() { return getProperty("eof-reached") == std::optional<std::string>("yes"); }

}  // namespace app
