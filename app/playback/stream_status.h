// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows of a network stream besides its picture: that it is
// still being reached, that the core waits for its cache, and which times the
// cache holds. The connecting state is derived here only, from the now-playing
// record; the cache's state is read from the core, for network sources alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "playback/now_playing.h"

namespace app {

// An address the core reads over the network (a file:// URI names a local file).
bool isNetworkSource(const std::string& source);

// From the open of a network address until its first picture: not once it was
// stopped, or while an error text shows instead.
bool isConnecting(const NowPlaying& record, bool stopped, bool errorShown);

// A span of the media the cache holds, in seconds of the media.
struct CachedRange {
  double start = 0;
  double end = 0;
  bool operator==(const CachedRange&) const = default;
};

// The core's cache as of its last reading.
struct StreamCache {
  bool buffering = false;           // playback waits for the cache (`paused-for-cache`)
  int percent = 0;                  // how full it is for playback to go on (`cache-buffering-state`)
  std::vector<CachedRange> ranges;  // `demuxer-cache-state` → `seekable-ranges`
  bool operator==(const StreamCache&) const = default;
};

// The cache from the core's texts: `paused-for-cache` ("yes"/"no"),
// `cache-buffering-state` (a whole number) and `demuxer-cache-state` (JSON). What
// is missing or malformed reads as nothing: no wait, 0 %, no ranges.
StreamCache streamCacheFrom(const std::optional<std::string>& pausedForCache,
                            const std::optional<std::string>& bufferingState,
                            const std::optional<std::string>& demuxerCacheState);

}  // namespace app
