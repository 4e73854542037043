// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/stream_status.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cmath>

#include "services/mpv_service.h"

namespace app {

namespace {

// A reading of the core holds a few ranges; a malformed one is not let grow the screen's work.
constexpr qsizetype kMaxRanges = 64;

// Decides from a source and its record whether a network stream is still being reached, and parses
// the core's cache texts into a StreamCache. Parsing does not fail: each text that is missing or
// unusable leaves its field at the default.
bool startsWithFileScheme(const std::string& source) {
  const QString text =
      QString::fromUtf8(source.data(), static_cast<qsizetype>(std::min<size_t>(source.size(), 64)));
  return text.trimmed().startsWith(QStringLiteral("file://"), Qt::CaseInsensitive);
}

std::vector<CachedRange> rangesFrom(const std::optional<std::string>& json) {
  std::vector<CachedRange> ranges;
  if (!json) return ranges;
  // Malformed JSON gives a null document, whose object and array are empty, so the loop below does
  // not run.
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*json));
  const QJsonArray list = document.object().value(QStringLiteral("seekable-ranges")).toArray();
  // The cap counts entries looked at, including those skipped as invalid.
  for (qsizetype i = 0; i < std::min(list.size(), kMaxRanges); ++i) {
    const QJsonObject range = list.at(i).toObject();
    // The NAN default makes a missing or non-numeric bound fail the isfinite test instead of
    // passing as 0.
    const double start = range.value(QStringLiteral("start")).toDouble(NAN);
    const double end = range.value(QStringLiteral("end")).toDouble(NAN);
    if (!std::isfinite(start) || !std::isfinite(end) || end <= start) continue;
    // A span from -0.5 to 12 is kept as 0 to 12.
    ranges.push_back({std::max(0.0, start), end});
  }
  return ranges;
}

}  // namespace

bool isNetworkSource(const std::string& source) {
  return MpvService::isAddress(source) && !startsWithFileScheme(source);
}

bool isConnecting(const NowPlaying& record, bool stopped, bool errorShown) {
  return !record.empty() && !record.started && !stopped && !errorShown &&
         isNetworkSource(record.source.source);
}

StreamCache streamCacheFrom(const std::optional<std::string>& pausedForCache,
                            const std::optional<std::string>& bufferingState,
                            const std::optional<std::string>& demuxerCacheState) {
  StreamCache cache;
  // An absent text compares unequal to "yes", so it means no wait.
  cache.buffering = pausedForCache == std::optional<std::string>("yes");
  if (bufferingState) {
    bool ok = false;
    const int percent = QString::fromStdString(*bufferingState).toInt(&ok);
    // "104" is stored as 100, while "abc" fails to parse and leaves 0.
    if (ok) cache.percent = std::clamp(percent, 0, 100);
  }
  cache.ranges = rangesFrom(demuxerCacheState);
  return cache;
}

}  // namespace app
