// SPDX-License-Identifier: GPL-3.0-or-later
// Adjusting what plays on the real player with the native video host (the
// backend it picks here), under Xvfb and openbox, driven with xdotool: the keys
// and the right-click menu's "同步与字幕" and "画面" submenus, seen on the screen
// (the subtitle's size, the picture's brightness) and in the host window's place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "e2e_support.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

const Rgb kBlue{30, 80, 220};

// 640 x 360: the left half blue, the right half dark, 60 s, and a subtitle file
// beside it shown throughout.
std::string HalvesClip() {
  const std::string dir = MediaDir() + "/adjust";
  const std::string clip = dir + "/halves.mp4";
  Run({"mkdir", "-p", dir});
  WriteText(dir + "/halves.srt", "1\n00:00:00,000 --> 00:01:00,000\nSIZE 字幕\n");
  if (access(clip.c_str(), R_OK) == 0) return clip;
  const std::string part = dir + "/partial-" + std::to_string(getpid()) + ".mp4";
  EXPECT_EQ(Run({"ffmpeg",
                 "-v",
                 "error",
                 "-nostdin",
                 "-y",
                 "-f",
                 "lavfi",
                 "-i",
                 "color=c=0x1E50DC:s=320x360:r=25:d=60",
                 "-f",
                 "lavfi",
                 "-i",
                 "color=c=0x101010:s=320x360:r=25:d=60",
                 "-filter_complex",
                 "hstack",
                 "-c:v",
                 "libx264",
                 "-preset",
                 "ultrafast",
                 "-pix_fmt",
                 "yuv420p",
                 "-g",
                 "25",
                 part},
                nullptr, 120000),
            0);
  Run({"mv", part, clip});
  return clip;
}

bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool IsMenu(Rgb c) { return Near(c, Rgb{0x26, 0x26, 0x2A}, 3); }
double Aspect(const Rect& r) { return r.h > 0 ? double(r.w) / r.h : 0; }

class Adjust : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
  }
  void TearDown() override {
    if (p && p->running()) {
      for (int i = 0; i < 2; ++i) Key("Escape"), Sleep(300);
      EXPECT_EQ(p->close(true), 0);
      EXPECT_FALSE(p->crashReportExists());
    }
    p.reset();
  }
  void Start() {
    p = std::make_unique<Player>("adjust", std::vector<std::pair<std::string, std::string>>{},
                                 std::vector<std::string>{HalvesClip()});
    ASSERT_NE(p->findWindow(20000), 0u) << p->stdoutText();
    ResizeClient(p->window(), 60, 60, 1200, 720);
    ASSERT_TRUE(WaitUntil([&] { return p->client().w == 1200 && p->client().h == 720; }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return p->videoHostShown(); }, 15000)) << "no native video host";
    ASSERT_TRUE(WaitUntil([&] { return hostAspectNear(16.0 / 9); }, 15000)) << host().w << "x" << host().h;
    ASSERT_TRUE(WaitUntil([&] { return blueShare(host()) > 0.3; }, 15000))
        << "see " << Grab().save("adjust_start");
  }
  Rect host() const { return p->videoHostBounds().value_or(Rect{}); }
  bool hostAspectNear(double aspect) const { return std::abs(Aspect(host()) - aspect) < 0.02; }
  static double blueShare(const Rect& r) {
    return Grab().share(r, [](Rgb c) { return Near(c, kBlue, 40); });
  }
  // The rows of the picture's lower half (the notices show at the top) holding
  // subtitle text: their span.
  int subtitleHeight() const {
    const Rect h = host();
    const std::optional<Rect> text = Grab().bounds(Rect{h.x, h.y + h.h / 2, h.w, h.h / 2}, White);
    return text ? text->h : 0;
  }
  // Right-clicks in the video's upper left and gives the menu's top-left and width
  // (read in its top padding: a row under the pointer is highlighted). A menu too
  // tall to fit under the pointer is pushed up.
  std::optional<Rect> openMenu() const {
    const Rect area = p->videoArea();
    const int x = area.x + 100, y = area.y + 10;
    Click(x, y, 3);
    std::optional<Rect> menu;
    WaitUntil(
        [&] {
          const Shot shot = Grab();
          for (int top = area.y; top < p->barTop(); ++top) {
            if (!IsMenu(shot.at(x + 10, top)) || !IsMenu(shot.at(x + 10, top + 3))) continue;
            int right = x + 10;
            while (right < area.right() && IsMenu(shot.at(right, top + 3))) ++right;
            menu = Rect{x, top, right - x, 1};
            return true;
          }
          return false;
        },
        5000);
    Sleep(400);  // the menu fades in
    return menu;
  }
  // The top of the submenu that opened to the right of `menu`.
  std::optional<int> submenuTop(const Rect& menu) const {
    std::optional<int> top;
    const int x = menu.right() + 30;
    WaitUntil(
        [&] {
          const Shot shot = Grab();
          for (int y = p->client().y; y < p->barTop(); ++y)
            if (IsMenu(shot.at(x, y)) && IsMenu(shot.at(x, y + 6))) return (top = y).has_value();
          return false;
        },
        5000);
    Sleep(400);
    return top;
  }
  // Clicks row `row` of the right-click menu, then the submenu's row whose centre
  // lies `offset` below the submenu's top.
  void choose(int row, int offset) {
    const std::optional<Rect> menu = openMenu();
    ASSERT_TRUE(menu) << "no menu; see " << Grab().save("adjust_no_menu");
    // 8 px of padding, rows of 36 px, a separator of 17 px after the second row.
    Click(menu->x + 60, menu->y + 8 + 18 + 36 * row + 17);
    const std::optional<int> top = submenuTop(*menu);
    ASSERT_TRUE(top) << "no submenu; see " << Grab().save("adjust_no_submenu");
    Click(menu->right() + 80, *top + offset);
    Sleep(800);  // the menus close
  }

  std::unique_ptr<Player> p;
};

// The right-click menu's rows: the timing and the picture submenus after the A-B loop.
constexpr int kTimingRow = 9;
constexpr int kPictureRow = 10;
// Offsets of the submenus' rows: 8 px of padding, rows of 36 px, separators of 17 px;
// the picture menu starts with four slider rows of 40 px.
constexpr int kSubtitleLargerOffset = 8 + 18 + 36 * 7 + 2 * 17;
constexpr int kAspectStandardOffset = 8 + 4 * 40 + 36 + 17 + 36 * 2 + 18;

TEST_F(Adjust, KeysShapeTheNativeHostTurnAndBrightenThePictureAndSizeTheSubtitle) {
  Start();
  // A: 16:9, then 4:3; three more back to the file's own.
  Key("a");
  Key("a");
  EXPECT_TRUE(WaitUntil([&] { return hostAspectNear(4.0 / 3); }, 8000)) << host().w << "x" << host().h;
  Grab().save("adjust_aspect_4_3");
  for (int i = 0; i < 3; ++i) Key("a");
  EXPECT_TRUE(WaitUntil([&] { return hostAspectNear(16.0 / 9); }, 8000)) << host().w << "x" << host().h;

  // Ctrl+R: upright, the left half on top.
  Key("ctrl+r");
  EXPECT_TRUE(WaitUntil([&] { return hostAspectNear(9.0 / 16); }, 8000)) << host().w << "x" << host().h;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Rect h = host();
        return blueShare(Rect{h.x, h.y, h.w, h.h / 2}) > 0.8 &&
               blueShare(Rect{h.x, h.y + h.h / 2, h.w, h.h / 2}) < 0.1;
      },
      8000))
      << "see " << Grab().save("adjust_turned");
  for (int i = 0; i < 3; ++i) Key("ctrl+r");
  EXPECT_TRUE(WaitUntil([&] { return hostAspectNear(16.0 / 9); }, 8000)) << host().w << "x" << host().h;

  // 4 ten times: brightness +50 lifts the blue half.
  const Rect h = host();
  const Rect blueHalf{h.x + h.w / 8, h.y + h.h / 4, h.w / 4, h.h / 4};
  ASSERT_TRUE(WaitUntil([&] { return blueShare(blueHalf) > 0.9; }, 8000));
  const Rgb before = Grab().mean(blueHalf);
  for (int i = 0; i < 10; ++i) Key("4");
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Rgb now = Grab().mean(blueHalf);
        return now.r > before.r + 40 && now.g > before.g + 40;
      },
      8000))
      << "see " << Grab().save("adjust_brighter");
  Key("0");
  EXPECT_TRUE(WaitUntil([&] { return Near(Grab().mean(blueHalf), before, 8); }, 8000));

  // H: a larger subtitle; Shift+G: its own size again.
  int normal = 0;
  ASSERT_TRUE(WaitUntil([&] { return (normal = subtitleHeight()) > 8; }, 8000))
      << "see " << Grab().save("adjust_sub");
  for (int i = 0; i < 5; ++i) Key("h");
  EXPECT_TRUE(WaitUntil([&] { return subtitleHeight() > normal * 1.3; }, 8000))
      << subtitleHeight() << " against " << normal;
  Key("shift+g");
  EXPECT_TRUE(WaitUntil([&] { return std::abs(subtitleHeight() - normal) <= 2; }, 8000)) << subtitleHeight();
}

TEST_F(Adjust, TheTimingAndPictureSubmenusThroughTheRealWindow) {
  Start();
  int normal = 0;
  ASSERT_TRUE(WaitUntil([&] { return (normal = subtitleHeight()) > 8; }, 8000));
  choose(kTimingRow, kSubtitleLargerOffset);
  EXPECT_TRUE(WaitUntil([&] { return subtitleHeight() > normal * 1.05; }, 8000))
      << subtitleHeight() << " against " << normal << "; see " << Grab().save("adjust_menu_larger");
  choose(kPictureRow, kAspectStandardOffset);
  EXPECT_TRUE(WaitUntil([&] { return hostAspectNear(4.0 / 3); }, 8000))
      << host().w << "x" << host().h << "; see " << Grab().save("adjust_menu_aspect");
  EXPECT_TRUE(WaitUntil([&] { return blueShare(host()) > 0.3; }, 8000))
      << "see " << Grab().save("adjust_menu_picture");
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
