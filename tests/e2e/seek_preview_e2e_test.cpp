// SPDX-License-Identifier: GPL-3.0-or-later
// The picture under the pointer on the seek bar, in the real player: hovering the
// bar at three quarters of a clip whose first half is black and second half red,
// while the first half plays, shows a red picture above the pointer. On the
// software RGBA backend and on the native video host. Driven with xdotool under
// Xvfb and openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "e2e_support.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

// 30 s black, then 30 s red, 640 x 360, a keyframe every second, made once.
std::string BlackThenRedClip() {
  const std::string dir = MediaDir() + "/preview";
  const std::string clip = dir + "/black-then-red.mp4";
  if (access(clip.c_str(), R_OK) == 0) return clip;
  Run({"mkdir", "-p", dir});
  const std::string partial = dir + "/partial-" + std::to_string(getpid()) + ".mp4";
  EXPECT_EQ(Run({"ffmpeg",
                 "-v",
                 "error",
                 "-nostdin",
                 "-y",
                 "-f",
                 "lavfi",
                 "-i",
                 "color=c=black:s=640x360:r=25:d=30",
                 "-f",
                 "lavfi",
                 "-i",
                 "color=c=red:s=640x360:r=25:d=30",
                 "-filter_complex",
                 "concat=n=2:v=1:a=0",
                 "-c:v",
                 "libx264",
                 "-preset",
                 "ultrafast",
                 "-g",
                 "25",
                 "-pix_fmt",
                 "yuv420p",
                 partial},
                nullptr, 120000),
            0);
  Run({"mv", partial, clip});
  return clip;
}

bool Red(Rgb c) { return c.r > 180 && c.g < 70 && c.b < 70; }

class SeekPreviewE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
  }
};

TEST_F(SeekPreviewE2e, HoveringThreeQuartersShowsThatPictureAboveThePointer) {
  struct Case {
    const char* name;
    int backend;  // the settings dialog's row
  };
  for (const Case& c : {Case{"sw_rgba", 0}, Case{"native", 2}}) {
    SCOPED_TRACE(c.name);
    Player p(std::string("preview_") + c.name, {}, {BlackThenRedClip()});
    ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
    ASSERT_TRUE(p.waitColour(Rgb{0, 0, 0}, 15000)) << "no picture; see " << Grab().save("preview_start");
    ASSERT_TRUE(SelectBackend(p, c.backend));
    ASSERT_TRUE(p.waitColour(Rgb{0, 0, 0}, 15000));

    const Rect client = p.client();
    const int x = client.x + 10 + (client.w - 20) * 3 / 4;
    const int seekY = p.barTop() + 13;
    // The picture (192 x 108 in a 2 px frame) stands 12 px above the seek row.
    const Rect picture{x - 20, p.barTop() + 6 - 12 - 2 - 54 - 10, 40, 20};
    MoveTo(x - 40, seekY);
    MoveTo(x, seekY);
    EXPECT_TRUE(WaitUntil([&] { return Red(Grab().mean(picture)); }, 15000))
        << "no red picture above the pointer; see " << Grab().save(std::string("preview_hover_") + c.name);
    // The playing video is still in its black half.
    const Shot shot = Grab();
    EXPECT_TRUE(p.showsColour(shot, Rgb{0, 0, 0}))
        << "see " << shot.save(std::string("preview_video_") + c.name);

    // Away from the bar, the picture goes.
    MoveTo(x, p.barTop() - 300);
    EXPECT_TRUE(WaitUntil([&] { return !Red(Grab().mean(picture)); }, 8000))
        << "the picture stays; see " << Grab().save(std::string("preview_left_") + c.name);
    EXPECT_TRUE(p.qmlWarnings().empty());
    Key("ctrl+q");
    EXPECT_EQ(p.waitExit(20000), std::optional<int>(0));
    EXPECT_FALSE(p.crashReportExists());
  }
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
