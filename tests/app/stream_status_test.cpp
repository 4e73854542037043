// SPDX-License-Identifier: GPL-3.0-or-later
// A network stream's state as the screen derives it: connecting from the
// now-playing record, and the cache from the core's property texts.
#include "playback/stream_status.h"

#include <gtest/gtest.h>

namespace {

using app::CachedRange;
using app::NowPlaying;

// Runs hand-written inputs through app::isConnecting and app::streamCacheFrom and compares the
// results with expected values. Records built here feed the connecting test, while the cache test
// passes the core's texts as optional strings. This helper marks its records as URLs even when the
// source is a plain path, so the local rows show that isUrl alone does not make a source a network
// one.
NowPlaying Record(const char* source, bool started) {
  NowPlaying record;
  record.source.source = source;
  record.source.isUrl = true;
  record.generation = 3;
  record.started = started;
  return record;
}

TEST(StreamStatus, ConnectingIsANetworkSourceNotStartedNotStoppedWithoutAnError) {
  struct Case {
    const char* name;
    NowPlaying record;
    bool stopped, error, connecting;
  };
  // The first row is the base case. Later rows change the source, started, stopped or the error,
  // and any one of the last three is enough to end connecting.
  const Case cases[] = {
      {"an address opening", Record("http://127.0.0.1/x.mp4", false), false, false, true},
      {"rtsp too", Record("rtsp://camera/stream", false), false, false, true},
      {"its first picture shown", Record("http://127.0.0.1/x.mp4", true), false, false, false},
      {"stopped (Stop, Escape)", Record("http://127.0.0.1/x.mp4", false), true, false, false},
      {"an error shown instead", Record("http://127.0.0.1/x.mp4", false), false, true, false},
      {"a local file", Record("/videos/x.mp4", false), false, false, false},
      {"a file:// URI", Record("file:///videos/x.mp4", false), false, false, false},
      {"nothing", NowPlaying{}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::isConnecting(c.record, c.stopped, c.error), c.connecting);
  }
}

TEST(StreamStatus, TheCacheIsReadFromTheCoreTextsAndAnythingMalformedReadsAsNothing) {
  // The two raw literals join into one JSON text. The second range mixes an integer start, 30,
  // with a fractional end, so both number forms must be read.
  const std::string state =
      R"({"bof-cached":true,"seekable-ranges":[{"start":0.0,"end":12.5},{"start":30,"end":41.25}],)"
      R"("cache-end":41.25,"fw-bytes":123456})";
  app::StreamCache cache = app::streamCacheFrom("yes", "42", state);
  EXPECT_TRUE(cache.buffering);
  EXPECT_EQ(cache.percent, 42);
  EXPECT_EQ(cache.ranges, (std::vector<CachedRange>{{0.0, 12.5}, {30.0, 41.25}}));

  struct Case {
    const char* name;
    std::optional<std::string> paused, percent, state;
  };
  // Each row must equal a default StreamCache. In the last one, 5 to 5 has no length, 9 to 2 runs
  // backwards, "a" is no number and {} lacks both ends, so no range remains.
  const Case nothing[] = {
      {"properties unavailable", std::nullopt, std::nullopt, std::nullopt},
      {"not JSON", "no", "", "seekable-ranges"},
      {"no ranges", "no", "x", R"({"fw-bytes":0})"},
      {"ranges not a list", "no", "-", R"({"seekable-ranges":{"start":1,"end":2}})"},
      {"empty, reversed and non-numeric ranges", "no", "0",
       R"({"seekable-ranges":[{"start":5,"end":5},{"start":9,"end":2},{"start":"a","end":3},{}]})"},
  };
  for (const Case& c : nothing) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::streamCacheFrom(c.paused, c.percent, c.state), app::StreamCache{});
  }
  // Numbers out of range are clamped, not discarded: 250 gives 100 and -3 gives 0, even with no
  // state text.
  EXPECT_EQ(app::streamCacheFrom("no", "250", std::nullopt).percent, 100);
  EXPECT_EQ(app::streamCacheFrom("no", "-3", std::nullopt).percent, 0);
}

}  // namespace
