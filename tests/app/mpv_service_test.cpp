// SPDX-License-Identifier: GPL-3.0-or-later
// The player service with the real bridge and real libmpv playing clips made
// with ffmpeg, the fake clock driving its 100 ms polling, and a scripted host on
// the GPU texture channel.
#include "services/mpv_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "history/settings_store.h"
#include "service_test_support.h"
#include "services/corvane.h"
#include "tracks/playback_options.h"

namespace {

namespace fs = std::filesystem;
namespace gt = channels::gpu_texture;
using app::MpvService;
using app::PlaybackOptions;
using app::SettingsStore;
using channels::Value;
using channels::ValueMap;
using service_test::makeClip;
using service_test::ScriptedPeer;
using service_test::testClip;
using service_test::TestMessenger;
using service_test::TestSink;
using service_test::waitReal;
using std::chrono::milliseconds;

class MpvServiceTest : public service_test::FakeSchedulerTest {
 protected:
  void TearDown() override {
    service.dispose();
    app::Corvane::setLibraryNameForTesting("libcorvane.so");
    FakeSchedulerTest::TearDown();
  }

  // A ready service whose core plays without an audio device.
  void initialize() {
    ASSERT_TRUE(finish(service.initialize()));
    ASSERT_GE(service_test::setBridgeProperty(service.handle(), "ao", "null"), 0);
  }

  // Loads `source` into a service that draws into `sink`, paused, and waits until
  // libmpv knows the video.
  void loadPaused(const std::string& source, int width = 320, int height = 240) {
    ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), width, height)));
    ASSERT_TRUE(finish(service.pause()));
    ASSERT_TRUE(finish(service.loadFile(source)));
    ASSERT_TRUE(waitReal(fake, [&] { return service.getProperty("video-params/w").has_value(); }))
        << "no video from " << source;
  }

  bool positionNear(double seconds) {
    std::optional<double> position = service.getPosition();
    return position && std::fabs(*position - seconds) < 0.02;
  }

  // Frame sinks outlive the service's disposal, which stops all drawing into them.
  TestSink sink;
  TestSink otherSink;
  TestMessenger messenger;
  ScriptedPeer gpuHost{messenger.peer(), gt::kChannel};
  MpvService service{&messenger.app()};
};

// ---------------------------------------------------------------------------
// Initialisation and polling

TEST_F(MpvServiceTest, InitializeTwiceMakesOneCoreAndOnePollingTimer) {
  EXPECT_FALSE(service.isReady());
  EXPECT_EQ(fake.activeTimers(), 0u);
  initialize();
  void* core = service.handle();
  EXPECT_TRUE(finish(service.initialize()));
  EXPECT_EQ(service.handle(), core);
  EXPECT_EQ(fake.activeTimers(), 1u);
  EXPECT_EQ(service.backend, app::RenderBackend::swRgba);
}

TEST_F(MpvServiceTest, AMissingBridgeIsPrintedAndLeavesTheServiceNotReady) {
  app::Corvane::setLibraryNameForTesting("libcorvane-missing.so");
  EXPECT_FALSE(finish(service.initialize()));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].rfind("Error initializing mpv: Failed to load libcorvane-missing.so: ", 0), 0u)
      << printed[0];
  EXPECT_EQ(service.handle(), nullptr);
  EXPECT_EQ(fake.activeTimers(), 0u);

  // Every operation sees "not ready" and touches neither the bridge nor the channel.
  EXPECT_FALSE(finish(service.play()));
  EXPECT_FALSE(finish(service.pause()));
  EXPECT_FALSE(finish(service.stop()));
  EXPECT_FALSE(finish(service.seek(1.0)));
  EXPECT_FALSE(finish(service.seekRelative(1.0)));
  EXPECT_FALSE(finish(service.setVolume(50)));
  EXPECT_FALSE(finish(service.loadFile("/tmp/clip.mp4")));
  EXPECT_EQ(service.getVolume(), std::nullopt);
  EXPECT_EQ(service.getDuration(), std::nullopt);
  EXPECT_EQ(service.getPosition(), std::nullopt);
  EXPECT_EQ(service.getProperty("path"), std::nullopt);
  EXPECT_EQ(service.getVideoAspect(), 16.0 / 9.0);
  EXPECT_FALSE(finish(service.attachRgbaTexture(1, 320, 240)));
  EXPECT_EQ(finish(service.attachGpuTexture(320, 240)), 0);
  service.renderCleanup();
  EXPECT_FALSE(finish(service.recreateDefaultCore()));
  EXPECT_TRUE(gpuHost.calls.empty());
  EXPECT_EQ(printed.size(), 2u);  // the recreate tried initialize again

  // The load is retried: once the bridge is found, the same service initialises.
  app::Corvane::setLibraryNameForTesting("libcorvane.so");
  initialize();
  EXPECT_TRUE(service.isReady());
}

TEST_F(MpvServiceTest, PositionIsPublishedEveryTickInWholeMillisecondsTruncated) {
  // One frame of this clip sits at exactly 12.3456 s.
  fs::path clip = makeClip("pos.mp4",
                           "-f lavfi -i testsrc=size=64x48:rate=1 -t 16 "
                           "-vf 'settb=1/10000,setpts=N*10000+3456*eq(N\\,12)' -fps_mode passthrough "
                           "-enc_time_base 1/10000 -video_track_timescale 10000 -pix_fmt yuv420p");
  initialize();
  std::vector<milliseconds> positions;
  auto subscription = service.positionStream().listen([&](const milliseconds& p) { positions.push_back(p); });

  fake.advance(milliseconds(100));
  EXPECT_TRUE(positions.empty());  // idle: no position, nothing published

  loadPaused(clip.string(), 64, 48);
  ASSERT_TRUE(finish(service.seek(12.3456)));
  ASSERT_TRUE(waitReal(fake, [&] { return service.getProperty("time-pos") == "12.345600"; }));
  positions.clear();
  fake.advance(milliseconds(300));
  EXPECT_EQ(positions,
            (std::vector<milliseconds>{milliseconds(12345), milliseconds(12345), milliseconds(12345)}));
  subscription->cancel();
}

TEST_F(MpvServiceTest, PauseIsPublishedOnTheFirstTickThenOnlyOnChangeAcrossCores) {
  initialize();
  std::vector<bool> paused;
  auto subscription = service.pauseStream().listen([&](const bool& p) { paused.push_back(p); });

  fake.advance(milliseconds(100));
  EXPECT_EQ(paused, std::vector<bool>{false});  // the first tick always publishes
  fake.advance(milliseconds(300));
  EXPECT_EQ(paused, std::vector<bool>{false});

  ASSERT_TRUE(finish(service.pause()));
  fake.advance(milliseconds(100));
  fake.advance(milliseconds(100));
  EXPECT_EQ(paused, (std::vector<bool>{false, true}));

  // A new core starts unpaused: that differs from the last value, so it is published.
  ASSERT_TRUE(finish(service.recreateDefaultCore()));
  fake.advance(milliseconds(100));
  EXPECT_EQ(paused, (std::vector<bool>{false, true, false}));

  // The last value survives the next core too: an unpaused core publishes nothing.
  ASSERT_TRUE(finish(service.recreateDefaultCore()));
  fake.advance(milliseconds(200));
  EXPECT_EQ(paused, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(fake.activeTimers(), 1u);
  subscription->cancel();
}

TEST_F(MpvServiceTest, DisposeStopsPollingDestroysTheCoreAndClosesTheStreams) {
  initialize();
  ASSERT_EQ(fake.activeTimers(), 1u);
  service.dispose();
  EXPECT_EQ(fake.activeTimers(), 0u);
  EXPECT_EQ(service.handle(), nullptr);
  EXPECT_FALSE(service.isReady());
  EXPECT_TRUE(service.positionStream().isClosed());
  EXPECT_TRUE(service.pauseStream().isClosed());
  // A disposed service makes no core again.
  EXPECT_FALSE(finish(service.initialize()));
  EXPECT_EQ(fake.activeTimers(), 0u);
}

// ---------------------------------------------------------------------------
// Commands and property reads

TEST_F(MpvServiceTest, VolumeIsClampedAndRoundedHalfAwayFromZero) {
  initialize();
  struct Case {
    double volume;
    const char* expected;
  } cases[] = {{150.0, "100.000000"}, {-3.0, "0.000000"},   {42.5, "43.000000"},  {57.3, "57.000000"},
               {0.5, "1.000000"},     {99.49, "99.000000"}, {100.0, "100.000000"}};
  for (auto& c : cases) {
    EXPECT_TRUE(finish(service.setVolume(c.volume))) << c.volume;
    EXPECT_EQ(service.getProperty("volume"), c.expected) << c.volume;
  }
  EXPECT_EQ(service.getVolume(), 100.0);
  // Not a number: refused, the volume stays.
  EXPECT_FALSE(finish(service.setVolume(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(service.getVolume(), 100.0);
}

TEST_F(MpvServiceTest, SeekPlayPauseAndStopDriveTheCore) {
  initialize();
  loadPaused(testClip().string());
  EXPECT_EQ(service.getDuration(), 3.0);
  EXPECT_EQ(service.getProperty("pause"), "yes");

  ASSERT_TRUE(finish(service.seek(2.0)));
  EXPECT_TRUE(waitReal(fake, [&] { return positionNear(2.0); })) << service.getPosition().value_or(-1);
  // Relative seeks go to a key frame: back means before 2 s.
  ASSERT_TRUE(finish(service.seekRelative(-1.5)));
  EXPECT_TRUE(waitReal(fake, [&] { return service.getPosition() < 1.9; }))
      << service.getPosition().value_or(-1);
  // A non-finite time is never sent.
  EXPECT_FALSE(finish(service.seek(std::numeric_limits<double>::infinity())));
  EXPECT_FALSE(finish(service.seekRelative(std::numeric_limits<double>::quiet_NaN())));

  ASSERT_TRUE(finish(service.play()));
  EXPECT_EQ(service.getProperty("pause"), "no");
  EXPECT_TRUE(waitReal(fake, [&] { return sink.published() > 0; }));
  ASSERT_TRUE(finish(service.pause()));
  EXPECT_EQ(service.getProperty("pause"), "yes");

  ASSERT_TRUE(finish(service.stop()));
  EXPECT_TRUE(waitReal(fake, [&] { return !service.getProperty("path").has_value(); }));
  EXPECT_EQ(service.getPosition(), std::nullopt);
  EXPECT_EQ(service.getDuration(), std::nullopt);
}

TEST(MpvServiceFormat, SecondsAreWrittenShortestWithAFraction) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {95.0, "95.0"},
      {-10.0, "-10.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {12.3456, "12.3456"},
      {1.0 / 3, "0.3333333333333333"},
      {1e-7, "0.0000001"},
      {1e21, "1000000000000000000000.0"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(MpvService::formatSeconds(c.seconds), c.text);
    EXPECT_EQ(std::stod(MpvService::formatSeconds(c.seconds)), c.seconds) << c.text;
  }
}

// A user's locale with a decimal comma set in the process (as Qt's application
// object does): the numbers written for libmpv and the settings file, and those
// read back, keep their decimal point.
TEST(MpvServiceFormat, NumbersIgnoreADecimalCommaLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "no de_DE.UTF-8 locale (scripts/install-deps.sh)";
  char comma[16];
  std::snprintf(comma, sizeof comma, "%g", 1.5);
  EXPECT_STREQ(comma, "1,5") << "the locale does not write a decimal comma";

  EXPECT_EQ(MpvService::formatSeconds(12.5), "12.5");
  EXPECT_EQ(MpvService::formatSeconds(-0.25), "-0.25");
  EXPECT_EQ(PlaybackOptions::speedText(1.5), "1.5×");
  EXPECT_EQ(PlaybackOptions::speedText(0.25), "0.25×");
  const double aspect =
      MpvService::_aspectFromProperties([](const std::string& name) -> std::optional<std::string> {
        if (name == "video-params/aspect") return "2.350000";
        return std::nullopt;
      });
  EXPECT_DOUBLE_EQ(aspect, 2.35);

  const std::string folder = std::filesystem::temp_directory_path() / ("numbers_" + std::to_string(getpid()));
  {
    SettingsStore store(folder);
    store.setVolume(62.5);
  }
  std::ifstream file(folder + "/" + SettingsStore::kFileName);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("=62.5"), std::string::npos) << text;
  EXPECT_EQ(SettingsStore(folder).volume(), std::optional<double>(62.5));
  std::filesystem::remove_all(folder);
  std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(MpvServiceTest, AspectComesFromTheVideoWithItsFallbacks) {
  initialize();
  EXPECT_EQ(service.getVideoAspect(), 16.0 / 9.0);  // no video parameters yet

  loadPaused(makeClip("wide.mp4", "-f lavfi -i testsrc=size=240x100:rate=10 -t 1 -pix_fmt yuv420p"));
  EXPECT_DOUBLE_EQ(service.getVideoAspect(), 2.4);

  // 16 x 320 pixels, each half as wide as tall: the aspect property (0.025) is at
  // most 0.1, so the display size gives it; the storage size would give 0.05.
  ASSERT_TRUE(finish(service.loadFile(
      makeClip("tall.mp4", "-f lavfi -i testsrc=size=16x320:rate=10 -t 1 -vf setsar=1/2 -pix_fmt yuv420p"))));
  ASSERT_TRUE(waitReal(fake, [&] { return service.getProperty("video-params/dh") == "640"; }));
  EXPECT_DOUBLE_EQ(service.getVideoAspect(), 16.0 / 640.0);
}

TEST(MpvServiceAspect, FallbacksOverPropertyTexts) {
  using Props = std::map<std::string, std::string>;
  struct Case {
    Props props;
    double expected;
  } cases[] = {
      {{{"video-params/aspect", "2.35"}, {"video-params/dw", "4"}, {"video-params/dh", "3"}}, 2.35},
      {{{"video-params/aspect", "0.05"}, {"video-params/dw", "1920"}, {"video-params/dh", "800"}}, 2.4},
      {{{"video-params/aspect", "0.1"}, {"video-params/dw", "1920"}, {"video-params/dh", "800"}}, 2.4},
      {{{"video-params/aspect", "wide"}, {"video-params/w", "640"}, {"video-params/h", "480"}}, 640.0 / 480},
      {{{"video-params/dw", "1920"},
        {"video-params/dh", "0"},
        {"video-params/w", "640"},
        {"video-params/h", "480"}},
       640.0 / 480},
      {{{"video-params/dw", "1920"}, {"video-params/w", "720"}, {"video-params/h", "576"}}, 720.0 / 576},
      {{{"video-params/w", "720"}, {"video-params/h", "0"}}, 16.0 / 9.0},
      {{}, 16.0 / 9.0},
      // Drawn turned by a quarter, the picture stands the other way; by a half, as it is.
      {{{"video-params/aspect", "1.777778"}, {"video-params/rotate", "90"}}, 1 / 1.777778},
      {{{"video-params/aspect", "1.777778"}, {"video-params/rotate", "180"}}, 1.777778},
      {{{"video-params/dw", "640"}, {"video-params/dh", "360"}, {"video-params/rotate", "270"}}, 360.0 / 640},
      // After the filters (a turn, a new aspect) where they ran.
      {{{"video-out-params/aspect", "0.5625"}, {"video-params/aspect", "1.777778"}}, 0.5625},
      {{{"video-out-params/dw", "480"}, {"video-out-params/dh", "640"}, {"video-params/aspect", "1.3"}},
       0.75},
  };
  for (auto& c : cases) {
    double aspect =
        MpvService::_aspectFromProperties([&](const std::string& name) -> std::optional<std::string> {
          auto it = c.props.find(name);
          if (it == c.props.end()) return std::nullopt;
          return it->second;
        });
    EXPECT_DOUBLE_EQ(aspect, c.expected);
  }
}

// ---------------------------------------------------------------------------
// Sources

TEST(MpvServiceSource, NormalisationKeepsAddressesAndTheBytesOfPaths) {
  char buffer[4096];
  ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
  std::string cwd = buffer;
  struct Case {
    std::string source;
    std::optional<std::string> expected;
  } cases[] = {
      {"  HTTPS://Example.COM/Live Stream.m3u8 \t", "HTTPS://Example.COM/Live Stream.m3u8"},
      {"rtmp://h/app", "rtmp://h/app"},
      {"SRT://h:9000", "SRT://h:9000"},
      {"file:///tmp/a%20b.mp4", "file:///tmp/a%20b.mp4"},
      {"File:///tmp/x.mkv", "File:///tmp/x.mkv"},
      {"/abs/clip.mp4", "/abs/clip.mp4"},
      {"clips\\a.mp4", cwd + "/clips\\a.mp4"},
      {"\n./x/../y.mp4 ", cwd + "/./x/../y.mp4"},
      {"av://lavfi:testsrc", cwd + "/av://lavfi:testsrc"},
      {"ftp://h/x", cwd + "/ftp://h/x"},
      {"bad-\xff\xfe.mp4", cwd + "/bad-\xff\xfe.mp4"},
      {"   ", std::nullopt},
      {"", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(MpvService::_normalizeMpvSource(c.source), c.expected) << c.source;
}

// Every path and address reaches libmpv byte for byte: the table is played by
// real libmpv and read back. Names break naive quoting (quotes, backslashes,
// a backslash before a quote), split commands (";", line breaks), or would be
// expanded as properties ("${...}").
TEST_F(MpvServiceTest, HostileSourcesReachTheCoreByteForByte) {
  fs::path dir = service_test::mediaDir() / "hostile";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path clip = testClip();
  const std::string names[] = {
      "quote\"d.mp4",
      "back\\slash.mp4",
      "trailing-backslash\\",
      "esc\\\";set volume 7;\"x.mp4",
      "semi;set volume 7;x.mp4",
      "line\nbreak\r.mp4",
      "tab\tctrl\x01\x1f\x7f.mp4",
      "${path}${volume}.mp4",
      "$(id) ${=volume} ${?pause:x} $$.mp4",
      "%7%abcdefg.mp4",
      "'single' #hash `tick`.mp4",
      "bad-utf8-\xff\xfe.mp4",
      "\xc3\xbctf8 \xe2\x9c\x93.mp4",
      "rel\\dir\\clip.mp4",
  };
  for (const std::string& name : names) fs::create_symlink(clip, dir / name);

  initialize();
  ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 320, 240)));
  ASSERT_TRUE(finish(service.pause()));

  struct Case {
    std::string source;
    std::string entry;  // the playlist entry libmpv made
    std::string path;   // the "path" libmpv plays
  };
  std::vector<Case> cases;
  for (const std::string& name : names) {
    std::string path = (dir / name).string();
    cases.push_back({path, path, path});
  }
  // Relative, with backslashes kept; and white space around an absolute path.
  std::string relative = (dir / "rel\\dir\\clip.mp4").string();
  cases.push_back({"rel\\dir\\clip.mp4", relative, relative});
  std::string quoted = (dir / "quote\"d.mp4").string();
  cases.push_back({" \t" + quoted + "\n ", quoted, quoted});
  // A file:// address goes unchanged: libmpv itself turns it into the file it
  // names, percent escapes decoded (a local path would keep "file:" and "%3B").
  std::string semi = (dir / "semi;set volume 7;x.mp4").string();
  cases.push_back({"file://" + semi, semi, semi});
  cases.push_back({"FILE://" + dir.string() + "/semi%3Bset%20volume%207%3Bx.mp4", semi, semi});

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (const Case& c : cases) {
    ASSERT_TRUE(finish(service.loadFile(c.source))) << c.source;
    EXPECT_TRUE(waitReal(
        fake, [&] { return service.getProperty("path") == c.path; }, 5.0))
        << "sent " << c.source << ", libmpv plays " << service.getProperty("path").value_or("nothing");
    EXPECT_EQ(service.getProperty("playlist/0/filename"), c.entry);
  }
  ASSERT_EQ(chdir(cwd), 0);

  // Addresses that cannot open: the playlist entry libmpv made holds them unchanged.
  const std::string addresses[] = {
      "http://127.0.0.1:9/a\\\";set volume 7;\"b",
      "HTTP://127.0.0.1:9/${path}/${volume}\\",
      "rtsp://127.0.0.1:9/x\ny;set volume 7",
      "udp://127.0.0.1:9/%7%abcdefg",
  };
  for (const std::string& address : addresses) {
    ASSERT_TRUE(finish(service.loadFile("  " + address + " "))) << address;
    EXPECT_TRUE(waitReal(
        fake, [&] { return service.getProperty("playlist/0/filename") == address; }, 5.0))
        << "sent " << address << ", playlist holds "
        << service.getProperty("playlist/0/filename").value_or("nothing");
  }

  // No command hidden in a source ran.
  EXPECT_EQ(service.getProperty("volume"), "100.000000");
  EXPECT_EQ(service.getProperty("playlist-count"), "1");
  EXPECT_TRUE(service.isReady());
  fs::remove_all(dir);
}

TEST_F(MpvServiceTest, BlankOrImpossibleSourcesSendNothing) {
  initialize();
  for (const std::string& source : {std::string("   "), std::string(""), std::string("/tmp/a\0b", 8)})
    EXPECT_FALSE(finish(service.loadFile(source))) << source;
  EXPECT_EQ(service.getProperty("playlist-count"), "0");
}

// ---------------------------------------------------------------------------
// Render targets

TEST_F(MpvServiceTest, RgbaTargetGetsFramesWithAStrideOfFourBytesAPixel) {
  initialize();
  ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 1280, 720)));
  ASSERT_TRUE(finish(service.loadFile(testClip().string())));
  ASSERT_TRUE(finish(service.play()));
  ASSERT_TRUE(waitReal(fake, [&] { return sink.published() > 0; }));
  TestSink::Shape shape = sink.lastShape();
  EXPECT_EQ(shape.width, 1280);
  EXPECT_EQ(shape.height, 720);
  EXPECT_EQ(shape.stride, 5120);

  // A resize sets the new target and starts software rendering again.
  ASSERT_TRUE(finish(service.attachRgbaTexture(otherSink.pointer(), 320, 180)));
  ASSERT_TRUE(waitReal(fake, [&] { return otherSink.published() > 0; }));
  EXPECT_EQ(otherSink.lastShape().stride, 1280);

  // Something that is not a frame sink is refused by the bridge.
  int notASink = 0;
  EXPECT_FALSE(finish(service.attachRgbaTexture(reinterpret_cast<intptr_t>(&notASink), 320, 180)));
}

// The host asks for hardware decoding where its start-up probe found hardware
// OpenGL; on a machine without it libmpv falls back to software and plays.
TEST_F(MpvServiceTest, HardwareDecodingAskedForFallsBackAndPlays) {
  static int argc = 1;
  static char name[] = "mpv_service_test";
  static char* argv[] = {name, nullptr};
  std::optional<QCoreApplication> made;
  if (!QCoreApplication::instance()) made.emplace(argc, argv);
  QCoreApplication::instance()->setProperty("morvelo.hwdec", "auto-safe");
  initialize();
  QCoreApplication::instance()->setProperty("morvelo.hwdec", QVariant());
  EXPECT_EQ(service.getProperty("hwdec"), std::optional<std::string>("auto-safe"));
  ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 320, 240)));
  ASSERT_TRUE(finish(service.loadFile(testClip().string())));
  ASSERT_TRUE(finish(service.play()));
  ASSERT_TRUE(waitReal(fake, [&] { return sink.published() > 3 && service.getPosition().value_or(0) > 0.2; }))
      << "hwdec-current " << service.getProperty("hwdec-current").value_or("-");
}

class MpvServiceGpuTest : public MpvServiceTest {
 protected:
  void SetUp() override {
    MpvServiceTest::SetUp();
    initialize();
    int64_t next = 7;
    gpuHost.reply(gt::kCreate, [next](const channels::MethodCall& call,
                                      channels::MethodResponder& r) mutable {
      r.success(ValueMap{{"textureId", int64_t{next++}},
                         {"sharedHandle", std::to_string(call.arguments.find("sharedHandle")->asInt64())}});
    });
    gpuHost.reply(gt::kUpdate, [](const channels::MethodCall& call, channels::MethodResponder& r) {
      r.success(ValueMap{{"sharedHandle", std::to_string(call.arguments.find("sharedHandle")->asInt64())}});
    });
    gpuHost.succeed(gt::kDispose, true);
  }

  // Attaches and skips the test where this machine cannot share GPU surfaces.
  int64_t attachOrSkip(int width, int height) {
    int64_t id = finish(service.attachGpuTexture(width, height));
    if (id == 0 && gpuHost.calls.empty()) skipped = true;
    return id;
  }
  bool skipped = false;
};

TEST_F(MpvServiceGpuTest, FirstAttachCreatesLaterOnesUpdateTheSameId) {
  int64_t id = attachOrSkip(640, 360);
  if (skipped) GTEST_SKIP() << "no shared GPU surfaces here (corvane_init_render gave 0)";
  EXPECT_EQ(id, 7);
  EXPECT_EQ(service.gpuTextureId(), 7);
  auto creates = gpuHost.callsOf(gt::kCreate);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].arguments.find("width")->asInt64(), 640);
  EXPECT_EQ(creates[0].arguments.find("height")->asInt64(), 360);
  int64_t firstHandle = creates[0].arguments.find("sharedHandle")->asInt64();
  EXPECT_NE(firstHandle, 0);

  EXPECT_EQ(finish(service.attachGpuTexture(800, 450)), 7);
  auto updates = gpuHost.callsOf(gt::kUpdate);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].arguments.find("textureId")->asInt64(), 7);
  EXPECT_EQ(updates[0].arguments.find("width")->asInt64(), 800);
  EXPECT_NE(updates[0].arguments.find("sharedHandle")->asInt64(), firstHandle);  // a new surface
  EXPECT_EQ(gpuHost.callsOf(gt::kCreate).size(), 1u);

  // An update the host refuses falls back to a new texture; the old id is not disposed.
  gpuHost.fail(gt::kUpdate, gt::kTextureNotFound.code, gt::kTextureNotFound.message);
  EXPECT_EQ(finish(service.attachGpuTexture(320, 180)), 8);
  EXPECT_EQ(gpuHost.callsOf(gt::kCreate).size(), 2u);
  EXPECT_TRUE(gpuHost.callsOf(gt::kDispose).empty());

  // A refused create reaches the caller and keeps the id.
  gpuHost.fail(gt::kUpdate, "x", "y");
  gpuHost.fail(gt::kCreate, gt::kRegisterFailed.code, gt::kRegisterFailed.message);
  EXPECT_THROW(finish(service.attachGpuTexture(320, 180)), async::ChannelError);
  EXPECT_EQ(service.gpuTextureId(), 8);
  gpuHost.succeed(gt::kCreate, nullptr);
  EXPECT_THROW(finish(service.attachGpuTexture(320, 180)), app::StateError);
  EXPECT_EQ(service.gpuTextureId(), 8);
}

TEST_F(MpvServiceGpuTest, NoSharedSurfaceMeansNoChannelCall) {
  // Sizes the bridge refuses: corvane_init_render gives 0.
  EXPECT_EQ(finish(service.attachGpuTexture(0, 0)), 0);
  EXPECT_EQ(finish(service.attachGpuTexture(20000, 100)), 0);
  EXPECT_TRUE(gpuHost.calls.empty());
  EXPECT_EQ(service.gpuTextureId(), 0);
}

TEST_F(MpvServiceGpuTest, RgbaAfterGpuCleansUpAndDisposesTheTextureFirst) {
  attachOrSkip(640, 360);
  if (skipped) GTEST_SKIP() << "no shared GPU surfaces here";
  ASSERT_EQ(service.gpuTextureId(), 7);
  ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 320, 240)));
  auto disposes = gpuHost.callsOf(gt::kDispose);
  ASSERT_EQ(disposes.size(), 1u);
  EXPECT_EQ(disposes[0].arguments, Value(ValueMap{{"textureId", int32_t{7}}}));
  EXPECT_EQ(service.gpuTextureId(), 0);
  ASSERT_TRUE(finish(service.loadFile(testClip().string())));
  ASSERT_TRUE(finish(service.play()));
  EXPECT_TRUE(waitReal(fake, [&] { return sink.published() > 0; }));

  // A failed dispose is ignored the same way.
  attachOrSkip(640, 360);
  gpuHost.fail(gt::kDispose, "x", "y");
  EXPECT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 320, 240)));
  EXPECT_EQ(service.gpuTextureId(), 0);
}

TEST_F(MpvServiceGpuTest, RecreateDefaultCoreDisposesTheKeptTextureBeforeTheNewCore) {
  attachOrSkip(640, 360);
  if (skipped) GTEST_SKIP() << "no shared GPU surfaces here";
  service.backend = app::RenderBackend::gpuExternalTexture;
  gpuHost.fail(gt::kDispose, "x", "errors are ignored");
  ASSERT_TRUE(finish(service.recreateDefaultCore()));
  EXPECT_EQ(gpuHost.callsOf(gt::kDispose).size(), 1u);
  EXPECT_EQ(service.gpuTextureId(), 0);
  EXPECT_TRUE(service.isReady());
  EXPECT_EQ(service.backend, app::RenderBackend::gpuExternalTexture);  // not changed
  EXPECT_EQ(fake.activeTimers(), 1u);
}

TEST_F(MpvServiceGpuTest, DisposeDropsTheTextureWithoutWaiting) {
  attachOrSkip(640, 360);
  if (skipped) GTEST_SKIP() << "no shared GPU surfaces here";
  service.dispose();
  EXPECT_EQ(service.gpuTextureId(), 0);
  EXPECT_EQ(service.handle(), nullptr);
  EXPECT_TRUE(gpuHost.callsOf(gt::kDispose).empty());  // sent, not yet delivered
  fake.runPosted();
  ASSERT_EQ(gpuHost.callsOf(gt::kDispose).size(), 1u);
  EXPECT_EQ(gpuHost.callsOf(gt::kDispose)[0].arguments.find("textureId")->asInt64(), 7);
}

TEST_F(MpvServiceTest, SwitchToNativeWindowZeroKeepsTheCore) {
  initialize();
  void* core = service.handle();
  EXPECT_FALSE(finish(service.switchToNativeWindow(0)));
  EXPECT_EQ(service.handle(), core);
  EXPECT_TRUE(service.isReady());
  EXPECT_EQ(service.backend, app::RenderBackend::swRgba);
  EXPECT_EQ(fake.activeTimers(), 1u);
}

// A real X11 window for the windowed core (run the suite under xvfb-run).
class MpvServiceNativeWindowTest : public MpvServiceGpuTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
    if (!QGuiApplication::instance()) {
      static int argc = 1;
      static char name[] = "app_mpv_service_test";
      static char* argv[] = {name, nullptr};
      qputenv("QT_QPA_PLATFORM", "xcb");
      new QGuiApplication(argc, argv);
    }
    MpvServiceGpuTest::SetUp();
    window = std::make_unique<QWindow>();
    window->resize(320, 240);
    window->show();
    QCoreApplication::processEvents();
  }
  // The windowed core goes in the fixture's TearDown, before the window does.
  std::unique_ptr<QWindow> window;
};

TEST_F(MpvServiceNativeWindowTest, SwitchingKeepsTheGpuIdUntilTheNextDefaultCore) {
  int64_t id = attachOrSkip(640, 360);
  void* defaultCore = service.handle();
  ASSERT_TRUE(finish(service.switchToNativeWindow(static_cast<int64_t>(window->winId()))));
  EXPECT_NE(service.handle(), nullptr);
  EXPECT_NE(service.handle(), defaultCore);
  EXPECT_EQ(service.backend, app::RenderBackend::nativeWindow);
  EXPECT_EQ(service.gpuTextureId(), id);  // still registered
  EXPECT_EQ(fake.activeTimers(), 1u);
  ASSERT_GE(service_test::setBridgeProperty(service.handle(), "ao", "null"), 0);
  // One-pass drawing: Mesa's llvmpipe of newer releases (25.x) misrenders libmpv's
  // multi-pass GL renderer, and this test is about the switch, not the renderer.
  ASSERT_GE(service_test::setBridgeProperty(service.handle(), "gpu-dumb-mode", "yes"), 0);

  // The windowed core plays.
  ASSERT_TRUE(finish(service.loadFile(testClip().string())));
  ASSERT_TRUE(finish(service.play()));
  EXPECT_TRUE(waitReal(fake, [&] { return service.getPosition() > 0.3; }));
  std::vector<milliseconds> positions;
  auto subscription = service.positionStream().listen([&](const milliseconds& p) { positions.push_back(p); });
  fake.advance(milliseconds(100));
  EXPECT_EQ(positions.size(), 1u);
  subscription->cancel();

  // The next default core drops the kept texture first; the backend stays.
  ASSERT_TRUE(finish(service.recreateDefaultCore()));
  EXPECT_EQ(gpuHost.callsOf(gt::kDispose).size(), id ? 1u : 0u);
  EXPECT_EQ(service.gpuTextureId(), 0);
  EXPECT_EQ(service.backend, app::RenderBackend::nativeWindow);
  EXPECT_TRUE(service.isReady());
}

TEST_F(MpvServiceTest, RecreateDefaultCoreWithTheBridgeGoneGivesFalse) {
  initialize();
  app::Corvane::setLibraryNameForTesting("libcorvane-missing.so");
  EXPECT_FALSE(finish(service.recreateDefaultCore()));
  EXPECT_FALSE(service.isReady());
  EXPECT_EQ(service.handle(), nullptr);
  EXPECT_EQ(fake.activeTimers(), 0u);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back().rfind("Error initializing mpv: ", 0), 0u);
}

}  // namespace

// ---------------------------------------------------------------------------
// File events and per-file options

namespace file_events {

struct Recorder {
  std::vector<app::FileEvent> events;
  async::SubscriptionHandle subscription;
  explicit Recorder(MpvService& service)
      : subscription(
            service.fileEventStream().listen([this](const app::FileEvent& e) { events.push_back(e); })) {}
  int count(app::FileEventKind kind) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const app::FileEvent& e) { return e.kind == kind; }));
  }
};

}  // namespace file_events

// Loaded, failed and end-of-file each come once per file; a load that a newer
// one replaces, or Stop, is not a failure.
TEST_F(MpvServiceTest, FileEventsTellLoadedFailedAndTheEnd) {
  using FileEvent = app::FileEventKind;
  initialize();
  ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 320, 240)));
  file_events::Recorder recorder(service);
  std::string missing = (service_test::mediaDir() / "no-such-clip.mp4").string();

  ASSERT_TRUE(finish(service.loadFile(missing)));
  ASSERT_TRUE(waitReal(fake, [&] {
    fake.advance(milliseconds(100));
    return recorder.count(FileEvent::failed) == 1;
  }));
  EXPECT_EQ(recorder.count(FileEvent::loaded), 0);

  // The clip plays to its end and stays there, paused, still loaded.
  ASSERT_TRUE(finish(service.loadFile(testClip().string())));
  ASSERT_TRUE(finish(service.play()));
  ASSERT_TRUE(waitReal(fake, [&] {
    fake.advance(milliseconds(100));
    return recorder.count(FileEvent::endReached) == 1;
  }));
  EXPECT_EQ(recorder.count(FileEvent::loaded), 1);
  EXPECT_EQ(recorder.events.front().load, 1u);  // the failed one names the first load
  EXPECT_EQ(recorder.events.back().load, 2u);   // the end names the second
  EXPECT_EQ(service.lastLoad(), 2u);
  EXPECT_TRUE(service.isAtEnd());
  EXPECT_EQ(service.getProperty("pause"), "yes");
  EXPECT_TRUE(service.getProperty("path").has_value());

  // A missing file replaced at once by a good one, then Stop while one opens.
  recorder.events.clear();
  ASSERT_TRUE(finish(service.loadFile(missing)));
  ASSERT_TRUE(finish(service.loadFile(testClip().string())));
  ASSERT_TRUE(waitReal(fake, [&] {
    fake.advance(milliseconds(100));
    return recorder.count(FileEvent::loaded) == 1;
  }));
  ASSERT_TRUE(finish(service.loadFile(testClip().string())));
  ASSERT_TRUE(finish(service.stop()));
  for (int i = 0; i < 10; ++i) {
    fake.advance(milliseconds(100));
    waitReal(
        fake, [] { return false; }, 0.05);
  }
  EXPECT_EQ(recorder.count(FileEvent::failed), 0);
}

TEST_F(MpvServiceTest, PerFileOptionsStartWhereAskedAndPausedAsAsked) {
  initialize();
  ASSERT_TRUE(finish(service.attachRgbaTexture(sink.pointer(), 320, 240)));
  ASSERT_TRUE(finish(service.play()));
  ASSERT_TRUE(finish(service.loadFile(testClip().string(), app::LoadOptions{2.0, true})));
  ASSERT_TRUE(waitReal(fake, [&] { return service.getPosition().has_value(); }));
  EXPECT_NEAR(*service.getPosition(), 2.0, 0.05);
  EXPECT_EQ(service.getProperty("pause"), "yes");
}

// What the core is given besides the source: start (never before 0, left out
// when not finite), then pause, then the network timeout.
TEST(MpvServiceLoadOptions, PerFileOptionsAreStartThenPause) {
  using Options = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    app::LoadOptions options;
    Options perFile;
  };
  const Case cases[] = {
      {{}, {}},
      {{12.5, std::nullopt}, {{"start", "12.5"}}},
      {{0.0, false}, {{"start", "0.0"}, {"pause", "no"}}},
      {{std::nullopt, true}, {{"pause", "yes"}}},
      {{-3.0, true}, {{"start", "0.0"}, {"pause", "yes"}}},
      {{std::numeric_limits<double>::quiet_NaN(), std::nullopt}, {}},
      {{std::numeric_limits<double>::infinity(), false}, {{"pause", "no"}}},
      // A network source's timeout comes last; one that is no time is left out.
      {{5.0, false, 15.0}, {{"start", "5.0"}, {"pause", "no"}, {"network-timeout", "15.0"}}},
      {{std::nullopt, std::nullopt, 0.0}, {}},
      {{std::nullopt, std::nullopt, std::numeric_limits<double>::quiet_NaN()}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MpvService::_perFileOptions(c.options), c.perFile);
}

// A core made and loaded before the screen exists: its events wait for the
// first initialize(), and those of its load for the open that takes it over,
// however long the screen takes to get there (heard before, they would reach
// no open that expects them); the screen's open of the same item takes the load
// over (playing, or paused when asked), and any other open replaces it.
TEST_F(MpvServiceTest, AnEarlyLoadIsTakenOverByTheSameOpenAndReplacedByAnyOther) {
  using FileEvent = app::FileEventKind;
  const std::string clip = testClip().string();
  const std::string other =
      makeClip("early-other.mp4", "-f lavfi -i testsrc=size=160x120:rate=30 -t 3 -pix_fmt yuv420p");
  struct Case {
    const char* name;
    std::optional<double> earlyStart;  // the remembered point the start found
    std::string source;
    app::LoadOptions options;
    uint64_t lastLoad;  // 1: taken over, 2: loaded again
    const char* pause;  // as the open asked
  } cases[] = {
      {"the same item", std::nullopt, clip, {}, 1, "no"},
      {"the same item, asked to stay paused", std::nullopt, clip, {std::nullopt, true}, 1, "yes"},
      {"the same item from the same remembered point", 1.5, clip, {1.5, std::nullopt}, 1, "no"},
      {"the same item from another point", std::nullopt, clip, {1.5, std::nullopt}, 2, "no"},
      {"another item", std::nullopt, other, {}, 2, "no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpvService early(&messenger.app());
    ASSERT_TRUE(early.createEarly(0));
    ASSERT_GE(service_test::setBridgeProperty(early.handle(), "ao", "null"), 0);
    ASSERT_TRUE(finish(early.attachRgbaTexture(sink.pointer(), 320, 240)));
    ASSERT_TRUE(early.loadEarly(clip, c.earlyStart));
    EXPECT_TRUE(early.hasEarlyLoad());
    EXPECT_EQ(early.earlyStartOf(clip), std::optional<std::optional<double>>(c.earlyStart));
    EXPECT_EQ(early.earlyStartOf(other), std::nullopt) << "no early load of another item";
    EXPECT_EQ(fake.activeTimers(), 0u) << "polled before the screen took the core";
    ASSERT_TRUE(waitReal(fake, [&] { return early.getProperty("video-params/w").has_value(); }));
    EXPECT_EQ(early.getProperty("pause"), "yes") << "heard before the screen decided";
    file_events::Recorder recorder(early);
    ASSERT_TRUE(finish(early.initialize()));
    EXPECT_EQ(fake.activeTimers(), 1u);
    // A slow screen: the core is polled a few times before the open comes.
    ASSERT_TRUE(waitReal(fake, [&] { return early.getProperty("time-pos").has_value(); }));
    for (int poll = 0; poll < 3; ++poll) {
      fake.advance(milliseconds(100));
      fake.runPosted();
    }
    EXPECT_TRUE(recorder.events.empty()) << "told before any open had the load";
    ASSERT_TRUE(finish(early.loadFile(c.source, c.options)));
    EXPECT_FALSE(early.hasEarlyLoad());
    EXPECT_EQ(early.lastLoad(), c.lastLoad);
    EXPECT_EQ(early.lastLoadTookOver(), c.lastLoad == 1);
    ASSERT_TRUE(waitReal(fake, [&] {
      fake.advance(milliseconds(100));
      // The replaced early load may still tell its own loaded event first.
      const bool loaded = std::any_of(
          recorder.events.begin(), recorder.events.end(),
          [&](const app::FileEvent& e) { return e.kind == FileEvent::loaded && e.load == c.lastLoad; });
      return loaded && early.getPosition().has_value() &&
             fs::path(early.getProperty("path").value_or("")).filename() == fs::path(c.source).filename();
    }));
    // One loaded event, about the load the open has: the early one's when taken over.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                            [&](const app::FileEvent& e) {
                              return e.kind == FileEvent::loaded && e.load == c.lastLoad;
                            }),
              1);
    EXPECT_EQ(recorder.events.back().load, c.lastLoad);
    EXPECT_EQ(early.getProperty("pause"), c.pause);
    if (c.options.start) EXPECT_NEAR(*early.getPosition(), *c.options.start, 0.1);
    early.dispose();
  }
}
