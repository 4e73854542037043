// SPDX-License-Identifier: GPL-3.0-or-later
// Switching between the software and GPU paths on one core while media plays,
// and many create/destroy and switch cycles ending cleanly.
#include <filesystem>

#include "corvane_test_support.h"

using namespace corvane_test;

namespace {

uint64_t serial(int64_t handle) {
  corvane_shared_surface_info info{};
  info.struct_size = sizeof(info);
  return corvane_get_shared_surface_info(handle, 0, &info) == 0 ? info.frame_serial : 0;
}

int openFds() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)e;
    ++n;
  }
  return n;
}

constexpr const char* kClip = "av://lavfi:testsrc=size=320x240:rate=30";

}  // namespace

TEST(PathSwitch, PlaybackGoesOnAcrossSoftwareGpuSoftware) {
  TestSink sink;  // outlives the core, which draws into it
  TestCore core;
  void* c = core.get();
  ASSERT_EQ(corvane_set_sw_render_target(c, sink.pointer(), 320, 240, 1280), 0);
  ASSERT_EQ(corvane_init_sw_render(c), 0);
  ASSERT_GE(core.load(kClip), 0);
  ASSERT_TRUE(waitUntil([&] { return sink.published() >= 3; }, 10, c));

  int64_t handle = corvane_init_render(c, 320, 240);
  ASSERT_NE(handle, 0);
  ASSERT_TRUE(waitUntil([&] { return serial(handle) >= 3; }, 10, c)) << property(c, "idle-active");
  uint64_t swFrames = sink.published();

  ASSERT_EQ(corvane_init_sw_render(c), 0);
  EXPECT_EQ(serial(handle), 0u);  // the surface went with the GPU path
  ASSERT_TRUE(waitUntil([&] { return sink.published() >= swFrames + 3; }, 10, c));
  EXPECT_EQ(property(c, "idle-active"), "no");
  corvane_render_cleanup(c);
  EXPECT_FALSE(sink.misuse());
}

// A load and a path switch at any moment: whatever the file is doing when the
// path changes (opening, having its tracks chosen, playing), it keeps its video
// track and its picture reaches the new path. Each round loads a clip into a
// new core, waits 0 to 30 ms and switches; the rounds go through every pair of
// paths (the standby path is the one a core without a target draws into), with
// a clip file and a lavfi source.
TEST(PathSwitch, ALoadAndASwitchAtAnyMomentKeepThePicture) {
  enum Path { kStandby, kSoftware, kGpu };
  const char* names[] = {"standby", "software", "GPU"};
  const std::pair<Path, Path> switches[] = {{kStandby, kSoftware}, {kStandby, kGpu},      {kSoftware, kGpu},
                                            {kGpu, kSoftware},     {kSoftware, kStandby}, {kGpu, kStandby}};
  const std::string clips[] = {
      makeClip("testsrc-5s.mp4", "-f lavfi -i testsrc=size=320x240:rate=30 -t 5 -pix_fmt yuv420p").string(),
      "av://lavfi:testsrc=size=320x240:rate=30",
  };
  for (int round = 0; round < 50; ++round) {
    auto [from, to] = switches[round % 6];
    const std::string& clip = clips[round / 6 % 2];
    int delayMs = round * 7 % 31;
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << names[from] << " to " << names[to] << " "
                                    << delayMs << " ms after loading " << clip);
    TestSink sink;  // outlives the core, which draws into it
    TestCore core;
    void* c = core.get();
    int64_t handle = 0;
    auto enter = [&](Path path) {
      switch (path) {
        case kStandby:
          corvane_render_cleanup(c);
          return true;
        case kSoftware:
          return corvane_set_sw_render_target(c, sink.pointer(), 160, 120, 640) == 0 &&
                 corvane_init_sw_render(c) == 0;
        case kGpu:
          handle = corvane_init_render(c, 160, 120);
          return handle != 0;
      }
      return false;
    };
    auto state = [&] { return "vid=" + property(c, "vid") + " idle-active=" + property(c, "idle-active"); };
    ASSERT_TRUE(enter(from));
    ASSERT_GE(core.load(clip), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ASSERT_TRUE(enter(to));
    if (to == kStandby) {
      // Nothing to see on the standby path: the file plays with its video track,
      // and the next path shows the picture.
      ASSERT_TRUE(waitUntil([&] { return !property(c, "current-tracks/video/id").empty(); }, 10, c))
          << state();
      ASSERT_TRUE(enter(kSoftware));
      to = kSoftware;
    }
    uint64_t published = sink.published();
    EXPECT_TRUE(waitUntil(
        [&] { return to == kGpu ? serial(handle) >= 2 : sink.published() >= published + 2; }, 10, c))
        << state();
    EXPECT_NE(property(c, "current-tracks/video/id"), "") << state();
    // The switch leaves the choice for later files as it was.
    EXPECT_EQ(property(c, "options/vid"), "auto");
    if (HasFailure()) break;
  }
}

TEST(PathSwitch, HundredCreateDestroyCyclesEndCleanly) {
  for (int i = 0; i < 100; ++i) {
    void* c = corvane_create();
    ASSERT_NE(c, nullptr) << "cycle " << i;
    corvane_set_property_string(c, "ao", "null");
    if (i % 10 == 0) {
      corvane_command_string(c, "loadfile \"av://lavfi:testsrc=size=64x48:rate=30\"");
    }
    corvane_destroy(c);
  }
}

TEST(PathSwitch, HundredSwitchCyclesEndCleanly) {
  TestSink sink;
  int fdsBefore = -1;
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    void* c = corvane_create();
    ASSERT_NE(c, nullptr);
    corvane_set_property_string(c, "ao", "null");
    corvane_set_gpu_texture_id(c, 1000 + i);
    ASSERT_EQ(corvane_set_sw_render_target(c, sink.pointer(), 160, 120, 640), 0);
    ASSERT_EQ(corvane_init_sw_render(c), 0);
    corvane_command_string(c, "loadfile \"av://lavfi:testsrc=size=160x120:rate=30\"");
    ASSERT_NE(corvane_init_render(c, 160 + i % 3, 120), 0);
    ASSERT_EQ(corvane_init_sw_render(c), 0);
    corvane_render_cleanup(c);
    corvane_destroy(c);
    if (i == 0) {
      fdsBefore = openFds();  // after the drivers' one-time set-up
    }
  }
  // Each cycle made two shared buffers with exported fds: none may stay open.
  EXPECT_LE(openFds(), fdsBefore + 2);
  EXPECT_FALSE(sink.misuse());
}

// The UI thread changes targets, sizes and properties while frames render.
TEST(PathSwitch, CallsFromAnotherThreadWhileRenderingAreSafe) {
  TestSink a, b;  // outlive the core
  TestCore core;
  void* c = core.get();
  ASSERT_EQ(corvane_set_sw_render_target(c, a.pointer(), 160, 120, 640), 0);
  ASSERT_EQ(corvane_init_sw_render(c), 0);
  ASSERT_GE(core.load(kClip), 0);
  std::atomic<bool> done{false};
  std::thread poller([&] {
    while (!done) {
      property(c, "time-pos");
      corvane_wait_event(c, 0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  for (int i = 0; i < 40; ++i) {
    TestSink& s = i % 2 ? a : b;
    ASSERT_EQ(corvane_set_sw_render_target(c, s.pointer(), 100 + i, 80 + i, (100 + i) * 4), 0);
    ASSERT_EQ(corvane_init_sw_render(c), 0);
    if (i % 10 == 5) {
      ASSERT_NE(corvane_init_render(c, 100 + i, 80), 0);
      corvane_set_gpu_texture_id(c, i);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  done = true;
  poller.join();
  EXPECT_GT(a.published() + b.published(), 0u);
  EXPECT_FALSE(a.misuse());
  EXPECT_FALSE(b.misuse());
}
