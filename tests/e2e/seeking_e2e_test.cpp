// SPDX-License-Identifier: GPL-3.0-or-later
// Seeking on the real player with the native video host (the backend the player
// picks here): the picture follows a drag of the seek slider, a burst of Right
// presses adds up while playing, the frame keys step one frame, and an A-B loop
// repeats. The clips say
// where they are by their colour, so the picture itself is the witness. Driven
// with xdotool under Xvfb and openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

// Ten 30 s segments of these colours, a keyframe every second: 300 s.
const std::vector<Rgb> kSegments = {
    {200, 40, 40},  {40, 200, 40},  {40, 40, 200},  {200, 200, 40},  {40, 200, 200},
    {200, 40, 200}, {230, 130, 30}, {120, 60, 200}, {240, 240, 240}, {90, 90, 90},
};

std::string Hex(Rgb c) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string MakeClip(const std::string& name, const std::vector<std::string>& ffmpegArgs) {
  const std::string dir = MediaDir() + "/seeking";
  const std::string clip = dir + "/" + name;
  if (access(clip.c_str(), R_OK) == 0) return clip;
  Run({"mkdir", "-p", dir});
  const std::string partial = dir + "/partial-" + std::to_string(getpid()) + "-" + name;
  std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-nostdin", "-y"};
  argv.insert(argv.end(), ffmpegArgs.begin(), ffmpegArgs.end());
  argv.insert(argv.end(),
              {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p", partial});
  EXPECT_EQ(Run(argv, nullptr, 180000), 0);
  Run({"mv", partial, clip});
  return clip;
}

std::string SegmentsClip() {
  std::vector<std::string> args;
  std::string graph;
  for (std::size_t i = 0; i < kSegments.size(); ++i) {
    args.insert(args.end(), {"-f", "lavfi", "-i", "color=c=" + Hex(kSegments[i]) + ":s=480x270:r=25:d=30"});
    graph += "[" + std::to_string(i) + ":v]";
  }
  graph += "concat=n=" + std::to_string(kSegments.size()) + ":v=1:a=0";
  args.insert(args.end(), {"-filter_complex", graph});
  return MakeClip("segments.mp4", args);
}

// Every frame its own grey, 8 luma levels apart, 28 frames a cycle: 10 s at 25 fps.
constexpr double kGreyStep = 8 * 255.0 / 219;  // one frame, on screen
std::string FramesClip() {
  return MakeClip("frames.mp4", {"-f", "lavfi", "-i",
                                 "nullsrc=s=320x180:r=25:d=10,geq=lum='16+mod(N*8,224)':cb=128:cr=128"});
}

// The segment the picture shows, or -1.
int SegmentShown(const Player& p, const Shot& shot) {
  const Rect box = p.videoBox();
  const Rgb c = shot.mean(Rect{box.x + box.w / 2 - 40, box.y + box.h / 2 - 40, 80, 80});
  for (std::size_t i = 0; i < kSegments.size(); ++i)
    if (std::abs(c.r - kSegments[i].r) < 28 && std::abs(c.g - kSegments[i].g) < 28 &&
        std::abs(c.b - kSegments[i].b) < 28)
      return static_cast<int>(i);
  return -1;
}

class Seeking : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
  }
};

TEST_F(Seeking, DragShowsPicturesOnTheWayAndKeyBurstsAddUpOnTheNativeHost) {
  Player p("seeking", {}, {SegmentsClip()});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 15000)) << "no native video host";
  ASSERT_TRUE(WaitUntil([&] { return SegmentShown(p, Grab()) == 0; }, 15000))
      << "no picture; see " << Grab().save("seeking_start");

  const Rect client = p.client();
  const int lineY = p.barTop() + 13;
  auto trackX = [&](double share) { return client.x + 10 + static_cast<int>(share * (client.w - 20)); };

  // Drag from 10 % to 60 % in small steps, looking at the picture on the way.
  MoveTo(trackX(0.1), lineY);
  e2e::Run({"xdotool", "mousedown", "1"});
  std::set<int> seen;
  for (int step = 1; step <= 25; ++step) {
    MoveTo(trackX(0.1 + 0.5 * step / 25.0), lineY);
    Sleep(120);
    const int shown = SegmentShown(p, Grab());
    if (shown > 0 && shown < 6) seen.insert(shown);
  }
  Sleep(300);
  e2e::Run({"xdotool", "mouseup", "1"});
  EXPECT_GE(seen.size(), 3u) << "the picture stayed during the drag; see " << Grab().save("seeking_drag");
  // The release is exact: 60 % is 180 s, the first frame of the seventh segment.
  EXPECT_TRUE(WaitUntil([&] { return SegmentShown(p, Grab()) == 6; }, 8000))
      << "see " << Grab().save("seeking_release");
  std::optional<double> released = p.seekShare(Grab());
  ASSERT_TRUE(released.has_value());
  EXPECT_NEAR(*released, 0.6, 0.01);

  // Ten Right presses within a second, while playing: 100 s on from where they began.
  MoveTo(client.x + client.w / 2, client.y + 100);
  Sleep(600);
  const std::optional<double> before = p.seekShare(Grab());
  ASSERT_TRUE(before.has_value());
  e2e::Run({"xdotool", "key", "--delay", "60", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
            "Right", "Right", "Right"});
  ASSERT_TRUE(WaitUntil([&] { return SegmentShown(p, Grab()) >= 9; }, 8000))
      << "see " << Grab().save("seeking_burst");
  Sleep(800);
  const std::optional<double> after = p.seekShare(Grab());
  ASSERT_TRUE(after.has_value());
  // 100 s is a third of the clip; playing on for the burst and the wait adds a few seconds.
  EXPECT_NEAR((*after - *before) * 300, 100 + 2, 4) << "see " << Grab().save("seeking_burst_end");

  EXPECT_TRUE(p.qmlWarnings().empty());
  EXPECT_EQ(p.close(true), 0);
  EXPECT_FALSE(p.crashReportExists());
}

TEST_F(Seeking, FrameKeysStepOneFrameOnTheNativeHost) {
  Player p("frames", {}, {FramesClip()});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 15000)) << "no native video host";
  ASSERT_TRUE(p.videoMoves()) << "see " << Grab().save("frames_start");
  const Rect box = p.videoBox();
  const Rect centre{box.x + box.w / 2 - 30, box.y + box.h / 2 - 30, 60, 60};
  auto grey = [&] { return Grab().mean(centre).r; };
  // Waits for the picture to settle after a key and returns its grey.
  auto settled = [&] {
    int last = -1000, now = grey();
    WaitUntil(
        [&] {
          Sleep(250);
          last = now;
          now = grey();
          return now == last;
        },
        8000);
    return now;
  };

  Key("period");  // pauses, then one frame on
  const int first = settled();
  Key("period");
  const int second = settled();
  Key("period");
  const int third = settled();
  Key("comma");
  const int back = settled();
  // Each step is one frame on, and back returns to the frame before.
  auto frames = [](int from, int to) {
    double d = to - from;
    if (d < -kGreyStep) d += 28 * kGreyStep;
    return static_cast<int>(std::lround(d / kGreyStep));
  };
  EXPECT_EQ(frames(first, second), 1) << first << " -> " << second;
  EXPECT_EQ(frames(second, third), 1) << second << " -> " << third;
  EXPECT_NEAR(back, second, 3) << "one frame back; see " << Grab().save("frames_back");
  // Paused: the picture stays.
  Sleep(600);
  EXPECT_NEAR(grey(), back, 3);

  EXPECT_TRUE(p.qmlWarnings().empty());
  EXPECT_EQ(p.close(true), 0);
  EXPECT_FALSE(p.crashReportExists());
}

// A-B loop across the first two segments' border: the picture turns from the
// second segment's colour back to the first's at each pass, on the native host
// and still after a switch to the software backend.
TEST_F(Seeking, AbLoopRepeatsAcrossABackendSwitch) {
  Player p("abloop", {}, {SegmentsClip()});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 15000)) << "no native video host";
  ASSERT_TRUE(WaitUntil([&] { return SegmentShown(p, Grab()) == 0; }, 15000))
      << "no picture; see " << Grab().save("abloop_start");
  // A click on the bar seeks there exactly: 27.5 s.
  const Rect client = p.client();
  Click(client.x + 10 + static_cast<int>(27.5 / 300 * (client.w - 20)), p.barTop() + 13);
  MoveTo(client.x + client.w / 2, client.y + 100);
  Sleep(300);
  Key("b");
  ASSERT_TRUE(WaitUntil([&] { return SegmentShown(p, Grab()) == 1; }, 8000))
      << "see " << Grab().save("abloop_a");
  Sleep(1500);
  Key("b");
  auto passes = [&](const char* where) {
    int wraps = 0, last = -1;
    for (int i = 0; i < 60 && wraps < 3; ++i) {
      Sleep(200);
      const int now = SegmentShown(p, Grab());
      EXPECT_LT(now, 2) << where << "; past B: see " << Grab().save("abloop_past");
      if (last == 1 && now == 0) ++wraps;
      if (now >= 0) last = now;
    }
    EXPECT_GE(wraps, 3) << where << "; see " << Grab().save("abloop_passes");
  };
  passes("native");
  ASSERT_TRUE(SelectBackend(p, 0));
  passes("after the switch to SW RGBA");

  EXPECT_TRUE(p.qmlWarnings().empty());
  EXPECT_EQ(p.close(true), 0);
  EXPECT_FALSE(p.crashReportExists());
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
