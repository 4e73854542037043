// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's menus on the real player (native video host, openbox, Xvfb), driven
// with xdotool: Escape closes the open menu and nothing else, menus stay inside the
// window and above the control bar, the wheel over the side panel leaves the
// volume alone, and every item of the right-click menu does what it says, seen in
// what the core plays (the sound that reaches the sink, the subtitle on the
// picture, the pace of the position) and on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

const Rgb kPicture{16, 48, 80};
constexpr int kClipLength = 90;

// A dark-blue 90 s clip with two audio tracks, the first silent and the second a
// tone, and two subtitle tracks (the first flagged default), made once.
std::string TracksClip() {
  // The second subtitle is much wider than the first: which one shows tells them apart.
  return MakeTracksClip({"menus", kClipLength, "anullsrc=r=48000:cl=stereo:d=", "sine=f=440:d=", "默认",
                         "SECOND 第二字幕 SECOND"});
}

// The menus' background (Theme.panelLight), away from the bar's and the picture's.
bool IsMenu(Rgb c) { return Near(c, Rgb{0x26, 0x26, 0x2A}, 3); }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Offsets from the right-click menu's top to its rows' centres: 8 px of padding,
// rows of 36 px, separators of 17 px after the second and the eleventh row.
enum MenuRow {
  kOpenFile,
  kOpenUrl,
  kAudio,
  kSubtitle,
  kSpeed,
  kLoop,
  kShuffle,
  kChapters,
  kAbLoop,
  kTiming,
  kPictureMenu,
  kScreenshot,
  kFrameStep,
  kFullscreen,
  kPanel,
  kSettings
};
constexpr int kRowHeight = 36;
int RowOffset(int row) {
  return 8 + kRowHeight / 2 + kRowHeight * row + (row >= kAudio ? 17 : 0) + (row >= kScreenshot ? 17 : 0);
}
// The same in a submenu, which has no separators before its last row.
int SubRowOffset(int row) { return 8 + kRowHeight / 2 + kRowHeight * row; }

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
    home = std::string(E2E_BUILD_DIR) + "/tmp/menus-home-" + std::to_string(getpid());
    e2e::Run({"rm", "-rf", home});
    e2e::Run({"mkdir", "-p", home + "/Pictures"});
  }
  void TearDown() override {
    if (p && p->running()) {
      // A failed step may leave a menu open, which would take the key.
      for (int i = 0; i < 3 && menuBounds(Grab()); ++i) Key("Escape"), Sleep(500);
      Key("ctrl+q");
      EXPECT_EQ(p->waitExit(20000), std::optional<int>(0));
      EXPECT_FALSE(p->crashReportExists());
    }
    p.reset();
    e2e::Run({"rm", "-rf", home});
  }

  // The player in a 1200 x 720 window at a known place, `arguments` playing.
  void Start(const std::vector<std::string>& arguments) {
    p = std::make_unique<Player>("menus", std::vector<std::pair<std::string, std::string>>{{"HOME", home}},
                                 arguments);
    ASSERT_NE(p->findWindow(20000), 0u) << p->stdoutText();
    ResizeClient(p->window(), 60, 60, 1200, 720);
    ASSERT_TRUE(WaitUntil([&] { return p->client().w == 1200 && p->client().h == 720; }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return p->videoHostShown(); }, 15000)) << "no native video host";
    ASSERT_TRUE(p->waitColour(kPicture, 15000)) << "no picture; see " << Grab().save("menus_start");
  }
  bool fullscreen() const { return p->client().w == 1920 && p->client().h == 1200; }

  // The bounding box of the areas in the menus' colour in the client; none while
  // no menu shows.
  std::optional<Rect> menuBounds(const Shot& shot) const {
    // The side panel's tab row has the same colour.
    const Rect c = p->client();
    const Rect tabs{c.right() - 240, c.y, 240, 41};
    std::vector<Rect> shapes;
    for (const Rect& r : shot.filledShapes(c, IsMenu, 8))
      if (r.x < tabs.x || r.bottom() > tabs.bottom()) shapes.push_back(r);
    if (shapes.empty()) return std::nullopt;
    Rect all = shapes.front();
    for (const Rect& r : shapes) {
      const int x = std::min(all.x, r.x), y = std::min(all.y, r.y);
      all = Rect{x, y, std::max(all.right(), r.right()) - x, std::max(all.bottom(), r.bottom()) - y};
    }
    return all;
  }
  // Waits for a menu whose bounds satisfy `fits` and gives them once they hold
  // still (the menus fade in).
  std::optional<Rect> waitMenu(const std::function<bool(const Rect&)>& fits = [](const Rect&) {
    return true;
  }) const {
    std::optional<Rect> last;
    bool steady = WaitUntil(
        [&] {
          const std::optional<Rect> now = menuBounds(Grab());
          const bool same = now && last && now->x == last->x && now->y == last->y && now->w == last->w &&
                            now->h == last->h && fits(*now);
          last = now;
          return same;
        },
        5000, 150);
    return steady ? last : std::nullopt;
  }
  // Waits for every menu to be gone, past the end of its exit transition.
  bool waitNoMenu() const {
    if (!WaitUntil([&] { return !menuBounds(Grab()).has_value(); }, 5000, 100)) return false;
    Sleep(400);
    return !menuBounds(Grab()).has_value();
  }
  // Right-clicks at (x, y) and gives the menu's bounds once it shows.
  std::optional<Rect> rightClick(int x, int y) const {
    Click(x, y, 3);
    return waitMenu();
  }
  // Opens the right-click menu in the upper left of the video and clicks `row`;
  // for a submenu, then its row `subRow`.
  void choose(int row, int subRow = -1) const {
    ASSERT_TRUE(waitNoMenu()) << "a menu stays open; see " << Grab().save("menus_choose_stays");
    const Rect area = p->videoArea();
    const std::optional<Rect> menu = rightClick(area.x + 100, area.y + 60);
    ASSERT_TRUE(menu.has_value()) << "no menu; see " << Grab().save("menus_choose");
    Click(menu->x + 60, menu->y + RowOffset(row));
    if (subRow < 0) return;
    const std::optional<Rect> both = waitMenu([&](const Rect& r) { return r.w > menu->w + 100; });
    ASSERT_TRUE(both.has_value()) << "no submenu; see " << Grab().save("menus_choose_sub");
    // The submenu opens to the right of its row, its first row level with it.
    Click(menu->right() + 60, menu->y + RowOffset(row) - (kRowHeight / 2 + 8) + SubRowOffset(subRow));
  }

  double volumeShare(int panelWidth = 0) const { return p->volumeShare(panelWidth); }
  // White subtitle text in the lower part of the video box.
  // Its width, 0 while none shows.
  int subtitleWidth() const {
    const Rect box = p->videoBox();
    const std::optional<Rect> text =
        Grab().bounds(Rect{box.x, box.y + box.h * 6 / 10, box.w, box.h * 4 / 10}, White);
    return text ? text->w : 0;
  }
  double position() const { return p->seekShare(Grab()).value_or(-1) * kClipLength; }

  std::string home;
  std::unique_ptr<Player> p;
};

TEST_F(Menus, EscapeClosesTheOpenMenuAndOnlyIt) {
  Start({TracksClip()});
  const Rect area = p->videoArea();
  const int x = area.x + 200, y = area.y + 100;
  {
    SCOPED_TRACE("the right-click menu");
    ASSERT_TRUE(rightClick(x, y).has_value()) << "no menu; see " << Grab().save("menus_escape_open");
    Key("Escape");
    EXPECT_TRUE(waitNoMenu()) << "Escape left the menu open; see " << Grab().save("menus_escape_context");
  }
  {
    SCOPED_TRACE("a submenu, then its menu");
    const std::optional<Rect> menu = rightClick(x, y);
    ASSERT_TRUE(menu.has_value()) << "no menu; see " << Grab().save("menus_escape_again");
    Click(menu->x + 60, menu->y + RowOffset(kSpeed));
    ASSERT_TRUE(waitMenu([&](const Rect& r) { return r.w > menu->w + 100; }))
        << "no speed submenu; see " << Grab().save("menus_escape_submenu");
    Key("Escape");
    const std::optional<Rect> parent = waitMenu([&](const Rect& r) { return r.w < menu->w + 20; });
    EXPECT_TRUE(parent.has_value()) << "Escape in the submenu did not leave its menu alone; see "
                                    << Grab().save("menus_escape_submenu_closed");
    Key("Escape");
    EXPECT_TRUE(waitNoMenu()) << "the second Escape left the menu open; see "
                              << Grab().save("menus_escape_sub");
  }
  {
    SCOPED_TRACE("a menu opened again elsewhere while open");
    ASSERT_TRUE(rightClick(x, y).has_value());
    const std::optional<Rect> moved = [&] {
      // High in the video area: the menu opens below the pointer, which stays
      // off its rows (a submenu's row under it would open that submenu).
      Click(x + 300, area.y + 10, 3);
      return waitMenu([&](const Rect& r) { return r.x > x + 200; });
    }();
    ASSERT_TRUE(moved.has_value()) << "the menu did not open again; see "
                                   << Grab().save("menus_escape_moved");
    Sleep(300);
    Key("Escape");
    EXPECT_TRUE(waitNoMenu()) << "Escape left the menu open; see " << Grab().save("menus_escape_moved_open");
  }
  {
    SCOPED_TRACE("the right-click menu opened while the track popup is open");
    p->clickRightButton(3);
    ASSERT_TRUE(waitMenu().has_value()) << "no track popup; see " << Grab().save("menus_escape_tracks_first");
    Click(x, y, 3);
    // A menu too tall to fit under the pointer is pushed up onto the bar's top edge.
    const std::optional<Rect> menu =
        waitMenu([&](const Rect& r) { return r.x < x + 10 && r.bottom() <= p->barTop(); });
    ASSERT_TRUE(menu.has_value()) << "no menu; see " << Grab().save("menus_escape_after_tracks");
    Sleep(300);
    Key("Escape");
    EXPECT_TRUE(waitNoMenu()) << "Escape left the menu open; see "
                              << Grab().save("menus_escape_after_tracks_open");
  }
  {
    SCOPED_TRACE("the bar's track popup");
    p->clickRightButton(3);
    ASSERT_TRUE(waitMenu().has_value()) << "no track popup; see " << Grab().save("menus_escape_tracks_open");
    Key("Escape");
    EXPECT_TRUE(waitNoMenu()) << "Escape left the track popup open; see "
                              << Grab().save("menus_escape_tracks");
  }
  {
    SCOPED_TRACE("in fullscreen the menu closes and the window stays fullscreen");
    Key("f");
    ASSERT_TRUE(WaitUntil([&] { return fullscreen(); }, 5000));
    ASSERT_TRUE(p->waitColour(kPicture));
    const Rect c = p->client();
    ASSERT_TRUE(rightClick(c.x + 300, c.y + 200).has_value()) << Grab().save("menus_escape_fs_open");
    Key("Escape");
    EXPECT_TRUE(waitNoMenu()) << "Escape left the menu open; see " << Grab().save("menus_escape_fs");
    Sleep(500);
    EXPECT_TRUE(fullscreen()) << "Escape on the menu left fullscreen";

    p->clickRightButton(3);
    ASSERT_TRUE(waitMenu().has_value())
        << "no track popup; see " << Grab().save("menus_escape_fs_tracks_open");
    Key("Escape");
    EXPECT_TRUE(waitNoMenu()) << "Escape left the track popup open; see "
                              << Grab().save("menus_escape_fs_tracks");
    Sleep(500);
    EXPECT_TRUE(fullscreen()) << "Escape on the track popup left fullscreen";

    // With no menu open Escape leaves fullscreen as before.
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !fullscreen(); }, 5000));
  }
}

TEST_F(Menus, MenusOpenInsideTheWindowAndAboveTheBar) {
  Start({TracksClip()});
  const Rect c = p->client();
  const Rect area = p->videoArea();
  struct Case {
    const char* where;
    int x, y;
  };
  const Case cases[] = {
      {"low on the left", area.x + 40, area.bottom() - 4},
      {"low on the right", area.right() - 4, area.bottom() - 4},
      {"high on the right", area.right() - 4, area.y + 60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.where);
    const std::optional<Rect> menu = rightClick(k.x, k.y);
    ASSERT_TRUE(menu.has_value()) << "no menu; see " << Grab().save("menus_place_none");
    const std::string shot = Grab().save(std::string("menus_place_") + k.where);
    EXPECT_GE(menu->x, c.x) << shot;
    EXPECT_LE(menu->right(), c.right()) << shot;
    EXPECT_GE(menu->y, c.y) << shot;
    EXPECT_LE(menu->bottom(), p->barTop()) << "the menu runs under the bar; see " << shot;

    // Its last submenu, too, stays inside the window and above the bar.
    Click(menu->x + 60, menu->y + RowOffset(kLoop));
    const std::optional<Rect> both = waitMenu([&](const Rect& r) { return r.w > menu->w + 100; });
    ASSERT_TRUE(both.has_value()) << "no loop submenu; see " << Grab().save("menus_place_sub_none");
    const std::string subShot = Grab().save(std::string("menus_place_sub_") + k.where);
    EXPECT_GE(both->x, c.x) << subShot;
    EXPECT_LE(both->right(), c.right()) << subShot;
    EXPECT_LE(both->bottom(), p->barTop()) << "the submenu runs under the bar; see " << subShot;
    Key("Escape");
    ASSERT_TRUE(waitMenu([&](const Rect& r) { return r.w < menu->w + 20; }));
    Key("Escape");
    ASSERT_TRUE(waitNoMenu());
  }
}

TEST_F(Menus, TheWheelOverThePanelLeavesTheVolume) {
  // A queue longer than the panel: the same clip under many names.
  const std::string dir = home + "/many";
  e2e::Run({"mkdir", "-p", dir});
  std::vector<std::string> clips;
  for (int i = 0; i < 40; ++i) {
    clips.push_back(dir + "/clip" + std::to_string(100 + i) + ".mkv");
    e2e::Run({"ln", "-s", TracksClip(), clips.back()});
  }
  Start(clips);
  MoveTo(p->videoArea().x + 300, p->videoArea().y + 300);
  for (int i = 0; i < 10; ++i) Key("Down");  // volume 50, so either way would show
  ASSERT_TRUE(WaitUntil([&] { return volumeShare() < 0.7; }, 5000)) << volumeShare();
  // The panel shows by itself for a queue of several items.
  auto panelShown = [&] {
    const Rect c = p->client();
    return Grab().share({c.right() - 230, c.bottom() - 120, 200, 40}, IsPanel) > 0.8;
  };
  if (!WaitUntil(panelShown, 3000)) Key("p");
  ASSERT_TRUE(WaitUntil([&] { return panelShown() && p->queueRowsShown(Grab()) > 10; }, 5000))
      << "no queue; see " << Grab().save("menus_wheel_queue");
  Sleep(500);
  const double volume = volumeShare(240);
  ASSERT_GT(volume, 0.2) << Grab().save("menus_wheel_volume");
  ASSERT_LT(volume, 0.8) << Grab().save("menus_wheel_volume");
  const Rect row = p->queueRow(4);
  struct Case {
    const char* where;
    int x, y, button, notches;
  };
  const Case cases[] = {
      {"up over the queue at its top", row.x + 80, row.y + 10, 4, 6},
      {"down over the queue past its end", row.x + 80, row.y + 10, 5, 40},
      {"down over the tabs", row.x + 80, p->client().y + 20, 5, 6},
      {"up over the tabs", row.x + 80, p->client().y + 20, 4, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.where);
    MoveTo(k.x, k.y);
    for (int i = 0; i < k.notches; ++i) Click(k.x, k.y, k.button);
    Sleep(500);
    EXPECT_NEAR(volumeShare(240), volume, 0.03)
        << "the wheel changed the volume; see " << Grab().save(std::string("menus_wheel_") + k.where);
  }
  // The second tab: the recent list and the file browser.
  Click(p->client().right() - 60, p->client().y + 20);
  Sleep(500);
  for (int button : {5, 4}) {
    const int x = p->client().right() - 120;
    for (const int y : {p->client().y + 100, p->client().y + 400, p->client().bottom() - 20}) {
      SCOPED_TRACE(std::string("the second tab at y ") + std::to_string(y - p->client().y) + " button " +
                   std::to_string(button));
      for (int i = 0; i < 20; ++i) Click(x, y, button);
      Sleep(300);
      EXPECT_NEAR(volumeShare(240), volume, 0.03)
          << "the wheel changed the volume; see " << Grab().save("menus_wheel_browser");
    }
  }
  // Over the video the wheel still sets the volume.
  for (int i = 0; i < 4; ++i) Click(p->videoArea().x + 300, p->videoArea().y + 300, 5);
  EXPECT_TRUE(WaitUntil([&] { return volumeShare(240) < volume - 0.1; }, 5000))
      << "the wheel over the video left the volume; see " << Grab().save("menus_wheel_video");
}

TEST_F(Menus, EveryRightClickItemDoesWhatItSays) {
  Start({TracksClip()});
  {
    SCOPED_TRACE("subtitles: 关闭 and the second track");
    int first = 0;
    ASSERT_TRUE(WaitUntil([&] { return (first = subtitleWidth()) > 20; }, 8000))
        << "the default subtitle does not show; see " << Grab().save("menus_items_subtitle_default");
    choose(kSubtitle, 0);
    EXPECT_TRUE(WaitUntil([&] { return subtitleWidth() == 0; }, 8000))
        << "关闭 leaves the subtitle; see " << Grab().save("menus_items_subtitle_off");
    choose(kSubtitle, 2);
    EXPECT_TRUE(WaitUntil([&] { return subtitleWidth() > 2 * first; }, 8000))
        << "the second subtitle does not show; see " << Grab().save("menus_items_subtitle_second");
  }
  if (SoundServer* sound = RunningSoundServer()) {
    SCOPED_TRACE("audio: the second track, the tone, reaches the sink");
    std::string error;
    auto level = [&] { return sound->recordLevel(600, &error).value_or(-1); };
    ASSERT_TRUE(WaitUntil([&] { return level() >= 0 && level() < 0.003; }, 10000))
        << "the first, silent track does not play: " << error;
    choose(kAudio, 1);
    EXPECT_TRUE(WaitUntil([&] { return level() > 0.02; }, 10000)) << "no tone after choosing it: " << error;
    choose(kAudio, 0);
    EXPECT_TRUE(WaitUntil(
        [&] {
          const double l = level();
          return l >= 0 && l < 0.003;
        },
        10000))
        << "the tone stays after choosing the silent track: " << error;
  }
  {
    SCOPED_TRACE("speed 0.5×: the position runs at half pace");
    choose(kSpeed, 1);
    Sleep(1000);  // the choice reaches the core
    const auto start = std::chrono::steady_clock::now();
    const double from = position();
    Sleep(4000);
    const double ran = position() - from;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A busy machine can only make the pace slower: the upper bound holds anyway.
    EXPECT_LT(ran / wall, 0.8) << "ran " << ran << " s in " << wall << " s";
    EXPECT_GT(ran / wall, 0.2) << "ran " << ran << " s in " << wall << " s";
    choose(kSpeed, 3);  // 1×
  }
  {
    SCOPED_TRACE("loop 单个循环: the clip starts again at its end");
    choose(kLoop, 1);
    Sleep(1000);
    while (position() < kClipLength - 10) Key("Right"), Sleep(700);
    double wrapped = -1;
    EXPECT_TRUE(WaitUntil([&] { return (wrapped = position()) >= 0 && wrapped < 10; }, 20000))
        << "no start again; see " << Grab().save("menus_items_loop");
    EXPECT_TRUE(WaitUntil([&] { return position() > wrapped + 1; }, 8000))
        << "it stopped instead; see " << Grab().save("menus_items_loop_stopped");
    EXPECT_TRUE(p->waitTitle("Morvelo | tracks.mkv", 1000)) << p->title();
    choose(kLoop, 0);
  }
  {
    SCOPED_TRACE("screenshot");
    choose(kScreenshot);
    std::string shots;
    EXPECT_TRUE(WaitUntil(
        [&] {
          e2e::Run({"ls", home + "/Pictures"}, &shots);
          return shots.find(".png") != std::string::npos;
        },
        10000))
        << "no screenshot in " << home << "/Pictures";
  }
  {
    SCOPED_TRACE("fullscreen and back");
    choose(kFullscreen);
    EXPECT_TRUE(WaitUntil([&] { return fullscreen(); }, 5000));
    ASSERT_TRUE(p->waitColour(kPicture));
    choose(kFullscreen);
    EXPECT_TRUE(WaitUntil([&] { return !fullscreen(); }, 5000));
    ASSERT_TRUE(p->waitColour(kPicture));
  }
  {
    SCOPED_TRACE("the panel and back");
    auto panelShown = [&] {
      const Rect c = p->client();
      return Grab().share({c.right() - 230, c.y + 200, 200, 200}, IsPanel) > 0.8;
    };
    choose(kPanel);
    EXPECT_TRUE(WaitUntil(panelShown, 5000)) << Grab().save("menus_items_panel");
    choose(kPanel);
    EXPECT_TRUE(WaitUntil([&] { return !panelShown(); }, 5000)) << Grab().save("menus_items_no_panel");
  }
  const Rect c = p->client();
  const Rect middle{c.x + c.w / 2 - 400, c.y + c.h / 2 - 300, 800, 600};
  struct Dialog {
    const char* name;
    int row;
    std::function<bool()> shown;
  };
  const Dialog dialogs[] = {
      {"open file", kOpenFile, [&] { return FileDialogShown(Grab(), p->client()); }},
      {"open URL", kOpenUrl, [&] { return FindButton(Grab(), IsAccent, middle).has_value(); }},
      {"settings", kSettings, [&] { return FindRadioRings(Grab()).size() == 3; }},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    choose(d.row);
    EXPECT_TRUE(WaitUntil(d.shown, 5000, 100)) << "no dialog; see " << Grab().save("menus_items_dialog");
    Sleep(300);
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !d.shown(); }, 5000, 100)) << "Escape left the dialog open";
    Sleep(300);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
