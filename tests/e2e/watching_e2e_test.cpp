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
  return MakeTracksClip(
      {"watching", 60, "sine=f=440:d=", "sine=f=880:d=", "DEFAULT 默认字幕", "SECOND 第二字幕"});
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
