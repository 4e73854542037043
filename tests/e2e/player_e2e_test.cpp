// SPDX-License-Identifier: GPL-3.0-or-later
// The real player end to end, as a person uses it: under a private Xvfb with
// openbox (MORVELO_E2E_WM=openbox) or without a window manager (=none), driven by
// xdotool and an XDND drag source, checked through window titles, screenshots and
// the log files. Screenshots are kept under artifacts/ in the build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "e2e_support.h"

namespace {

using namespace e2e;

const Rgb kBlue{30, 80, 220};
const Rgb kOrange{230, 120, 20};
const Rgb kGreen{40, 200, 60};

XServer* g_server = nullptr;

bool Managed() { return g_server && g_server->windowManager(); }

std::string Base(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Index of `text` in `lines` at or after `from`; -1 when absent.
int IndexOf(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i)
    if (lines[i] == text) return static_cast<int>(i);
  return -1;
}

// Share of white text pixels in the upper left of the video box (mpv's statistics
// page or the debug overlay draw there).
double TextInUpperLeft(const Player& p, const Shot& shot) {
  const Rect b = p.videoBox();
  return shot.share({b.x + 4, b.y + 4, std::min(560, b.w / 2 - 8), b.h / 3},
                    [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
}

// Under openbox the start-up window fills the 1920x1200 screen, frame included; the
// tests work in a smaller window at a known place.
void FitOnScreen(Player& p, int width = 1600, int height = 900) {
  if (!Managed()) return;
  ResizeClient(p.window(), 60, 60, width, height);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Rect c = p.client();
        return c.w == width && c.h == height;
      },
      5000))
      << "client is " << p.client().w << "x" << p.client().h;
  Sleep(700);  // the layout and the native video host follow the new size
}

// Closes as a person does and checks the clean end: exit code 0, the runner log's
// closing lines in order, no crash report.
void ExpectCleanClose(Player& p) {
  EXPECT_EQ(p.close(Managed()), 0);
  const auto log = p.runnerLog();
  const int closeAt = IndexOf(log, "WM_CLOSE received");
  const int destroyAt = IndexOf(log, "WM_DESTROY", closeAt);
  const int exitAt = IndexOf(log, "message loop exited", destroyAt);
  EXPECT_GE(closeAt, 0);
  EXPECT_GT(destroyAt, closeAt);
  EXPECT_GT(exitAt, destroyAt);
  EXPECT_FALSE(p.crashReportExists()) << ReadText(p.tmpDir() + "/vextro_mpv_crash.txt");
}

// The GL scene graph forced through Qt's variable (as on machines with a GPU);
// otherwise the player picks the software one on this GPU-less Xvfb.
bool GlForced() {
  const char* value = std::getenv("QSG_RHI_BACKEND");
  return value && *value;
}

// Start-up, the first key, playing a typed path, close. Runs with and without a
// window manager.
TEST(PlayerE2E, StartUpFirstKeyPlayAndClose) {
  const std::string pass = Managed() ? "openbox" : "nowm";
  Player p("startup");
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  // The window is mapped only after the UI's first frame.
  const Shot first = Grab();
  first.save(pass + "_startup_first_frame");
  EXPECT_EQ(p.firstFrameLoggedWhenShown(), std::optional<bool>(true))
      << "window shown before the first frame";
  EXPECT_EQ(p.title(), "Morvelo");
  const Rect c = p.client();
  EXPECT_LE(c.w, 1920);
  EXPECT_LE(c.h, 1188);
  EXPECT_NE(p.stdoutText().find("main(): starting vextro_mpv"), std::string::npos);
  // The start-up GL decision and its reason, on standard output and in the log.
  const std::string decision =
      GlForced() ? "rendering: Qt's scene graph choice (QSG_RHI_BACKEND=opengl names the scene graph)"
                 : "rendering: no hardware OpenGL, software scene graph (";
  EXPECT_NE(p.stdoutText().find(decision), std::string::npos) << p.stdoutText();
  const auto log = p.runnerLog();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [&](const std::string& line) { return line.rfind(decision, 0) == 0; }));
  FitOnScreen(p);

  // Busy indicator, then the ready body with the control bar.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
      },
      10000))
      << "no control bar";
  // The screen switches to the native video host by itself.
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000)) << "no video host window";

  // The first key after start-up reaches the screen without a click: in native mode
  // Tab toggles the player's statistics page, which shows once a clip plays.
  MoveTo(p.videoArea().x + 200, p.videoArea().y + 200);
  Key("Tab");
  Sleep(300);

  const std::string clip = TestClips().blueAudio;
  ASSERT_TRUE(p.openUrl(clip));
  EXPECT_TRUE(p.waitTitle(AddressTitle(clip))) << p.title();
  EXPECT_TRUE(p.waitColour(kBlue)) << "no video in the video box";
  EXPECT_TRUE(p.videoMoves());
  // An OpenGL scene graph named on this machine runs on Mesa's CPU rasteriser: the
  // GL windowed core then draws in one pass.
  if (const char* rhi = getenv("QSG_RHI_BACKEND"); rhi && std::string(rhi) == "opengl")
    EXPECT_NE(p.stdoutText().find("the core draws in one pass"), std::string::npos) << p.stdoutText();
  Sleep(500);
  const Shot playing = Grab();
  playing.save(pass + "_playing_with_stats");
  EXPECT_GT(TextInUpperLeft(p, playing), 0.01) << "Tab pressed after start-up did not reach the screen";

  ExpectCleanClose(p);
}

// Starts a player, fits it on the screen and waits for the ready body in native mode.
void StartReady(Player& p) {
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  FitOnScreen(p);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
      },
      10000));
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));
}

// A file dropped by an XDND drag source on the top-level client window and a file
// chosen in the file dialog both play.
TEST(PlayerE2E, DropAndFileDialogPlay) {
  if (!Managed()) GTEST_SKIP() << "runs with openbox";
  Player p("open");
  StartReady(p);

  ASSERT_TRUE(p.dropFile(TestClips().orangeMute)) << "the drop was refused";
  EXPECT_TRUE(p.waitTitle("Morvelo | " + Base(TestClips().orangeMute))) << p.title();
  EXPECT_TRUE(p.waitColour(kOrange));
  EXPECT_TRUE(p.videoMoves());
  Grab().save("dropped_file_playing");

  ASSERT_TRUE(p.openFileDialog(TestClips().greenAudio)) << "no file dialog";
  EXPECT_TRUE(p.waitTitle("Morvelo | " + Base(TestClips().greenAudio))) << p.title();
  EXPECT_TRUE(p.waitColour(kGreen));
  EXPECT_TRUE(p.videoHostShown()) << "the video host stays hidden after the file dialog";
  EXPECT_TRUE(p.videoMoves());
  Grab().save("file_dialog_clip_playing");

  ExpectCleanClose(p);
}

// A file whose name is not UTF-8 (a Latin-1 "é") plays when dropped; its title shows
// the byte that is not UTF-8 as U+FFFD.
TEST(PlayerE2E, DroppedFileWithLatin1NamePlays) {
  if (!Managed()) GTEST_SKIP() << "runs with openbox";
  const std::string latin1 = MediaDir() + "/caf\xe9.mp4";
  if (access(latin1.c_str(), R_OK) != 0)
    ASSERT_EQ(e2e::Run({"ffmpeg", "-v", "error", "-y", "-i", TestClips().orangeMute, "-c", "copy", "-f",
                        "mp4", latin1}),
              0);
  Player p("latin1");
  StartReady(p);

  ASSERT_TRUE(p.dropFile(latin1)) << "the drop was refused";
  EXPECT_TRUE(p.waitTitle("Morvelo | caf\xef\xbf\xbd.mp4")) << p.title();
  EXPECT_TRUE(p.waitColour(kOrange)) << "the dropped file does not play";
  EXPECT_TRUE(p.videoMoves());
  const Shot shot = Grab();
  shot.save("dropped_latin1_name_playing");
  EXPECT_FALSE(p.showsErrorText(shot));

  ExpectCleanClose(p);
}

// Every control of the bar, fullscreen in and out, the playlist panel, the settings
// dialog with a switch to SW RGBA and back to native, and the debug overlay.
TEST(PlayerE2E, ControlBarPanelSettingsAndOverlay) {
  if (!Managed()) GTEST_SKIP() << "runs with openbox";
  Player p("controls");
  StartReady(p);
  const std::string clip = TestClips().blueAudio;
  ASSERT_TRUE(p.openUrl(clip));
  ASSERT_TRUE(p.waitTitle(AddressTitle(clip)));
  ASSERT_TRUE(p.waitColour(kBlue));
  ASSERT_TRUE(WaitUntil([&] { return p.seekShare(Grab()).value_or(0) > 0.02; }, 5000)) << "no seek slider";
  Grab().save("normal_layout_playing");

  // The accent on the volume slider's active track (volume 100: all of it).
  {
    const Shot shot = Grab();
    const int sliderRight = p.rightButtonX(3) - 15 - 6;  // left of the tracks button
    const Rect volume{sliderRight - 110, p.buttonRowY() - 4, 110, 9};
    const auto accent = shot.bounds(volume, IsAccent);
    ASSERT_TRUE(accent.has_value()) << "no accent on the volume slider";
    EXPECT_GE(accent->w, 80);
  }

  {
    SCOPED_TRACE("play/pause");
    p.clickLeftButton(0);
    MoveTo(p.videoArea().x + 100, p.videoArea().y + 100);  // the button's tooltip would cover the seek bar
    Sleep(400);
    const double pausedAt = p.seekShare(Grab()).value_or(-1);
    EXPECT_FALSE(p.videoMoves(800)) << "still playing after pause";
    EXPECT_NEAR(p.seekShare(Grab()).value_or(-1), pausedAt, 0.01);
    Grab().save("paused");
    p.clickLeftButton(0);
    MoveTo(p.videoArea().x + 100, p.videoArea().y + 100);
    Sleep(300);
    EXPECT_TRUE(p.videoMoves(800)) << "not playing after play";
  }
  {
    SCOPED_TRACE("skip forward and back");
    const double before = p.seekShare(Grab()).value_or(-1);
    // The pointer leaves each button at once: its tooltip would cover the seek bar.
    p.clickLeftButton(3);
    MoveTo(p.videoArea().x + 100, p.videoArea().y + 100);
    Sleep(700);
    const double forward = p.seekShare(Grab()).value_or(-1);
    EXPECT_NEAR(forward - before, 10.0 / kClipSeconds, 0.08);
    p.clickLeftButton(2);
    MoveTo(p.videoArea().x + 100, p.videoArea().y + 100);
    Sleep(700);
    EXPECT_NEAR(p.seekShare(Grab()).value_or(-1) - forward, -10.0 / kClipSeconds, 0.08);
  }
  {
    SCOPED_TRACE("keys: right and left arrows");
    MoveTo(p.videoArea().x + 300, p.videoArea().y + 300);
    const double before = p.seekShare(Grab()).value_or(-1);
    Key("Right");
    Sleep(700);
    const double forward = p.seekShare(Grab()).value_or(-1);
    EXPECT_NEAR(forward - before, 10.0 / kClipSeconds, 0.08) << "Right did not seek 10 s forward";
    Key("Left");
    Sleep(700);
    EXPECT_NEAR(p.seekShare(Grab()).value_or(-1) - forward, -10.0 / kClipSeconds, 0.08)
        << "Left did not seek back";
  }
  {
    SCOPED_TRACE("stop");
    p.clickLeftButton(1);
    EXPECT_TRUE(
        WaitUntil([&] { return Grab().share(p.videoBox(), [](Rgb c) { return IsBlack(c); }) > 0.95; }, 5000))
        << "video still shown after stop";
    EXPECT_TRUE(p.running());
    ASSERT_TRUE(p.openUrl(clip));
    ASSERT_TRUE(p.waitColour(kBlue));
  }
  {
    SCOPED_TRACE("fullscreen");
    p.clickRightButton(2);
    ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1920 && p.client().h == 1200; }, 5000))
        << p.client().w << "x" << p.client().h;
    // The pointer rests over the video, as it does while a person watches.
    MoveTo(960, 500);
    Sleep(500);
    const Shot full = Grab();
    full.save("fullscreen_bar_shown");
    EXPECT_GT(full.share({0, 1200 - 30, 400, 30}, IsPanel), 0.5) << "no bar in fullscreen";
    EXPECT_TRUE(p.waitColour(kBlue));
    Sleep(3800);  // the bar hides 3 s after the last pointer move
    const Shot hidden = Grab();
    hidden.save("fullscreen_bar_hidden");
    EXPECT_LT(hidden.share({0, 1200 - 30, 400, 30}, IsPanel), 0.05)
        << "bar still shown 3.8 s after the last move";
    // In native mode the hidden bar keeps its 62 px below the video.
    EXPECT_TRUE(p.showsColour(hidden, kBlue));
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return p.client().w == 1600 && p.client().h == 900; }, 5000))
        << "Escape did not leave fullscreen: " << p.client().w << "x" << p.client().h;
    const auto log = p.runnerLog();
    EXPECT_LT(IndexOf(log, "Entered fullscreen"), IndexOf(log, "Exited fullscreen"));
    Sleep(500);
    EXPECT_TRUE(p.waitColour(kBlue));
  }
  {
    SCOPED_TRACE("playlist panel");
    p.clickRightButton(1);
    ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1840; }, 5000)) << "window did not grow by 240";
    MoveTo(p.videoArea().x + 300, p.videoArea().y + 300);
    Sleep(600);
    auto tabAccent = [&](const Shot& shot, int tab) {
      const Rect c = p.client();
      // The underline along the tab's bottom edge (40 px header; the header's 1 px
      // bottom line covers its lower row): the share of accent rows among six.
      return shot.share({c.right() - 240 + 120 * tab + 10, c.y + 36, 100, 6}, IsAccent) * 6;
    };
    Shot panel = Grab();
    panel.save("playlist_panel_tab0");
    EXPECT_GT(tabAccent(panel, 0), 0.8) << "the first tab is not marked";
    EXPECT_LT(tabAccent(panel, 1), 0.1);
    EXPECT_GT(panel.share({p.client().right() - 230, p.client().y + 60, 220, 300}, IsPanel), 0.8);
    // The video keeps its box left of the panel.
    EXPECT_TRUE(p.waitColour(kBlue));
    Click(p.client().right() - 60, p.client().y + 20);
    MoveTo(p.videoArea().x + 300, p.videoArea().y + 300);
    Sleep(400);
    panel = Grab();
    panel.save("playlist_panel_tab1");
    EXPECT_GT(tabAccent(panel, 1), 0.8) << "the second tab is not marked";
    EXPECT_LT(tabAccent(panel, 0), 0.1);
    p.clickRightButton(1, 240);
    ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1600; }, 5000)) << "window did not shrink";
    Sleep(400);
    p.clickRightButton(1);
    ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1840; }, 5000));
    Sleep(600);
    EXPECT_GT(tabAccent(Grab(), 1), 0.8) << "the tab was not kept while the panel was hidden";
    p.clickRightButton(1, 240);
    ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1600; }, 5000));
    Sleep(800);
    const bool blue = p.waitColour(kBlue);
    Grab().save("playlist_panel_closed");
    EXPECT_TRUE(blue) << "no video after the panel closed";
  }
  std::vector<Ring> rings;
  {
    SCOPED_TRACE("settings: to SW RGBA");
    p.clickRightButton(0);
    ASSERT_TRUE(WaitUntil([&] { return (rings = FindRadioRings(Grab())).size() == 3; }, 5000))
        << "settings dialog not found (" << rings.size() << " rings), see " << Grab().save("settings_not_found");
    EXPECT_TRUE(rings[2].accent) << "native is not the selected option";
    EXPECT_FALSE(p.videoHostShown()) << "the video host covers the dialog";
    Grab().save("settings_dialog_native");
    Click(rings[0].x - 200, rings[0].y);
    ASSERT_TRUE(WaitUntil(
        [&] {
          rings = FindRadioRings(Grab());
          return rings.size() == 3 && rings[0].accent;
        },
        5000))
        << "SW RGBA not selected (" << rings.size() << " rings), see " << Grab().save("settings_not_switched");
    Sleep(500);
    Grab().save("settings_dialog_sw");
    Key("Escape");
    Sleep(500);
    EXPECT_FALSE(p.videoHostShown()) << "a video host after leaving native mode";
    // The clip goes on where it was on the new core.
    EXPECT_TRUE(p.waitColour(kBlue)) << "no video in SW RGBA";
    EXPECT_TRUE(p.videoMoves());
  }
  {
    SCOPED_TRACE("debug overlay");
    MoveTo(p.videoArea().x + 100, p.videoArea().y + 100);
    Key("Tab");
    Sleep(1500);
    const Shot overlay = Grab();
    overlay.save("debug_overlay_sw_rgba");
    EXPECT_GT(TextInUpperLeft(p, overlay), 0.004) << "no debug overlay after Tab";
    Key("Tab");
    Sleep(600);
    EXPECT_LT(TextInUpperLeft(p, Grab()), 0.001) << "overlay still shown after the second Tab";
  }
  {
    SCOPED_TRACE("settings: back to native");
    p.clickRightButton(0);
    ASSERT_TRUE(WaitUntil([&] { return (rings = FindRadioRings(Grab())).size() == 3; }, 5000));
    EXPECT_TRUE(rings[0].accent);
    Click(rings[2].x - 200, rings[2].y);
    // The new video host window stays hidden under the open dialog and shows when it closes.
    ASSERT_TRUE(WaitUntil(
        [&] {
          rings = FindRadioRings(Grab());
          return rings.size() == 3 && rings[2].accent;
        },
        8000));
    Sleep(1000);
    Grab().save("settings_switched_to_native");
    EXPECT_FALSE(p.videoHostShown()) << "the new video host covers the dialog";
    EXPECT_EQ(FindRadioRings(Grab()).size(), 3u) << "the dialog is hidden";
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 8000))
        << "no video host after the dialog closed";
    EXPECT_TRUE(p.waitColour(kBlue)) << "the switch to native did not reload the clip";
    EXPECT_TRUE(p.videoMoves());
    Grab().save("native_again_playing");
  }
  {
    // With the GL scene graph the GPU texture backend plays; without one its option
    // is dimmed with the reason, a click on it changes nothing, and the picture,
    // the control bar and its settings button stay.
    SCOPED_TRACE("settings: the GPU texture option");
    p.clickRightButton(0);
    ASSERT_TRUE(WaitUntil([&] { return (rings = FindRadioRings(Grab())).size() == 3; }, 5000));
    Click(rings[1].x - 200, rings[1].y);
    Sleep(1500);
    rings = FindRadioRings(Grab());
    Grab().save(GlForced() ? "settings_gpu_texture_gl" : "settings_gpu_texture_refused");
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[1].accent, GlForced());
    EXPECT_EQ(rings[2].accent, !GlForced()) << "native is no longer the selected option";
    Key("Escape");
    Sleep(500);
    // With GL the clip goes on where it was on the GPU texture backend's new core.
    EXPECT_TRUE(p.waitColour(kBlue)) << "no picture after picking the GPU texture option";
    EXPECT_TRUE(p.videoMoves());
    EXPECT_GT(Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel), 0.5) << "no control bar";
    Grab().save(GlForced() ? "gpu_texture_playing" : "native_after_refused_gpu_texture");
  }
  ExpectCleanClose(p);
}

// The bar at its three width classes: all controls; compact (no playlist button,
// volume slider 90 wide); narrow (no URL button, no volume group).
TEST(PlayerE2E, BarWidthClasses) {
  if (!Managed()) GTEST_SKIP() << "runs with openbox";
  Player p("widths");
  StartReady(p);
  struct Class {
    Shot shot;
    Rect client;
    int row = 0;
  };
  auto take = [&](int width, const char* name) {
    FitOnScreen(p, width, 600);
    MoveTo(p.videoArea().x + 100, p.videoArea().y + 100);  // no hover highlight on the bar
    Sleep(400);
    Class c{Grab(), p.client(), p.buttonRowY()};
    c.shot.save(std::string("bar_width_") + std::to_string(width) + "_" + name);
    return c;
  };
  const Class full = take(1000, "all");
  const Class compact = take(700, "compact");
  const Class narrow = take(600, "narrow");
  auto icon = [](const Class& c, int x) { return c.shot.image().copy(x - 12, c.row - 12, 24, 24); };
  auto fromRight = [](const Class& c, int k) { return c.client.right() - 25 - 30 * k; };
  auto leftX = [](const Class& c, int i) { return c.client.x + 25 + 30 * i; };
  // Width of the accent (active) part of the volume track left of button `k`.
  auto volumeAccent = [&](const Class& c, int k) {
    const int sliderRight = fromRight(c, k) - 15 - 6;
    const auto accent = c.shot.bounds({sliderRight - 120, c.row - 4, 120, 9}, IsAccent);
    return accent ? accent->w : 0;
  };
  // All: settings, playlist, fullscreen, tracks, then the volume slider (110 wide, 90 of track).
  EXPECT_NE(icon(full, fromRight(full, 1)), icon(full, fromRight(full, 2)));
  EXPECT_NEAR(volumeAccent(full, 3), 90, 6);
  // Compact: the fullscreen button moves into the playlist button's place; volume 90 wide.
  EXPECT_EQ(icon(compact, fromRight(compact, 1)), icon(full, fromRight(full, 2)))
      << "compact: the button beside settings is not the fullscreen button";
  EXPECT_NEAR(volumeAccent(compact, 2), 70, 6) << "compact volume slider is not 90 wide";
  // Narrow: no volume group, no URL button.
  EXPECT_FALSE(
      narrow.shot.bounds({narrow.client.right() - 300, narrow.row - 4, 300, 9}, IsAccent).has_value())
      << "narrow: the volume slider is still there";
  EXPECT_EQ(icon(narrow, leftX(narrow, 4)), icon(full, leftX(full, 4)));
  EXPECT_NE(icon(narrow, leftX(narrow, 5)), icon(full, leftX(full, 5)))
      << "narrow: the URL button is still there";
  ExpectCleanClose(p);
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
