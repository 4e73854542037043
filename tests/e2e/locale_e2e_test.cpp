// SPDX-License-Identifier: GPL-3.0-or-later
// The player under the locales of real desktop sessions (the UI's own language,
// an English one and one with a decimal comma): the command-line clip plays with
// its picture, a click on the seek slider, a backend switch in the settings
// dialog, the subtitle off and on through the track menu, and the next start resumes where the
// close left it. And the player's sound reaches the session's sound server
// through its default audio output. Under Xvfb with openbox and the harness's
// private PulseAudio server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "e2e_support.h"

namespace {

using namespace e2e;

const Rgb kBlue{30, 80, 220};
constexpr int kJourneySeconds = 90;  // long enough to be remembered

XServer* g_server = nullptr;

// Left half blue, right half the moving test pattern, a sine tone, and one
// subtitle that is long enough to cross the blue half.
std::string JourneyClip() {
  const std::string dir = MediaDir() + "/locale";
  const std::string clip = dir + "/journey.mkv";
  if (access(clip.c_str(), R_OK) == 0) return clip;
  Run({"mkdir", "-p", dir});
  const std::string srt = dir + "/journey.srt";
  WriteText(srt, "1\n00:00:00,000 --> 00:01:30,000\nSUBTITLE 字幕 LOCALE 区域 SUBTITLE 字幕 LOCALE\n");
  const std::string d = std::to_string(kJourneySeconds);
  const std::string part = dir + "/partial-" + std::to_string(getpid()) + ".mkv";
  EXPECT_EQ(Run({"ffmpeg",
                 "-v",
                 "error",
                 "-nostdin",
                 "-y",
                 "-f",
                 "lavfi",
                 "-i",
                 "color=c=0x1E50DC:s=320x360:r=30:d=" + d,
                 "-f",
                 "lavfi",
                 "-i",
                 "testsrc=s=320x360:r=30:d=" + d,
                 "-f",
                 "lavfi",
                 "-i",
                 "sine=f=440:d=" + d,
                 "-i",
                 srt,
                 "-filter_complex",
                 "[0:v][1:v]hstack=inputs=2[v]",
                 "-map",
                 "[v]",
                 "-map",
                 "2:a",
                 "-map",
                 "3",
                 "-c:v",
                 "libx264",
                 "-preset",
                 "ultrafast",
                 "-pix_fmt",
                 "yuv420p",
                 "-g",
                 "30",
                 "-c:a",
                 "aac",
                 "-c:s",
                 "srt",
                 "-disposition:s:0",
                 "0",
                 "-t",
                 d,
                 part},
                nullptr, 120000),
            0);
  Run({"mv", part, clip});
  return clip;
}

// Brings the window to 1600 x 900 and waits for the bar (and, where `nativeHost`,
// the native video host the player starts with).
void StartReady(Player& p, bool nativeHost) {
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ResizeClient(p.window(), 60, 60, 1600, 900);
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1600 && p.client().h == 900; }, 5000));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
      },
      10000))
      << "no control bar; see " << Grab().save("locale_no_bar");
  if (nativeHost) ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));
  Sleep(700);
}

// The seek slider's position in seconds of the journey clip.
std::optional<double> SecondsShown(const Player& p) {
  auto share = p.seekShare(Grab());
  if (!share) return std::nullopt;
  return *share * kJourneySeconds;
}

// A click on the seek slider's track at `share` of its length.
void ClickSeekTrack(const Player& p, double share) {
  const Rect c = p.client();
  Click(c.x + 10 + static_cast<int>(share * (c.w - 20)), p.barTop() + 13);
}

// Subtitle text over the blue half: white in the lower part of its left half.
double SubtitleOverBlue(const Player& p) {
  const Rect box = p.videoBox();
  return Grab().share(Rect{box.x, box.y + box.h * 6 / 10, box.w / 2, box.h * 4 / 10},
                      [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
}

bool Near(std::optional<double> at, double expected, double tolerance) {
  return at && std::abs(*at - expected) <= tolerance;
}

class LocaleJourneys : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!g_server->windowManager()) GTEST_SKIP() << "runs with openbox";
    char pattern[] = "/tmp/morvelo_locale_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
  }
  void TearDown() override {
    if (!home_.empty()) e2e::Run({"rm", "-rf", home_});
  }
  // Both starts share the folders of what is remembered.
  std::vector<std::pair<std::string, std::string>> env() const {
    return {
        {"LANG", GetParam()}, {"XDG_STATE_HOME", home_ + "/state"}, {"XDG_CONFIG_HOME", home_ + "/config"}};
  }
  std::string tag() const {
    std::string t = GetParam();
    for (char& c : t)
      if (c == '.') c = '_';
    return t;
  }

  std::string home_;
};

TEST_P(LocaleJourneys, PlaysSeeksSwitchesBackendChoosesASubtitleAndResumes) {
  const std::string clip = JourneyClip();
  double closedAt = 0;
  {
    Player p("locale_" + tag(), env(), {clip});
    StartReady(p, true);
    ASSERT_TRUE(p.waitColour(kBlue, 15000))
        << "no picture; see " << Grab().save("locale_start_" + tag()) << "\n"
        << p.stdoutText();
    // Nothing of the core's own is written over the picture as it starts.
    const Rect box = p.videoBox();
    EXPECT_EQ(Grab().share({box.x + 4, box.y + 4, box.w / 2 - 8, box.h / 3},
                           [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }),
              0)
        << "text over the picture; see " << Grab().save("locale_start_text_" + tag());
    EXPECT_TRUE(WaitUntil([&] { return p.videoMoves(); }, 8000)) << "not playing";
    EXPECT_FALSE(p.showsErrorText(Grab()));
    EXPECT_EQ(p.stdoutText().find("Non-C locale"), std::string::npos) << p.stdoutText();

    // A seek to a point with a fraction of a second: the position the slider
    // gives libmpv is written with a decimal point whatever the locale.
    ClickSeekTrack(p, 0.4);
    EXPECT_TRUE(WaitUntil([&] { return Near(SecondsShown(p), 36, 3); }, 8000))
        << "seeked to " << SecondsShown(p).value_or(-1) << " s; see " << Grab().save("locale_seek_" + tag());

    // The software backend goes on from where the clip was.
    const std::optional<double> before = SecondsShown(p);
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(SelectBackend(p, 0)) << "see " << Grab().save("locale_settings_" + tag());
    ASSERT_TRUE(p.waitColour(kBlue)) << "no picture after the switch; see "
                                     << Grab().save("locale_switched_" + tag());
    EXPECT_TRUE(p.videoMoves()) << "not playing after the switch";
    const std::optional<double> after = SecondsShown(p);
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(*after, *before - 1.0);
    EXPECT_LE(*after, *before + 10.0);
    Grab().save("locale_switched_" + tag());

    // The clip's one subtitle shows; off and on again through the bar's track
    // menu (rows from its bottom: load a subtitle file, the subtitle, off).
    EXPECT_TRUE(WaitUntil([&] { return SubtitleOverBlue(p) > 0.001; }, 8000))
        << "no subtitle; see " << Grab().save("locale_subtitle_" + tag());
    const int menuBottom = p.buttonRowY() - 15 - 6 - 6;
    auto chooseRow = [&](int rowsAboveBottom) {
      p.clickRightButton(3);
      Sleep(700);
      Click(p.rightButtonX(3) + 15 - 140, menuBottom - 32 * rowsAboveBottom - 16);
    };
    chooseRow(2);
    EXPECT_TRUE(WaitUntil([&] { return SubtitleOverBlue(p) == 0; }, 8000))
        << "the subtitle stays after off; see " << Grab().save("locale_subtitle_off_" + tag());
    chooseRow(1);
    EXPECT_TRUE(WaitUntil([&] { return SubtitleOverBlue(p) > 0.001; }, 8000))
        << "the chosen subtitle does not show; see " << Grab().save("locale_subtitle_on_" + tag());

    closedAt = SecondsShown(p).value_or(0);
    EXPECT_EQ(p.close(true), 0);
  }
  {
    Player p("locale_again_" + tag(), env(), {clip});
    StartReady(p, false);
    ASSERT_TRUE(p.waitColour(kBlue, 15000))
        << "no picture after the restart; see " << Grab().save("locale_restart_" + tag());
    EXPECT_TRUE(WaitUntil([&] { return Near(SecondsShown(p), closedAt + 1, 3); }, 5000))
        << "closed at " << closedAt << " s, resumed at " << SecondsShown(p).value_or(-1) << " s; see "
        << Grab().save("locale_resumed_" + tag());
    EXPECT_TRUE(WaitUntil([&] { return p.videoMoves(); }, 8000)) << "not playing after the restart";
    EXPECT_EQ(p.close(true), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, LocaleJourneys,
                         ::testing::Values("zh_CN.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The player's default audio output (no "ao" chosen) plays into the session's
// sound server: the player is a client of the server, a tone reaches its sink,
// and the sink goes silent when the player pauses.
TEST(SoundE2E, ThePlayersSoundReachesTheSessionsSoundServer) {
  SoundServer* sound = RunningSoundServer();
  ASSERT_NE(sound, nullptr);
  Player p("sound", {{"PULSE_SERVER", sound->address()}}, {TestClips().blueAudio});
  StartReady(p, true);
  ASSERT_TRUE(p.waitColour(kBlue, 15000)) << p.stdoutText();
  const std::string client = "application.process.id = \"" + std::to_string(p.pid()) + "\"";
  EXPECT_TRUE(WaitUntil([&] { return sound->sinkInputs().find(client) != std::string::npos; }, 10000, 200))
      << "the player plays nothing into the server:\n"
      << sound->sinkInputs() << "\n"
      << p.stdoutText();

  std::string error;
  const std::optional<double> playing = sound->recordLevel(1500, &error);
  ASSERT_TRUE(playing.has_value()) << error;
  EXPECT_GT(*playing, 0.02) << "the tone does not reach the sink (RMS " << *playing << " of full scale)";

  p.clickLeftButton(0);  // pause
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::optional<double> paused = sound->recordLevel(500, &error);
        return paused && *paused < 0.002;
      },
      8000))
      << "the sink does not go silent when the player pauses " << error;
  EXPECT_EQ(p.close(true), 0);
}

// A clip opened with sound plays from its first picture on: its first seconds
// are shown moving, not held as a still after a few frames while the sound
// output starts. (A player keeps its picture in step with its sound, so a sound
// server that says the sound comes out seconds late holds the picture that long.)
TEST(SoundE2E, TheFirstSecondsOfAClipWithSoundAreShownMoving) {
  SoundServer* sound = RunningSoundServer();
  ASSERT_NE(sound, nullptr);
  Player p("sound_start", {{"PULSE_SERVER", sound->address()}}, {TestClips().blueAudio});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  // The first picture, caught as soon as it shows.
  ASSERT_TRUE(WaitUntil([&] { return p.showsColour(Grab(), kBlue); }, 15000, 10)) << p.stdoutText();
  const Rect b = p.videoBox();
  const Rect pattern{b.x + b.w / 2 + 10, b.y + 10, b.w / 2 - 20, b.h - 20};
  // The longest time the moving half stood still in the first three seconds.
  using Clock = std::chrono::steady_clock;
  const auto msSince = [](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
  };
  Shot last = Grab();
  Clock::time_point lastChange = Clock::now();
  int64_t longestStill = 0;
  for (const Clock::time_point start = Clock::now(); msSince(start) < 3000;) {
    Shot now = Grab();
    if (now.difference(last, pattern) > 1.0) {
      last = std::move(now);
      lastChange = Clock::now();
    }
    longestStill = std::max<int64_t>(longestStill, msSince(lastChange));
    Sleep(10);
  }
  EXPECT_LT(longestStill, 1000) << "the picture stood still for " << longestStill
                                << " ms of the first seconds";
  EXPECT_EQ(p.close(true), 0);
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, true, &g_server); }
