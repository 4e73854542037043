// SPDX-License-Identifier: GPL-3.0-or-later
// Watching on the real player with the native video host (the backend the player
// picks here): subtitles drawn by the core on the picture, the bar's track menu
// over the host, and Ctrl+Q. Driven with xdotool under Xvfb and openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "e2e_support.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

// A dark-blue 60 s clip with two audio tracks and two subtitle tracks (the first
// flagged default), made once.
std::string TracksClip() {
  const std::string dir = MediaDir() + "/watching";
  const std::string clip = dir + "/tracks.mkv";
  if (access(clip.c_str(), R_OK) == 0) return clip;
  Run({"mkdir", "-p", dir + "/sources"});
  WriteText(dir + "/sources/a.srt", "1\n00:00:00,000 --> 00:00:59,000\nDEFAULT 默认字幕\n");
  WriteText(dir + "/sources/b.srt", "1\n00:00:00,000 --> 00:00:59,000\nSECOND 第二字幕\n");
  const std::string partial = dir + "/partial-" + std::to_string(getpid()) + ".mkv";
  EXPECT_EQ(Run({"ffmpeg",
                 "-v",
                 "error",
                 "-nostdin",
                 "-y",
                 "-f",
                 "lavfi",
                 "-i",
                 "color=c=0x103050:s=640x360:r=25:d=60",
                 "-f",
                 "lavfi",
                 "-i",
                 "sine=f=440:d=60",
                 "-f",
                 "lavfi",
                 "-i",
                 "sine=f=880:d=60",
                 "-i",
                 dir + "/sources/a.srt",
                 "-i",
                 dir + "/sources/b.srt",
                 "-map",
                 "0:v",
                 "-map",
                 "1:a",
                 "-map",
                 "2:a",
                 "-map",
                 "3",
                 "-map",
                 "4",
                 "-c:v",
                 "libx264",
                 "-preset",
                 "ultrafast",
                 "-pix_fmt",
                 "yuv420p",
                 "-c:a",
                 "aac",
                 "-c:s",
                 "srt",
                 "-disposition:s:0",
                 "default",
                 "-disposition:s:1",
                 "0",
                 partial},
                nullptr, 120000),
            0);
  Run({"mv", partial, clip});
  return clip;
}

bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Subtitle text in the lower part of the video box.
double SubtitleShare(const Player& p) {
  const Rect box = p.videoBox();
  return Grab().share(Rect{box.x, box.y + box.h * 6 / 10, box.w, box.h * 4 / 10}, White);
}

class Watching : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
  }
};

TEST_F(Watching, SubtitlesOnTheNativePictureChosenThroughTheTrackMenuAndCtrlQ) {
  Player p("watching", {}, {TracksClip()});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 15000)) << "no native video host";
  ASSERT_TRUE(p.waitColour(Rgb{16, 48, 80}, 15000)) << "no picture; see " << Grab().save("watching_start");
  EXPECT_TRUE(WaitUntil([&] { return SubtitleShare(p) > 0.002; }, 8000))
      << "the default subtitle does not show; see " << Grab().save("watching_default_subtitle");

  // The menu opens above the tracks button, its right edge at the button's; rows
  // from its bottom: "加载字幕文件…", the two subtitles, "关闭".
  const int buttonX = p.rightButtonX(3);
  const int menuBottom = p.buttonRowY() - 15 - 6 - 6;  // the button's top, the gap, the padding
  const int rowX = buttonX + 15 - 140;
  const int menuLeft = buttonX + 15 - 280;
  auto chooseRow = [&](int rowsAboveBottom) {
    p.clickRightButton(3);
    Sleep(700);
    // The menu shows through a hole in the native host; the picture stays around it.
    const Shot shot = Grab();
    const Rect box = p.videoBox();
    EXPECT_TRUE(Near(shot.at(box.x + box.w / 4, box.y + box.h / 4), Rgb{16, 48, 80}, 30))
        << "the picture is gone beside the menu; see " << shot.save("watching_menu");
    EXPECT_TRUE(
        Near(shot.at(menuLeft + 3, menuBottom - 32 * rowsAboveBottom - 16), Rgb{0x26, 0x26, 0x2A}, 12))
        << "the menu is covered; see " << shot.save("watching_menu");
    Click(rowX, menuBottom - 32 * rowsAboveBottom - 16);
  };
  chooseRow(3);  // "关闭"
  EXPECT_TRUE(WaitUntil([&] { return p.videoHostShown() && SubtitleShare(p) == 0; }, 8000))
      << "the subtitle stays; see " << Grab().save("watching_subtitle_off");
  chooseRow(1);  // the second subtitle, not flagged default
  EXPECT_TRUE(WaitUntil([&] { return p.videoHostShown() && SubtitleShare(p) > 0.002; }, 8000))
      << "the chosen subtitle does not show; see " << Grab().save("watching_second_subtitle");

  Key("ctrl+q");
  EXPECT_EQ(p.waitExit(20000), std::optional<int>(0));
  EXPECT_FALSE(p.crashReportExists());
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
