// SPDX-License-Identifier: GPL-3.0-or-later
// The keys people reach for and the file browser of the panel's "此电脑" tab, on
// the real player under Xvfb with openbox, driven with xdotool: what each key
// does on screen, that keys go to an open dialog instead of the screen, and that
// a video found by browsing (also one whose name is not UTF-8) plays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"

namespace {

using namespace e2e;

const Rgb kBlue{30, 80, 220};
const Rgb kOrange{230, 120, 20};
const Rgb kGreen{40, 200, 60};
constexpr int kPanel = 240;

XServer* g_server = nullptr;

// The player's home folder: "clips" with three videos (one named with a byte that
// is not UTF-8), a text file and a hidden video, and "gone", removed after listing.
struct Home {
  std::string root;
  std::string blueName = "a\xff blue.mp4";
  Home() {
    root = std::string(E2E_BUILD_DIR) + "/tmp/browser-home-" + std::to_string(getpid());
    Run({"rm", "-rf", root});
    Run({"mkdir", "-p", root});
    mkdir((root + "/clips").c_str(), 0755);
    mkdir((root + "/gone").c_str(), 0755);
    link(TestClips().blueAudio, "clips/" + blueName);
    link(TestClips().orangeMute, "clips/clip2.mp4");
    link(TestClips().greenAudio, "clips/clip10.MKV");
    WriteText(root + "/clips/notes.txt", "not a video");
    link(TestClips().blueAudio, "clips/.hidden.mp4");
  }
  ~Home() { Run({"rm", "-rf", root}); }
  void link(const std::string& from, const std::string& to) const {
    EXPECT_EQ(symlink(from.c_str(), (root + "/" + to).c_str()), 0) << to;
  }
};

class KeysAndBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
    player = std::make_unique<Player>("keys",
                                      std::vector<std::pair<std::string, std::string>>{
                                          {"HOME", home.root}, {"XDG_CONFIG_HOME", home.root + "/.config"}});
    ASSERT_NE(player->findWindow(20000), 0u) << player->stdoutText();
    ResizeClient(player->window(), 60, 60, 1200, 720);
    ASSERT_TRUE(WaitUntil([&] { return player->client().w == 1200 && player->client().h == 720; }, 5000));
    ASSERT_TRUE(WaitUntil(
        [&] {
          return Grab().share({player->client().x, player->barTop() + 30, 300, 30}, IsPanel) > 0.5;
        },
        10000));
    ASSERT_TRUE(WaitUntil([&] { return player->videoHostShown(); }, 10000));
  }

  double volumeShare(int panelWidth = 0) const { return player->volumeShare(panelWidth); }
  // The video box in the area left of an open panel.
  Rect boxBesidePanel() const {
    const Rect c = player->client();
    const double aw = c.w - kPanel, ah = c.h - 62;
    double w = aw, h = aw * 9 / 16;
    if (h > ah) h = ah, w = ah * 16 / 9;
    return {c.x + static_cast<int>((aw - w) / 2), c.y + static_cast<int>((ah - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
  }
  bool besidePanelShows(Rgb colour) const {
    return WaitUntil(
        [&] {
          const Rect b = boxBesidePanel();
          return Near(Grab().mean({b.x + b.w / 8 - 10, b.y + b.h * 3 / 4 - 10, 20, 20}), colour, 30);
        },
        8000, 150);
  }
  bool paused(int panelWidth = 0) const {
    // Two looks at the moving half: the same picture twice means no playback.
    Sleep(400);
    const Rect c = player->client();
    const Rect area{c.x + 10, c.y + 10, c.w - panelWidth - 20, c.h - 62 - 20};
    const Shot a = Grab();
    Sleep(600);
    return Grab().difference(a, area) < 0.2;
  }
  bool urlDialogShown() const {
    const Rect c = player->client();
    return FindButton(Grab(), IsAccent, {c.x + c.w / 2 - 400, c.y + c.h / 2 - 300, 800, 600}).has_value();
  }
  bool fileDialogShown() const { return FileDialogShown(Grab(), player->client()); }

  // Centres (root y) of the browser's rows that show a filled icon (folders and
  // videos; the up entry's arrow is a thin line), top to bottom.
  std::vector<int> iconRows(const Shot& shot) const {
    const Rect c = player->client();
    const int x0 = c.right() - kPanel + 8 + 4;
    auto grey = [](Rgb p) {
      return p.r > 140 && p.r < 215 && std::abs(p.r - p.b) < 8 && std::abs(p.r - p.g) < 8;
    };
    std::vector<int> rows;
    for (int y = c.y + 40; y < c.bottom() - 8; ++y) {
      bool filled = false;
      for (int x = x0; x < x0 + 12 && !filled; ++x) {
        filled = true;
        for (int dy = 0; dy < 5 && filled; ++dy)
          for (int dx = 0; dx < 5 && filled; ++dx) filled = grey(shot.at(x + dx, y + dy));
      }
      if (filled && (rows.empty() || y - rows.back() > 20)) rows.push_back(y);
    }
    for (int& y : rows) y += 4;
    return rows;
  }
  int whitePixelsInPanel(const Shot& shot) const {
    const Rect c = player->client();
    // Under the tabs, the recent list and the browser's head (its message shows there).
    const Rect panel{c.right() - kPanel + 8, c.y + 44, kPanel - 16, 340};
    return static_cast<int>(shot.share(panel, [](Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; }) *
                            panel.w * panel.h);
  }

  Home home;
  std::unique_ptr<Player> player;
};

TEST_F(KeysAndBrowser, KeysActOnTheScreenAndNeverThroughADialog) {
  Player& p = *player;
  ASSERT_TRUE(p.dropFile(TestClips().blueAudio));
  ASSERT_TRUE(p.waitTitle("Morvelo | blue_audio.mp4"));
  ASSERT_TRUE(p.waitColour(kBlue));
  ASSERT_TRUE(p.videoMoves());

  {
    SCOPED_TRACE("Space pauses and plays, like the button");
    Key("space");
    EXPECT_TRUE(paused());
    Grab().save("keys_space_paused");
    Key("space");
    EXPECT_TRUE(p.videoMoves());
    // After a click on the play/pause button, Space acts once (no second click on the button).
    p.clickLeftButton(0);
    EXPECT_TRUE(paused());
    Key("space");
    EXPECT_TRUE(p.videoMoves());
    // A modifier that the table does not name: nothing.
    Key("shift+space");
    EXPECT_TRUE(p.videoMoves());
  }
  {
    SCOPED_TRACE("M mutes and unmutes; the volume slider shows it");
    const double full = volumeShare();
    ASSERT_GT(full, 0.5);
    Key("m");
    EXPECT_TRUE(WaitUntil([&] { return volumeShare() < 0.05; }, 3000)) << volumeShare();
    Grab().save("keys_muted");
    Key("m");
    EXPECT_TRUE(WaitUntil([&] { return volumeShare() > full - 0.05; }, 3000)) << volumeShare();
  }
  {
    SCOPED_TRACE("Down and Up change the volume by 5");
    const double full = volumeShare();
    for (int i = 0; i < 4; ++i) Key("Down");
    EXPECT_TRUE(WaitUntil([&] { return volumeShare() < full - 0.12; }, 3000)) << full << " " << volumeShare();
    for (int i = 0; i < 4; ++i) Key("Up");
    EXPECT_TRUE(WaitUntil([&] { return volumeShare() > full - 0.03; }, 3000)) << full << " " << volumeShare();
  }
  {
    SCOPED_TRACE("F enters and leaves fullscreen");
    const Rect before = p.client();
    Key("f");
    EXPECT_TRUE(WaitUntil([&] { return p.client().w == 1920 && p.client().h == 1200; }, 5000));
    Sleep(600);
    Key("f");
    EXPECT_TRUE(WaitUntil([&] { return p.client().w == before.w && p.client().h == before.h; }, 5000));
    Sleep(600);
  }
  {
    SCOPED_TRACE("Ctrl+L opens the URL dialog, which then has the keys");
    Key("ctrl+l");
    ASSERT_TRUE(WaitUntil([&] { return urlDialogShown(); }, 5000));
    Sleep(300);
    Grab().save("keys_ctrl_l");
    const double full = volumeShare();
    Key("space");
    Key("m");
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !urlDialogShown(); }, 5000));
    EXPECT_TRUE(p.waitColour(kBlue));
    EXPECT_TRUE(p.videoMoves()) << "Space in the dialog paused the video";
    EXPECT_GT(volumeShare(), full - 0.05) << "M in the dialog muted";
  }
  {
    SCOPED_TRACE("Ctrl+O opens the file dialog, which then has the keys");
    Key("ctrl+o");
    ASSERT_TRUE(WaitUntil([&] { return fileDialogShown(); }, 8000));
    Sleep(300);
    Grab().save("keys_ctrl_o");
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !fileDialogShown(); }, 5000));
    EXPECT_TRUE(p.waitColour(kBlue));
    // The keys are the screen's again.
    Key("space");
    EXPECT_TRUE(paused());
  }
  EXPECT_FALSE(p.crashReportExists());
}

TEST_F(KeysAndBrowser, BrowsingToAFolderAndDoubleClickingAClipPlaysIt) {
  Player& p = *player;
  const int width = p.client().w;
  p.clickRightButton(1);  // the playlist toggle
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == width + kPanel; }, 5000));
  const Rect c = p.client();
  Click(c.right() - kPanel * 1 / 4, c.y + 20);  // "此电脑"

  // The home folder: "clips" and "gone" (the up entry's arrow is not counted).
  std::vector<int> rows;
  ASSERT_TRUE(WaitUntil([&] { return (rows = iconRows(Grab())).size() == 2; }, 5000)) << rows.size();
  Grab().save("browser_home");

  // A folder that cannot be read: an inline message, and the rows stay.
  const int whiteBefore = whitePixelsInPanel(Grab());
  ASSERT_EQ(rmdir((home.root + "/gone").c_str()), 0);
  Click(c.right() - kPanel + 60, rows[1]);
  EXPECT_TRUE(WaitUntil([&] { return whitePixelsInPanel(Grab()) > whiteBefore + 40; }, 5000))
      << "no message for a folder that cannot be read";
  Grab().save("browser_unreadable");
  ASSERT_TRUE(WaitUntil([&] { return (rows = iconRows(Grab())).size() == 2; }, 5000)) << rows.size();

  // Enter "clips": three videos in natural order, nothing else. The click comes
  // after a double-click interval: a second click within it enters nothing.
  Sleep(600);
  Click(c.right() - kPanel + 60, rows[0]);
  ASSERT_TRUE(WaitUntil([&] { return (rows = iconRows(Grab())).size() == 3; }, 5000)) << rows.size();
  Sleep(400);  // past a double-click interval after the folder's click
  Grab().save("browser_clips");

  DoubleClick(c.right() - kPanel + 60, rows[1]);  // clip2.mp4
  EXPECT_TRUE(p.waitTitle("Morvelo | clip2.mp4")) << p.title();
  EXPECT_TRUE(besidePanelShows(kOrange));
  DoubleClick(c.right() - kPanel + 60, rows[2]);  // clip10.MKV
  EXPECT_TRUE(p.waitTitle("Morvelo | clip10.MKV")) << p.title();
  EXPECT_TRUE(besidePanelShows(kGreen));
  // The name that is not UTF-8 opens by its bytes and shows U+FFFD in the title.
  DoubleClick(c.right() - kPanel + 60, rows[0]);
  EXPECT_TRUE(p.waitTitle("Morvelo | a\xef\xbf\xbd blue.mp4")) << p.title();
  EXPECT_TRUE(besidePanelShows(kBlue));
  Grab().save("browser_playing");

  // A double click on the up entry goes up once, and the video area under the
  // panel sees no double tap (which would pause).
  DoubleClick(c.right() - kPanel + 60, rows[0] - 26);
  EXPECT_TRUE(WaitUntil([&] { return (rows = iconRows(Grab())).size() == 1; }, 5000))  // "clips"; "gone" went
      << rows.size();
  EXPECT_FALSE(paused(kPanel)) << "the double click reached the video area";

  // The clicks left the keyboard with the screen's shortcuts.
  Key("space");
  EXPECT_TRUE(paused(kPanel));
  EXPECT_FALSE(p.crashReportExists());
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
