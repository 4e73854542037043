// SPDX-License-Identifier: GPL-3.0-or-later
// Network streams as the screen shows them, end to end under Xvfb with openbox,
// on the native and the software backend, against servers on 127.0.0.1 that the
// tests start: "connecting" while a server does not answer (Escape, another open
// and closing give it up), the buffering badge and the cached times on the seek
// bar with a slow server, the control bar under an error text, and the address
// dialog's refusal of text that is no address.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_support.h"
#include "stream_test_server.h"

namespace {

using namespace e2e;

const Rgb kBlue{30, 80, 220};
const Rgb kOrange{230, 120, 20};
const Rgb kCached{0xA8, 0xA8, 0xA8};

struct Backend {
  int index;
  const char* tag;
};
const Backend kBackends[] = {{2, "native"}, {0, "sw"}};

void StartReady(Player& p) {
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ResizeClient(p.window(), 60, 60, 1280, 800);
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1280; }, 5000));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
      },
      10000));
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));
  Sleep(700);
}

bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The middle of the video area, where the connecting display and the buffering
// badge are drawn.
Rect Middle(const Player& p) {
  const Rect a = p.videoArea();
  return {a.x + a.w / 2 - 150, a.y + a.h / 2 - 70, 300, 140};
}

// The yellow spinner in the middle of the video area, over black (connecting).
bool ShowsConnecting(const Player& p, const Shot& shot) {
  const Rect m = Middle(p);
  const Rect a = p.videoArea();
  const Rect left{a.x + 20, a.y + 20, a.w / 4, a.h - 40};
  return shot.share(m, IsAccent) > 0.002 && shot.share(m, White) > 0.002 &&
         shot.share(left, [](Rgb c) { return IsBlack(c); }) > 0.99;
}

bool NothingInTheMiddle(const Player& p, const Shot& shot) {
  return shot.share(Middle(p), IsAccent) == 0 && shot.share(Middle(p), White) == 0;
}

// A clip that takes more bytes a second than the slow server sends: left half
// blue, right half grey noise (nothing in the accent's yellow), 30 s.
std::string HeavyClip() {
  const std::string path = MediaDir() + "/heavy_blue.mp4";
  if (std::filesystem::exists(path)) return path;
  const std::string part = path + ".part" + std::to_string(getpid()) + ".mp4";
  const int rc = Run({"ffmpeg",
                      "-v",
                      "error",
                      "-y",
                      "-f",
                      "lavfi",
                      "-i",
                      "color=c=0x1E50DC:s=320x360:r=30:d=30",
                      "-f",
                      "lavfi",
                      "-i",
                      "color=c=0x404040:s=320x360:r=30:d=30,noise=alls=60:allf=t",
                      "-filter_complex",
                      "[0:v][1:v]hstack=inputs=2[v]",
                      "-map",
                      "[v]",
                      "-c:v",
                      "libx264",
                      "-preset",
                      "ultrafast",
                      "-b:v",
                      "1500k",
                      "-maxrate",
                      "1500k",
                      "-bufsize",
                      "1500k",
                      "-g",
                      "30",
                      "-pix_fmt",
                      "yuv420p",
                      "-movflags",
                      "+faststart",
                      "-t",
                      "30",
                      part},
                     nullptr, 120000);
  if (rc == 0) std::filesystem::rename(part, path);
  return path;
}

// Pixels of the cached band on the seek line, right of the playhead.
int CachedPixels(const Player& p, const Shot& shot) {
  const Rect c = p.client();
  const int y = p.barTop() + 13;
  int count = 0;
  for (int x = c.x + 10; x < c.right() - 10; ++x) {
    bool any = false;
    for (int dy = -2; dy <= 2 && !any; ++dy) any = Near(shot.at(x, y + dy), kCached, 16);
    count += any;
  }
  return count;
}

// A server that accepts and never answers: "connecting" shows at once over the
// video area (the native host leaves it uncovered), the screen keeps taking keys,
// and Escape, another open or closing the window give the connection up at once.
TEST(StreamsE2E, AnUnansweringServerShowsConnectingUntilItIsGivenUp) {
  std::unique_ptr<StreamTestServer> server = StreamTestServer::Hanging();
  ASSERT_TRUE(server);
  Player p("connecting");
  StartReady(p);
  const std::string clip = TestClips().orangeMute;
  // The software backend first: the window closes on the native one, whose core
  // must go before its window while it still connects.
  for (const Backend& b : {kBackends[1], kBackends[0]}) {
    SCOPED_TRACE(b.tag);
    ASSERT_TRUE(SelectBackend(p, b.index));
    const int before = server->accepted();
    ASSERT_TRUE(p.openUrl(server->url("/hang.mp4")));
    EXPECT_TRUE(WaitUntil([&] { return ShowsConnecting(p, Grab()); }, 5000, 40))
        << "no connecting display; see " << Grab().save(std::string("connecting_missing_") + b.tag);
    ASSERT_TRUE(WaitUntil([&] { return server->accepted() > before && server->open() > 0; }, 10000));
    Grab().save(std::string("connecting_") + b.tag);
    // The screen is live meanwhile: the volume follows its keys.
    const double volume = p.volumeShare();
    Key("Down");
    Key("Down");
    EXPECT_TRUE(WaitUntil([&] { return p.volumeShare() < volume - 0.05; }, 5000)) << "the keys are not taken";
    Key("Up");
    Key("Up");

    // Escape: the display goes and the core lets the connection go.
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return NothingInTheMiddle(p, Grab()); }, 5000))
        << "see " << Grab().save(std::string("connecting_after_escape_") + b.tag);
    EXPECT_TRUE(WaitUntil([&] { return server->open() == 0; }, 5000))
        << "the core still holds the connection";

    // Stop gives it up as well.
    ASSERT_TRUE(p.openUrl(server->url("/hang-stop.mp4")));
    ASSERT_TRUE(WaitUntil([&] { return ShowsConnecting(p, Grab()); }, 5000, 40));
    ASSERT_TRUE(WaitUntil([&] { return server->open() > 0; }, 10000));
    p.clickLeftButton(1);
    EXPECT_TRUE(WaitUntil([&] { return NothingInTheMiddle(p, Grab()) && server->open() == 0; }, 5000))
        << "see " << Grab().save(std::string("connecting_after_stop_") + b.tag);

    // Another open gives it up too, and what was opened plays.
    ASSERT_TRUE(p.openUrl(server->url("/hang-again.mp4")));
    ASSERT_TRUE(WaitUntil([&] { return ShowsConnecting(p, Grab()); }, 5000, 40));
    ASSERT_TRUE(WaitUntil([&] { return server->open() > 0; }, 10000));
    ASSERT_TRUE(p.dropFile(clip));
    EXPECT_TRUE(p.waitColour(kOrange)) << "see " << Grab().save(std::string("connecting_then_clip_") + b.tag);
    EXPECT_TRUE(WaitUntil([&] { return server->open() == 0; }, 5000));
    p.clickLeftButton(1);  // Stop
  }
  // Closing while a connection is still being made.
  ASSERT_TRUE(p.openUrl(server->url("/hang-at-close.mp4")));
  ASSERT_TRUE(WaitUntil([&] { return server->open() > 0; }, 10000));
  EXPECT_EQ(p.qmlWarnings(), std::vector<std::string>{});
  EXPECT_EQ(p.close(true), 0);
}

// A server slower than the stream: the picture comes, then the buffering badge
// over it whenever the cache runs dry, and the seek bar shows what the cache holds
// ahead of the playhead.
TEST(StreamsE2E, ASlowServerShowsBufferingAndTheCachedTimes) {
  const std::string clip = HeavyClip();
  ASSERT_TRUE(std::filesystem::exists(clip));
  std::unique_ptr<StreamTestServer> server = StreamTestServer::Throttled(clip, 90000);
  ASSERT_TRUE(server);
  Player p("buffering");
  StartReady(p);
  for (const Backend& b : kBackends) {
    SCOPED_TRACE(b.tag);
    if (b.index != 2) ASSERT_TRUE(SelectBackend(p, b.index));
    ASSERT_TRUE(p.openUrl(server->url("/heavy.mp4")));
    // Reached slowly, the address shows that it connects before its first picture.
    bool connectingFirst = false;
    EXPECT_TRUE(WaitUntil(
        [&] {
          const Shot shot = Grab();
          connectingFirst = ShowsConnecting(p, shot);
          return connectingFirst || p.showsColour(shot, kBlue);
        },
        30000, 40));
    EXPECT_TRUE(connectingFirst) << "the picture came without the connecting display";
    ASSERT_TRUE(p.waitColour(kBlue, 60000))
        << "no picture; see " << Grab().save(std::string("slow_") + b.tag);
    bool buffering = false;
    EXPECT_TRUE(WaitUntil(
        [&] {
          const Shot shot = Grab();
          // The badge's white text over the picture (which holds no white).
          buffering = p.showsColour(shot, kBlue) && shot.share(Middle(p), White) > 0.001;
          if (buffering) shot.save(std::string("buffering_") + b.tag);
          return buffering;
        },
        60000, 100))
        << "no buffering badge; see " << Grab().save(std::string("no_buffering_") + b.tag);
    // Paused, the cache goes on filling ahead of the playhead.
    p.clickLeftButton(0);
    EXPECT_TRUE(WaitUntil([&] { return CachedPixels(p, Grab()) > 20; }, 30000))
        << "no cached band; see " << Grab().save(std::string("no_cached_band_") + b.tag);
    Grab().save(std::string("cached_band_") + b.tag);
    p.clickLeftButton(1);  // Stop
    // (The thumb's smoothed edge has a few pixels of the band's grey.)
    EXPECT_TRUE(WaitUntil([&] { return CachedPixels(p, Grab()) < 8; }, 5000)) << "the band stays after Stop";
  }
  EXPECT_EQ(p.qmlWarnings(), std::vector<std::string>{});
  EXPECT_EQ(p.close(true), 0);
}

// After an error the control bar stays under the text: its buttons open the file
// dialog, the address dialog, the settings and the panel, and the right-click
// menu opens over the error.
TEST(StreamsE2E, AfterAnErrorTheBarAndTheMenuWork) {
  Player p("error_bar");
  StartReady(p);
  const std::string broken = MediaDir() + "/not_a_video.mp4";
  WriteText(broken, "This is not a video.\n");
  for (const Backend& b : kBackends) {
    SCOPED_TRACE(b.tag);
    if (b.index != 2) ASSERT_TRUE(SelectBackend(p, b.index));
    ASSERT_TRUE(p.dropFile(broken));
    ASSERT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 15000))
        << "no error text; see " << Grab().save(std::string("error_missing_") + b.tag);
    const Shot shot = Grab();
    shot.save(std::string("error_with_bar_") + b.tag);
    EXPECT_GT(shot.share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel), 0.5) << "no control bar";

    p.clickLeftButton(4);
    EXPECT_TRUE(WaitUntil([&] { return FileDialogShown(Grab(), p.client()); }, 8000))
        << "no file dialog; see " << Grab().save(std::string("error_no_dialog_") + b.tag);
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !FileDialogShown(Grab(), p.client()); }, 5000));
    Sleep(500);

    // The address dialog, the settings and the panel by their buttons.
    const Rect c = p.client();
    const Rect middle{c.x + c.w / 2 - 400, c.y + c.h / 2 - 300, 800, 600};
    p.clickLeftButton(5);
    EXPECT_TRUE(WaitUntil([&] { return FindButton(Grab(), IsAccent, middle).has_value(); }, 5000))
        << "no address dialog; see " << Grab().save(std::string("error_no_url_dialog_") + b.tag);
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !FindButton(Grab(), IsAccent, middle).has_value(); }, 5000));
    p.clickRightButton(0);
    EXPECT_TRUE(WaitUntil([&] { return FindRadioRings(Grab()).size() == 3; }, 5000))
        << "no settings; see " << Grab().save(std::string("error_no_settings_") + b.tag);
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return FindRadioRings(Grab()).empty(); }, 5000));
    p.clickRightButton(1);
    EXPECT_TRUE(WaitUntil(
        [&] {
          const Rect now = p.client();
          return Grab().share({now.right() - 230, now.y + 60, 220, 300}, IsPanel) > 0.8;
        },
        8000))
        << "no panel; see " << Grab().save(std::string("error_no_panel_") + b.tag);
    p.clickRightButton(1, 240);
    ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1280; }, 5000)) << "the panel stays";
    Sleep(500);
    EXPECT_TRUE(p.showsErrorText(Grab())) << "see " << Grab().save(std::string("error_after_panel_") + b.tag);

    const Rect a = p.videoArea();
    Click(a.x + 100, a.y + 60, 3);
    EXPECT_TRUE(WaitUntil(
        [&] {
          return Grab().share({a.x + 110, a.y + 70, 120, 200}, [](Rgb c) {
            return Near(c, Rgb{0x26, 0x26, 0x2A}, 3);
          }) > 0.5;
        },
        5000))
        << "no menu; see " << Grab().save(std::string("error_no_menu_") + b.tag);
    Key("Escape");
    Sleep(600);
    EXPECT_TRUE(p.showsErrorText(Grab())) << "see " << Grab().save(std::string("error_after_menu_") + b.tag);
  }
  EXPECT_EQ(p.qmlWarnings(), std::vector<std::string>{});
  EXPECT_EQ(p.close(true), 0);
}

// Text that is no address and no path is refused in the dialog, in red under the
// field, and nothing loads; a good address is taken from the same dialog.
TEST(StreamsE2E, TheAddressDialogRefusesTextThatIsNoAddress) {
  Player p("address_refused");
  StartReady(p);
  EXPECT_FALSE(p.openUrl("ht!tp:/x")) << "the dialog closed";
  const Rect c = p.client();
  const Rect dialog{c.x + c.w / 2 - 300, c.y + c.h / 2 - 200, 600, 400};
  const Shot shot = Grab();
  shot.save("address_refused");
  EXPECT_GT(shot.share(dialog,
                       [](Rgb x) {
                         return Near(x, Rgb{0xFF, 0x6B, 0x6B}, 40);
                       }),
            0.0005)
      << "no reason in red";
  EXPECT_EQ(p.title(), "Morvelo");
  Key("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !FindButton(Grab(), IsAccent, dialog).has_value(); }, 5000));
  const std::string clip = TestClips().orangeMute;
  ASSERT_TRUE(p.openUrl(clip));
  EXPECT_TRUE(p.waitColour(kOrange));
  EXPECT_EQ(p.qmlWarnings(), std::vector<std::string>{});
  EXPECT_EQ(p.close(true), 0);
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, true); }
