// SPDX-License-Identifier: GPL-3.0-or-later
// Network sources through the service and a real core, against servers of the
// test's own on 127.0.0.1: the timeout of a load, the causes of failures as the
// core reports them, and a connection lost mid-play told apart from an end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "playback/load_failure.h"
#include "service_test_support.h"
#include "services/mpv_service.h"
#include "stream_server.h"

namespace {

using app::FileEventKind;
using app::MpvService;
using service_test::makeClip;
using std::chrono::milliseconds;
using test_server::StreamServer;

class NetworkSourceTest : public service_test::FakeSchedulerTest {
 protected:
  void SetUp() override {
    FakeSchedulerTest::SetUp();
    subscription = service.fileEventStream().listen([this](const app::FileEvent& e) { events.push_back(e); });
    ASSERT_TRUE(finish(service.initialize()));
    ASSERT_GE(service_test::setBridgeProperty(service.handle(), "ao", "null"), 0);
    ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 320, 240)));
  }
  void TearDown() override {
    service.dispose();
    FakeSchedulerTest::TearDown();
  }

  // Polls (100 ms of the fake clock a turn) until the load ends, fails or is
  // lost; none after `seconds` of real time.
  std::optional<app::FileEvent> nextEvent(double seconds) {
    const size_t seen = events.size();
    auto final = [](const app::FileEvent& e) {
      return e.kind != FileEventKind::loaded && e.kind != FileEventKind::faltering;
    };
    auto found = [&] {
      for (size_t i = seen; i < events.size(); ++i)
        if (final(events[i])) return true;
      return false;
    };
    service_test::waitReal(
        fake,
        [&] {
          fake.advance(milliseconds(100));
          return found();
        },
        seconds);
    for (size_t i = seen; i < events.size(); ++i)
      if (final(events[i])) return events[i];
    return std::nullopt;
  }

  service_test::TestSink sink;
  MpvService service;
  std::vector<app::FileEvent> events;
  async::SubscriptionHandle subscription;
};

// A 20 s clip, small enough to be served slowly.
std::string streamClip() {
  return makeClip("stream20.mp4",
                  "-f lavfi -i testsrc=size=320x180:rate=25 -t 20 -pix_fmt yuv420p -c:v libx264 -preset "
                  "ultrafast -g 25 -movflags +faststart")
      .string();
}

TEST_F(NetworkSourceTest, AServerThatNeverAnswersTimesOutWithThatCause) {
  StreamServer silent(STREAM_SERVER_SCRIPT, "hang");
  ASSERT_TRUE(silent.running());
  app::LoadOptions options;
  options.networkTimeout = 2;
  ASSERT_TRUE(finish(service.loadFile(silent.url("/x.mp4"), options)));
  std::optional<app::FileEvent> event = nextEvent(30);
  ASSERT_TRUE(event) << "no end of the load";
  EXPECT_EQ(event->kind, FileEventKind::failed);
  EXPECT_TRUE(event->report.network);
  EXPECT_GE(event->report.secondsOpen, 1.5);
  EXPECT_EQ(app::failureCause(event->report), "connection timed out");
}

TEST_F(NetworkSourceTest, OnlyNetworkSourcesGetTheTimeout) {
  StreamServer server(STREAM_SERVER_SCRIPT, "file", {streamClip()});
  ASSERT_TRUE(server.running());
  const std::optional<std::string> before = service.getProperty("network-timeout");
  ASSERT_TRUE(before);
  struct Case {
    std::string source;
    std::optional<double> timeout;
  };
  const Case cases[] = {{server.url("/clip.mp4"), MpvService::kNetworkTimeout}, {streamClip(), std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_TRUE(finish(service.loadFile(c.source)));
    ASSERT_TRUE(service_test::waitReal(fake, [&] {
      fake.advance(milliseconds(100));
      // The file before may still be the one loaded: its options are not this one's.
      return std::filesystem::path(service.getProperty("path").value_or("")).filename() ==
                 std::filesystem::path(c.source).filename() &&
             service.getProperty("video-params/w").has_value();
    }));
    const double timeout = std::stod(service.getProperty("network-timeout").value_or("-1"));
    EXPECT_DOUBLE_EQ(timeout, c.timeout.value_or(std::stod(*before)));
  }
}

TEST_F(NetworkSourceTest, FailuresCarryWhatTheCoreSaidAboutThem) {
  StreamServer missing(STREAM_SERVER_SCRIPT, "status:404");
  ASSERT_TRUE(missing.running());
  struct Case {
    std::string url;
    std::string cause;
  };
  const Case cases[] = {{missing.url("/x.mp4"), "HTTP 404 Not Found"},
                        {"http://127.0.0.1:9/x.mp4", "connection refused"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ASSERT_TRUE(finish(service.loadFile(c.url)));
    std::optional<app::FileEvent> event = nextEvent(20);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, FileEventKind::failed);
    std::string log;
    for (const std::string& line : event->report.log) log += line + "\n";
    EXPECT_EQ(app::failureCause(event->report), c.cause) << log;
  }
}

// Served slowly and killed part way, the clip plays what reached the cache and
// stops there: a loss at that point, not an end; served whole, it ends.
TEST_F(NetworkSourceTest, AConnectionLostMidPlayIsNoEnd) {
  const std::string clip = streamClip();
  const auto size = std::filesystem::file_size(clip);
  for (bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "served whole");
    // The whole clip in about 8 s when served slowly, at once otherwise.
    std::vector<std::string> extra{clip};
    if (killed) extra.insert(extra.end(), {"--rate", std::to_string(size / 8)});
    StreamServer server(STREAM_SERVER_SCRIPT, "file", extra);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(finish(service.loadFile(server.url("/clip.mp4"))));
    ASSERT_TRUE(finish(service.play()));
    ASSERT_TRUE(service_test::waitReal(fake, [&] {
      fake.advance(milliseconds(100));
      return service.getPosition().value_or(0) > 0.5;
    }));
    if (killed) server.kill();
    const size_t before = events.size();
    std::optional<app::FileEvent> event = nextEvent(60);
    ASSERT_TRUE(event);
    // While the cache still plays, the trouble is told once.
    const auto faltering =
        std::count_if(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(),
                      [](const app::FileEvent& e) { return e.kind == FileEventKind::faltering; });
    if (!killed) {
      EXPECT_EQ(event->kind, FileEventKind::endReached);
      EXPECT_EQ(faltering, 0);
      continue;
    }
    EXPECT_EQ(faltering, 1);
    ASSERT_EQ(event->kind, FileEventKind::lost);
    ASSERT_TRUE(event->report.position);
    EXPECT_GT(*event->report.position, 0.5);
    EXPECT_LT(*event->report.position, 18);
    EXPECT_NEAR(event->report.duration.value_or(0), 20, 0.5);
  }
}

}  // namespace
