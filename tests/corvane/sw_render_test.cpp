// SPDX-License-Identifier: GPL-3.0-or-later
// The software render path: frames drawn by libmpv land in the RGBA texture
// plug-in's sink, at the target's size, opaque, and a new target takes over.
#include <mpv/client.h>

#include <cstdlib>

#include "corvane_test_support.h"

using namespace corvane_test;

namespace {

constexpr const char* kRed = "av://lavfi:color=c=red:size=320x240:rate=30";
// Blue above, red below: shows the rows are not upside down.
constexpr const char* kBlueOverRed =
    "av://lavfi:color=c=red:size=320x240:rate=30,drawbox=x=0:y=0:w=320:h=120:color=blue:t=fill";

bool waitForFrames(TestSink& sink, uint64_t more, void* core, double seconds = 10.0) {
  uint64_t target = sink.published() + more;
  return waitUntil([&] { return sink.published() >= target; }, seconds, core);
}

}  // namespace

TEST(SwRender, SolidColourSourceLandsInTheSinkAsRgb) {
  TestSink sink;  // outlives the core, which draws into it
  TestCore core;
  ASSERT_EQ(corvane_set_sw_render_target(core.get(), sink.pointer(), 320, 240, 320 * 4), 0);
  ASSERT_EQ(corvane_init_sw_render(core.get()), 0);
  ASSERT_GE(core.load(kBlueOverRed), 0);
  ASSERT_TRUE(waitUntil([&] { return property(core.get(), "video-params/w") == "320"; }, 10, core.get()));
  ASSERT_TRUE(waitForFrames(sink, 3, core.get()));
  TestSink::Frame f = sink.front();
  ASSERT_EQ(f.width, 320);
  ASSERT_EQ(f.height, 240);
  ASSERT_EQ(f.stride, 1280);
  Rgb top = sink.pixelAt(f, 160, 30), bottom = sink.pixelAt(f, 160, 210);
  EXPECT_TRUE(near(top, {0, 0, 255})) << describe(top);
  EXPECT_TRUE(near(bottom, {255, 0, 0})) << describe(bottom);
  EXPECT_FALSE(sink.misuse());
}

// A sink that asks for B, G, R, X (a CPU painter's 32-bit RGB) gets it; a
// version 1 sink, which has no pixel order, gets R, G, B, X; an order the
// contract does not name is refused.
TEST(SwRender, TheSinksPixelOrderIsWritten) {
  struct Case {
    uint32_t version, order;
    int32_t want;
    Rgb topBytes;  // bytes 0, 1, 2 of a pixel in the blue top half
  };
  const Case cases[] = {
      {2, VEXTRO_RGBA_PIXEL_ORDER_BGRX, 0, {255, 0, 0}},
      {2, VEXTRO_RGBA_PIXEL_ORDER_RGBX, 0, {0, 0, 255}},
      {1, 0x77, 0, {0, 0, 255}},
      {2, 7, CORVANE_EBADSINK, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " order " << c.order);
    TestSink sink;  // outlives the core, which draws into it
    TestCore core;
    sink.sink()->version = c.version;
    sink.sink()->pixel_order = c.order;
    ASSERT_EQ(corvane_set_sw_render_target(core.get(), sink.pointer(), 320, 240, 320 * 4), c.want);
    if (c.want != 0) continue;
    ASSERT_EQ(corvane_init_sw_render(core.get()), 0);
    ASSERT_GE(core.load(kBlueOverRed), 0);
    ASSERT_TRUE(waitForFrames(sink, 3, core.get()));
    TestSink::Frame f = sink.front();
    Rgb top = sink.pixelAt(f, 160, 30);
    EXPECT_TRUE(near(top, c.topBytes)) << describe(top);
  }
}

TEST(SwRender, TargetSizeAndStrideAreHonouredAndANewTargetTakesOver) {
  TestSink first, second;  // outlive the core
  TestCore core;
  ASSERT_EQ(corvane_set_sw_render_target(core.get(), first.pointer(), 1280, 720, 5120), 0);
  ASSERT_EQ(corvane_init_sw_render(core.get()), 0);
  ASSERT_GE(core.load(kRed), 0);
  ASSERT_TRUE(waitForFrames(first, 2, core.get()));
  TestSink::Frame f = first.front();
  EXPECT_EQ(f.width, 1280);
  EXPECT_EQ(f.height, 720);
  EXPECT_EQ(f.stride, 5120);
  // 4:3 video in 16:9: black bars left and right, red in the middle.
  EXPECT_TRUE(near(first.pixelAt(f, 640, 360), {255, 0, 0})) << describe(first.pixelAt(f, 640, 360));
  EXPECT_TRUE(near(first.pixelAt(f, 10, 360), {0, 0, 0})) << describe(first.pixelAt(f, 10, 360));

  // A resize into another sink: once the call returns the old sink is left alone.
  ASSERT_EQ(corvane_set_sw_render_target(core.get(), second.pointer(), 200, 150, 200 * 4 + 64), 0);
  uint64_t firstCount = first.published();
  ASSERT_EQ(corvane_init_sw_render(core.get()), 0);  // as the player does on every resize
  ASSERT_TRUE(waitForFrames(second, 2, core.get()));
  EXPECT_EQ(first.published(), firstCount);
  f = second.front();
  EXPECT_EQ(f.width, 200);
  EXPECT_EQ(f.height, 150);
  EXPECT_EQ(f.stride, 864);
  EXPECT_TRUE(near(second.pixelAt(f, 100, 75), {255, 0, 0}));

  // Same sink, new size, while paused: the redraw shows it without a new frame.
  ASSERT_GE(corvane_set_property_string(core.get(), "pause", "yes"), 0);
  ASSERT_EQ(corvane_set_sw_render_target(core.get(), second.pointer(), 96, 54, 96 * 4), 0);
  ASSERT_TRUE(waitUntil([&] { return second.front().width == 96; }, 5, core.get()));
  EXPECT_EQ(second.front().height, 54);
  EXPECT_FALSE(first.misuse());
  EXPECT_FALSE(second.misuse());
}

TEST(SwRender, BadTargetsAreRefusedAndTheCurrentTargetIsKept) {
  TestSink sink;  // outlives the core, which draws into it
  TestCore core;
  VextroRgbaFrameSink forged = *sink.sink();
  forged.magic = 0x12345678;
  struct Case {
    int64_t texture;
    int32_t w, h, stride;
    int32_t want;
  };
  const Case cases[] = {
      {0, 320, 240, 1280, CORVANE_EBADSINK},
      {static_cast<int64_t>(reinterpret_cast<uintptr_t>(&forged)), 320, 240, 1280, CORVANE_EBADSINK},
      {sink.pointer() + 1, 320, 240, 1280, CORVANE_EBADSINK},  // misaligned
      {sink.pointer(), 0, 240, 1280, CORVANE_EINVAL},
      {sink.pointer(), 320, -1, 1280, CORVANE_EINVAL},
      {sink.pointer(), 16385, 240, 16385 * 4, CORVANE_EINVAL},
      {sink.pointer(), 320, 240, 1279, CORVANE_EINVAL},  // shorter than a row
      {sink.pointer(), 320, 240, 1282, CORVANE_EINVAL},  // not whole pixels
  };
  EXPECT_EQ(corvane_init_sw_render(core.get()), CORVANE_ENOTARGET);
  for (const Case& c : cases) {
    EXPECT_EQ(corvane_set_sw_render_target(core.get(), c.texture, c.w, c.h, c.stride), c.want)
        << c.w << "x" << c.h << " stride " << c.stride;
  }
  EXPECT_EQ(corvane_init_sw_render(core.get()), CORVANE_ENOTARGET);

  ASSERT_EQ(corvane_set_sw_render_target(core.get(), sink.pointer(), 64, 48, 256), 0);
  ASSERT_EQ(corvane_init_sw_render(core.get()), 0);
  EXPECT_LT(corvane_set_sw_render_target(core.get(), sink.pointer(), 64, 48, 100), 0);
  ASSERT_GE(core.load(kRed), 0);
  ASSERT_TRUE(waitForFrames(sink, 2, core.get()));
  EXPECT_EQ(sink.front().width, 64);
}

TEST(SwRender, CleanupStopsTheHandOff) {
  TestSink sink;  // outlives the core, which draws into it
  TestCore core;
  ASSERT_EQ(corvane_set_sw_render_target(core.get(), sink.pointer(), 160, 120, 640), 0);
  ASSERT_EQ(corvane_init_sw_render(core.get()), 0);
  ASSERT_GE(core.load(kRed), 0);
  ASSERT_TRUE(waitForFrames(sink, 2, core.get()));
  corvane_render_cleanup(core.get());
  uint64_t after = sink.published();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sink.published(), after);
  corvane_render_cleanup(core.get());  // twice is harmless
  EXPECT_FALSE(sink.misuse());
}

// Media loaded while no texture path runs keeps its video track and plays; its
// picture reaches the first target that starts. The same after a cleanup.
TEST(SwRender, MediaLoadedBeforeAnyPathShowsItsPictureOnceOneStarts) {
  TestSink sink;  // outlives the core, which draws into it
  TestCore core;
  void* c = core.get();
  ASSERT_GE(core.load("av://lavfi:color=c=red:size=320x240:rate=30:d=4"), 0);
  ASSERT_TRUE(waitUntil([&] { return std::atof(property(c, "time-pos").c_str()) > 0.5; }, 10, c))
      << property(c, "time-pos");
  EXPECT_EQ(property(c, "vid"), "1") << "the video track was dropped";
  ASSERT_EQ(corvane_set_sw_render_target(c, sink.pointer(), 320, 240, 320 * 4), 0);
  ASSERT_EQ(corvane_init_sw_render(c), 0);
  ASSERT_TRUE(waitForFrames(sink, 3, c));
  Rgb middle = sink.pixelAt(sink.front(), 160, 120);
  EXPECT_TRUE(near(middle, {255, 0, 0})) << describe(middle);

  corvane_render_cleanup(c);
  ASSERT_GE(core.load(kBlueOverRed), 0);
  ASSERT_TRUE(waitUntil([&] { return property(c, "video-params/w") == "320"; }, 10, c));
  uint64_t before = sink.published();
  waitUntil([] { return false; }, 0.3, c);
  EXPECT_EQ(sink.published(), before) << "a frame reached the sink after the cleanup";
  ASSERT_EQ(corvane_init_sw_render(c), 0);
  ASSERT_TRUE(waitForFrames(sink, 3, c));
  EXPECT_TRUE(near(sink.pixelAt(sink.front(), 160, 30), {0, 0, 255}));
}

// A target that comes while media plays on the standby path (a file opened at
// start, before the video box had its size) takes the picture over as it is:
// the video track is not selected again, which would restart its decoder and
// hold the first picture back.
TEST(SwRender, ATargetForMediaPlayingOnStandbyKeepsItsVideoTrack) {
  TestSink sink;  // outlives the core, which draws into it
  TestCore core;
  void* c = core.get();
  ASSERT_GE(core.load("av://lavfi:color=c=red:size=320x240:rate=30:d=6"), 0);
  ASSERT_TRUE(waitUntil([&] { return std::atof(property(c, "time-pos").c_str()) > 0.5; }, 10, c));
  ASSERT_EQ(corvane_set_sw_render_target(c, sink.pointer(), 320, 240, 320 * 4), 0);
  ASSERT_EQ(corvane_init_sw_render(c), 0);
  int reconfigs = 0;
  auto countEvents = [&] {
    for (int32_t event; (event = corvane_wait_event(c, 0.0)) > 0;)
      if (event == MPV_EVENT_VIDEO_RECONFIG) ++reconfigs;
  };
  ASSERT_TRUE(waitUntil(
      [&] {
        countEvents();
        return sink.published() >= 3;
      },
      10));
  waitUntil([] { return false; }, 0.3);
  countEvents();
  EXPECT_EQ(reconfigs, 0) << "the video output was set up again";
  EXPECT_EQ(property(c, "vid"), "1");
  EXPECT_EQ(property(c, "options/vid"), "auto");
  EXPECT_TRUE(near(sink.pixelAt(sink.front(), 160, 120), {255, 0, 0}));
  corvane_render_cleanup(c);
  EXPECT_FALSE(sink.misuse());
}
