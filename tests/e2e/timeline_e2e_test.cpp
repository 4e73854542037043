// SPDX-License-Identifier: GPL-3.0-or-later
// The seek bar's timeline on the real player with the native video host (the
// backend the player picks here): chapter marks on the bar, and the tip under the
// pointer, which the host would cover above the bar. Driven with xdotool under
// Xvfb and openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "e2e_support.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

// A dark-blue 60 s clip with chapters at 0, 15, 30 and 45 s, made once.
std::string ChapterClip() {
  const std::string dir = MediaDir() + "/timeline";
  const std::string clip = dir + "/chapters.mkv";
  if (access(clip.c_str(), R_OK) == 0) return clip;
  Run({"mkdir", "-p", dir});
  const std::string meta = dir + "/meta-" + std::to_string(getpid()) + ".txt";
  std::string text = ";FFMETADATA1\n";
  const char* titles[] = {"Opening", "Quarter", "Middle", "Last"};
  for (int i = 0; i < 4; ++i)
    text += "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + std::to_string(i * 15000) +
            "\nEND=" + std::to_string((i + 1) * 15000) + "\ntitle=" + titles[i] + "\n";
  WriteText(meta, text);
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
                 "-i",
                 meta,
                 "-map",
                 "0:v",
                 "-map_chapters",
                 "1",
                 "-c:v",
                 "libx264",
                 "-preset",
                 "ultrafast",
                 "-pix_fmt",
                 "yuv420p",
                 "-f",
                 "matroska",
                 partial},
                nullptr, 120000),
            0);
  Run({"rm", "-f", meta});
  Run({"mv", partial, clip});
  return clip;
}

bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class Timeline : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
  }
};

TEST_F(Timeline, ChapterMarksAndTheTipOverTheNativeVideoHost) {
  Player p("timeline", {}, {ChapterClip()});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 15000)) << "no native video host";
  ASSERT_TRUE(p.waitColour(Rgb{16, 48, 80}, 15000)) << "no picture; see " << Grab().save("timeline_start");

  // The seek line: 6 px under the bar's top, 14 px high; its track 10 px in from each end.
  const Rect client = p.client();
  const int lineY = p.barTop() + 13;
  auto trackX = [&](double share) { return client.x + 10 + static_cast<int>(share * (client.w - 20)); };
  for (double share : {0.25, 0.5, 0.75}) {
    EXPECT_TRUE(WaitUntil(
        [&] {
          const Shot shot = Grab();
          return shot.share(Rect{trackX(share) - 3, lineY - 4, 7, 1}, White) > 0;
        },
        8000))
        << share << "; see " << Grab().save("timeline_marks");
  }

  // The tip lies over the bar's buttons: the host covers the view above the bar.
  const Rect tipArea{trackX(0.5) - 80, p.barTop() + 20, 160, 30};
  EXPECT_EQ(Grab().share(tipArea, IsAccent), 0.0) << "see " << Grab().save("timeline_no_tip");
  MoveTo(trackX(0.5) + 1, lineY);
  EXPECT_TRUE(WaitUntil([&] { return Grab().share(tipArea, IsAccent) > 0.005; }, 8000))
      << "no chapter title under the pointer; see " << Grab().save("timeline_tip");
  MoveTo(client.x + client.w / 2, client.y + 100);
  EXPECT_TRUE(WaitUntil([&] { return Grab().share(tipArea, IsAccent) == 0.0; }, 8000))
      << "the tip stays; see " << Grab().save("timeline_tip_left");

  EXPECT_EQ(p.close(true), 0);
  EXPECT_FALSE(p.crashReportExists());
}

// Paused, the chapter keys jump to each chapter's start.
TEST_F(Timeline, ChapterKeysOnTheNativeVideoHost) {
  Player p("timeline_keys", {}, {ChapterClip()});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 15000)) << "no native video host";
  ASSERT_TRUE(p.waitColour(Rgb{16, 48, 80}, 15000))
      << "no picture; see " << Grab().save("timeline_keys_start");
  ASSERT_TRUE(WaitUntil([&] { return p.seekShare(Grab()).value_or(0) > 0.03; }, 15000)) << "not playing";
  Key("space");
  double seen = -1;
  auto settlesAt = [&](double share) {
    return WaitUntil(
        [&] {
          const std::optional<double> at = p.seekShare(Grab());
          seen = at.value_or(-1);
          return at && std::abs(*at - share) < 0.008;
        },
        8000);
  };
  struct Step {
    const char* key;
    double share;
  };
  for (const Step& s : {Step{"ctrl+Right", 0.25}, Step{"ctrl+Right", 0.5}, Step{"ctrl+Left", 0.25},
                        Step{"ctrl+Right", 0.5}}) {
    Key(s.key);
    EXPECT_TRUE(settlesAt(s.share)) << s.key << " to " << s.share << ", at " << seen << "; see "
                                    << Grab().save("timeline_keys");
  }

  EXPECT_TRUE(p.qmlWarnings().empty());
  EXPECT_EQ(p.close(true), 0);
  EXPECT_FALSE(p.crashReportExists());
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
