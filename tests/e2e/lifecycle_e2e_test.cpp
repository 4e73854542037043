// SPDX-License-Identifier: GPL-3.0-or-later
// Whole journeys through the real player under Xvfb with openbox: a clip played
// to its end and played again, Stop then Play, sources that cannot be opened
// followed by a good one, backend switches while a clip plays, and a seek in the
// native backend. Every step is checked on screen; screenshots go to artifacts/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "e2e_support.h"

namespace {

using namespace e2e;

const Rgb kBlue{30, 80, 220};
const Rgb kOrange{230, 120, 20};

std::string Base(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Starts the player, brings its window to 1600 x 900 on the screen and waits for
// the bar and the native video host.
void StartReady(Player& p) {
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ResizeClient(p.window(), 60, 60, 1600, 900);
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1600 && p.client().h == 900; }, 5000));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
      },
      10000));
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));
  Sleep(700);
}

// The seek slider's position in seconds of a 60 s clip.
std::optional<double> SecondsShown(const Player& p) {
  auto share = p.seekShare(Grab());
  if (!share) return std::nullopt;
  return *share * kClipSeconds;
}

bool BoxIsBlack(const Player& p) {
  const Rect b = p.videoBox();
  return Grab().share({b.x + 10, b.y + 10, b.w - 20, b.h - 20}, [](Rgb c) { return IsBlack(c, 20); }) > 0.97;
}

// End of a clip, then Play; Stop, then Play; on the native and the software backend.
TEST(LifecycleE2E, PlayToTheEndThenPlayAndStopThenPlay) {
  Player p("lifecycle");
  StartReady(p);
  // 4 s: left half blue, no audio.
  const std::string clip = MakeClip(MediaDir() + "/short_blue.mp4", "0x1E50DC", 4);
  for (int backend : {2, 0}) {
    const std::string tag = backend == 2 ? "native" : "sw";
    SCOPED_TRACE(tag);
    if (backend != 2) ASSERT_TRUE(SelectBackend(p, backend));
    ASSERT_TRUE(p.dropFile(clip));
    ASSERT_TRUE(p.waitTitle("Morvelo | " + Base(clip))) << p.title();
    ASSERT_TRUE(p.waitColour(kBlue));
    ASSERT_TRUE(WaitUntil([&] { return p.seekShare(Grab()).value_or(1) < 0.5; }, 5000))
        << "not from the start";

    // At the end the last picture stays and the slider is at its end.
    ASSERT_TRUE(WaitUntil([&] { return p.seekShare(Grab()).value_or(0) > 0.97; }, 12000));
    Sleep(600);
    Grab().save("end_of_clip_" + tag);
    EXPECT_TRUE(p.showsColour(Grab(), kBlue)) << "the last picture is gone at the end";
    EXPECT_FALSE(p.videoMoves(500)) << "still playing at the end";
    EXPECT_EQ(p.title(), "Morvelo | " + Base(clip));

    // Play starts over from the beginning.
    p.clickLeftButton(0);
    EXPECT_TRUE(WaitUntil([&] { return p.seekShare(Grab()).value_or(1) < 0.6; }, 5000));
    EXPECT_TRUE(p.videoMoves()) << "Play at the end did nothing";
    Grab().save("played_again_" + tag);

    // Stop leaves a black box; Play opens the clip again.
    p.clickLeftButton(1);
    EXPECT_TRUE(WaitUntil([&] { return BoxIsBlack(p); }, 5000)) << "a picture after Stop";
    Grab().save("stopped_" + tag);
    p.clickLeftButton(0);
    EXPECT_TRUE(p.waitColour(kBlue)) << "Play after Stop did not open the clip again";
    EXPECT_TRUE(p.videoMoves());
    Grab().save("played_after_stop_" + tag);
  }
  EXPECT_EQ(p.close(true), 0);
}

// Sources the player takes but cannot open: the error text names them, the title
// goes back, standard output has the line, and the next good file plays.
TEST(LifecycleE2E, BrokenSourcesThenAGoodOne) {
  Player p("broken");
  StartReady(p);
  const std::string dir = MediaDir();
  const std::string empty = dir + "/zero_bytes.mp4";
  WriteText(empty, "");
  const std::string text = dir + "/text_named.mp4";
  WriteText(text, "not a video at all\n");
  const std::string missing = dir + "/does_not_exist.mp4";
  struct Case {
    std::string source;
    bool viaUrl;
    std::string error;
  };
  const Case cases[] = {
      {missing, true, "Failed to load url: " + missing},
      {"http://127.0.0.1:9/x.mp4", true, "Failed to load url: http://127.0.0.1:9/x.mp4"},
      {empty, false, "Failed to load video file: " + empty},
      {text, false, "Failed to load video file: " + text},
  };
  const std::string good = TestClips().orangeMute;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ++n;
    if (c.viaUrl)
      ASSERT_TRUE(p.openUrl(c.source));
    else
      ASSERT_TRUE(p.dropFile(c.source));
    EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 8000)) << "no error text";
    Grab().save("broken_source_" + std::to_string(n));
    EXPECT_TRUE(p.waitTitle("Morvelo")) << p.title();
    EXPECT_TRUE(WaitUntil([&] { return p.stdoutText().find(c.error + "\n") != std::string::npos; }, 3000))
        << p.stdoutText();

    // The good file, by a drop, Ctrl+O and Ctrl+L in turn (the error state has no
    // bar to click), plays with its picture and brings the bar back.
    std::string title = "Morvelo | " + Base(good);
    switch (n % 3) {
      case 0:
        ASSERT_TRUE(p.dropFile(good));
        break;
      case 1:
        ASSERT_TRUE(p.openFileDialog(good, /*viaKey=*/true));
        break;
      case 2:
        ASSERT_TRUE(p.openUrl(good, false, /*viaKey=*/true));
        title = "Morvelo | " + (good.size() <= 60 ? good : good.substr(0, 57) + "...");
        break;
    }
    EXPECT_TRUE(p.waitTitle(title)) << p.title();
    const bool plays = p.waitColour(kOrange);
    EXPECT_TRUE(plays) << "the good file after a broken one does not play";
    if (!plays) Grab().save("broken_source_then_good_" + std::to_string(n));
    EXPECT_TRUE(p.videoMoves());
    EXPECT_FALSE(p.showsErrorText(Grab()));
    EXPECT_GT(Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel), 0.5) << "no control bar";
  }
  EXPECT_EQ(p.close(true), 0);
}

// With Qt's GL scene graph forced (QSG_RHI_BACKEND=opengl), as on a machine with a
// GPU; otherwise the software scene graph, which offers no GPU texture backend.
bool GlForced() {
  const char* value = std::getenv("QSG_RHI_BACKEND");
  return value && std::string(value) == "opengl";
}

// Native, SW RGBA, GPU texture (where offered), native again while a clip plays:
// each switch goes on from where the clip was.
TEST(LifecycleE2E, BackendSwitchesKeepThePosition) {
  Player p("switches");
  StartReady(p);
  ASSERT_TRUE(p.dropFile(TestClips().orangeMute));
  ASSERT_TRUE(p.waitColour(kOrange));
  Sleep(4000);
  std::vector<int> backends = {0, 1, 2};
  if (!GlForced()) backends = {0, 2};
  for (int backend : backends) {
    SCOPED_TRACE(backend);
    auto before = SecondsShown(p);
    ASSERT_TRUE(before.has_value());
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(SelectBackend(p, backend));
    ASSERT_TRUE(p.waitColour(kOrange)) << "no picture after the switch";
    EXPECT_TRUE(p.videoMoves()) << "not playing after the switch";
    auto after = SecondsShown(p);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(*after, *before - 1.0);
    EXPECT_LE(*after, *before + elapsed + 1.0);
    EXPECT_GT(*after, 2.0) << "started over";
    Grab().save("switched_to_" + std::to_string(backend));
  }
  EXPECT_EQ(p.close(true), 0);
}

// A seek in the native backend draws no seek bar of the player core's own over
// the video: the solid left half stays solid while the seek shows.
TEST(LifecycleE2E, NativeSeekShowsOnlyTheBarsSlider) {
  Player p("seek");
  StartReady(p);
  ASSERT_TRUE(p.dropFile(TestClips().orangeMute));
  ASSERT_TRUE(p.waitColour(kOrange));
  p.clickLeftButton(0);  // pause: the picture stands still
  Sleep(600);
  const Rect b = p.videoBox();
  const Rect leftHalf{b.x + 8, b.y + 8, b.w / 2 - 16, b.h - 16};
  auto orange = [](Rgb c) { return Near(c, kOrange, 40); };
  ASSERT_GT(Grab().share(leftHalf, orange), 0.97);
  MoveTo(b.x + b.w / 2, b.y + b.h / 2);
  Key("Right");
  for (int i = 0; i < 6; ++i) {
    Sleep(120);
    const Shot shot = Grab();
    if (i == 1) shot.save("native_seek");
    EXPECT_GT(shot.share(leftHalf, orange), 0.97) << "something drawn over the video while seeking";
  }
  EXPECT_EQ(p.close(true), 0);
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, true); }
