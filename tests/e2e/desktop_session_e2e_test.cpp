// The player in a desktop session, end to end: a private session bus (a
// dbus-daemon of the test's own, as dbus-run-session makes one), Xvfb with
// openbox, and playerctl, a client this project did not write. Resume and the
// remembered settings over a close and over kill -9, the media-player interface
// acting on the real player, the screensaver inhibition against a fake service,
// and one window when a second start names items.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "e2e_support.h"
#include "session_bus.h"
#include "x_idle.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

class DesktopSessionE2E : public SessionTest {
 protected:
  void SetUp() override { StartSession("desktop"); }
};

const std::string& TwoMinuteClip() {
  static const std::string clip = MakeClip(MediaDir() + "/two_minutes_blue.mp4", "0x1E50DC", 120, true);
  return clip;
}

// 20 s of a tone without any picture.
const std::string& ToneOnly() {
  static const std::string clip = [] {
    const std::string path = MediaDir() + "/tone_only.m4a", part = path + ".part" + std::to_string(getpid());
    if (access(path.c_str(), R_OK) != 0 && Run({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                                "sine=f=440:d=20", "-c:a", "aac", "-f", "mp4", part},
                                               nullptr, 120000) == 0)
      rename(part.c_str(), path.c_str());
    return path;
  }();
  return clip;
}

TEST_F(DesktopSessionE2E, ResumeAndSettingsSurviveACloseAndAKill) {
  const std::string clip = TwoMinuteClip();
  Rect moved;  // the window's place at the close, under a window manager
  {
    auto p = start("resume_first", {clip});
    ASSERT_TRUE(p->waitTitle("Morvelo | two_minutes_blue.mp4", 15000)) << p->title();
    ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
    EXPECT_EQ(Ctl("metadata xesam:title"), "two_minutes_blue.mp4");
    EXPECT_NEAR(CtlNumber("metadata mpris:length"), 120e6, 1e6);
    Ctl("volume 0.6");
    ASSERT_TRUE(WaitUntil([&] { return std::abs(CtlNumber("volume") - 0.6) < 0.01; }, 5000, 200))
        << Ctl("volume");
    Ctl("position 70");
    ASSERT_TRUE(WaitUntil([&] { return std::abs(CtlNumber("position") - 70) < 2; }, 5000, 200))
        << Ctl("position");
    if (g_server && g_server->windowManager()) {
      ResizeClient(p->window(), 140, 90, 1000, 600);
      ASSERT_TRUE(WaitUntil([&] { return p->client().w == 1000 && p->client().h == 600; }, 5000));
      Sleep(300);
      moved = p->client();
    }
    EXPECT_EQ(p->close(g_server && g_server->windowManager()), 0);
  }
  {
    auto p = start("resume_second", {clip});
    if (moved.w) {
      const Rect c = p->client();
      EXPECT_NEAR(c.x, moved.x, 2);
      EXPECT_NEAR(c.y, moved.y, 2);
      EXPECT_EQ(c.w, moved.w);
      EXPECT_EQ(c.h, moved.h);
    }
    ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
    const double at = CtlNumber("position");
    EXPECT_NEAR(at, 71, 3) << "resumed at " << at;
    EXPECT_NEAR(CtlNumber("volume"), 0.6, 0.01);
    // Plays past the next periodic save, then dies without a word.
    Sleep(12000);
    const double killedAt = CtlNumber("position");
    kill(p->pid(), SIGKILL);
    p->waitExit(5000);
    auto q = start("resume_after_kill", {clip});
    ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
    const double resumed = CtlNumber("position");
    EXPECT_LE(resumed, killedAt + 1);
    EXPECT_GE(resumed, killedAt - 11) << "killed at " << killedAt;
    // The notice's "从头播放" (over the bar while the native window covers the
    // video) starts it over.
    const Rect c = q->client();
    Click(c.x + c.w / 2, c.y + c.h - 16);
    EXPECT_TRUE(WaitUntil([&] { return CtlNumber("position") < 5; }, 5000, 200)) << Ctl("position");
    // The database opened as it was: no file was moved aside.
    EXPECT_EQ(Output("ls " + home + "/state/morvelo | grep -c corrupt"), "0");
    EXPECT_EQ(Output("stat -c %a " + home + "/state/morvelo"), "700");
    EXPECT_EQ(Output("stat -c %a " + home + "/config/morvelo"), "700");
  }
}

TEST_F(DesktopSessionE2E, PlayerctlDrivesTheQueueAndASecondStartJoinsIt) {
  const Clips& clips = TestClips();
  auto p = start("mpris_queue", {clips.blueAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));

  // A second start hands its items over and ends with 0: one window.
  Player second("second_start", env(), {clips.orangeMute, clips.greenAudio});
  EXPECT_EQ(second.waitExit(15000), std::optional<int>(0)) << second.stdoutText();
  ASSERT_TRUE(p->waitTitle("Morvelo | orange_mute.mp4", 15000)) << p->title();
  EXPECT_EQ(Ctl("metadata xesam:title"), "orange_mute.mp4");

  Ctl("next");
  ASSERT_TRUE(p->waitTitle("Morvelo | green_audio.mp4", 15000)) << p->title();
  Ctl("previous");
  ASSERT_TRUE(p->waitTitle("Morvelo | orange_mute.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  Ctl("play-pause");
  EXPECT_TRUE(WaitStatus("Paused")) << Ctl("status");
  Ctl("play-pause");
  EXPECT_TRUE(WaitStatus("Playing")) << Ctl("status");
  Ctl("stop");
  EXPECT_TRUE(WaitStatus("Stopped")) << Ctl("status");
  // --new-window starts a player of its own beside the first, with a media-player
  // name of its own that playerctl lists and drives.
  Player third("new_window", env(), {"--new-window", clips.greenAudio});
  EXPECT_NE(third.findWindow(20000), 0u) << third.stdoutText();
  EXPECT_TRUE(third.running());
  const std::string own = "morvelo.instance" + std::to_string(third.pid());
  EXPECT_TRUE(
      WaitUntil([&] { return Output("playerctl -l 2>&1").find(own) != std::string::npos; }, 10000, 200))
      << Output("playerctl -l 2>&1");
  EXPECT_TRUE(
      WaitUntil([&] { return Output("playerctl -p " + own + " status 2>&1") == "Playing"; }, 10000, 200));
  Output("playerctl -p " + own + " pause");
  EXPECT_TRUE(
      WaitUntil([&] { return Output("playerctl -p " + own + " status 2>&1") == "Paused"; }, 10000, 200));
  EXPECT_EQ(Ctl("status"), "Stopped") << "the first player was driven instead";
}

TEST_F(DesktopSessionE2E, TheScreenStaysOnWhileVideoPlaysOnly) {
  const std::string log = home + "/screensaver.log";
  const pid_t fake = fork();
  if (fake == 0) {
    execl(FAKE_SCREENSAVER, FAKE_SCREENSAVER, log.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(fake, 0);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Output(
                   "dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
                   "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.ScreenSaver")
                   .find("true") != std::string::npos;
      },
      5000, 100));
  auto lines = [&] { return "\n" + ReadText(log); };
  // Calls of each kind so far ("Inhibit" alone, not inside "UnInhibit").
  auto count = [&](const std::string& what) {
    const std::string text = lines(), key = "\n" + what + " ";
    int n = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
    return n;
  };
  // The X server honours `xset s`: a short timeout that playing must hold off.
  Output("xset s 3 0");
  // On the software texture: with its own window the core holds off the X
  // screensaver by itself, and the player's part would not show.
  Output("mkdir -p " + home + "/config/morvelo");
  WriteText(home + "/config/morvelo/morvelo.conf", "[render]\nbackend=sw-rgba\n");
  const Clips& clips = TestClips();
  {
    auto p = start("screensaver", {clips.blueAudio});
    ASSERT_TRUE(WaitStatus("Playing"));
    ASSERT_TRUE(WaitUntil([&] { return count("Inhibit") - count("UnInhibit") == 1; }, 5000)) << lines();
    Sleep(5000);  // longer than the X screensaver's timeout: the picture stays
    EXPECT_TRUE(p->showsColour(Grab(), Rgb{30, 80, 220})) << "the X screensaver blanked the screen";
    Ctl("pause");
    ASSERT_TRUE(WaitUntil([&] { return count("UnInhibit") == 1; }, 5000)) << lines();
    // Without input the X server's idle count grows; playing restarts it (and
    // every 30 s while it plays), as input would.
    ASSERT_TRUE(WaitUntil([&] { return XIdleMs() >= 2000; }, 10000)) << "idle " << XIdleMs();
    Ctl("play");
    EXPECT_TRUE(WaitUntil([&] { return XIdleMs() >= 0 && XIdleMs() < 1500; }, 5000))
        << "the X screensaver's count was not restarted: idle " << XIdleMs();
    ASSERT_TRUE(WaitUntil([&] { return count("Inhibit") - count("UnInhibit") == 1; }, 5000)) << lines();
    Ctl("stop");
    ASSERT_TRUE(WaitUntil([&] { return count("UnInhibit") == 2; }, 5000)) << lines();
    Ctl("play");
    ASSERT_TRUE(WaitUntil([&] { return count("Inhibit") - count("UnInhibit") == 1; }, 5000)) << lines();
    // Sound alone lets the screen blank: the inhibition goes, and no other comes.
    Ctl("open " + FileUri(ToneOnly()));
    ASSERT_TRUE(p->waitTitle("Morvelo | tone_only.m4a", 15000)) << p->title();
    ASSERT_TRUE(
        WaitUntil([&] { return Ctl("status") == "Playing" && CtlNumber("position") > 2; }, 10000, 200));
    EXPECT_EQ(count("Inhibit") - count("UnInhibit"), 0) << lines();
    EXPECT_EQ(count("Inhibit"), 3) << lines();
    EXPECT_EQ(p->close(g_server && g_server->windowManager()), 0);
  }
  // Every Inhibit was released, the last one at the exit.
  EXPECT_EQ(count("Inhibit"), 3) << lines();
  EXPECT_EQ(count("UnInhibit"), 3) << lines();
  Output("xset s default");
  kill(fake, SIGTERM);
  waitpid(fake, nullptr, 0);
}

// Faults around what is remembered: the player starts and plays every time, and
// one line says what happened.
TEST_F(DesktopSessionE2E, FaultsLeaveAPlayerThatPlaysAndSaysWhatHappened) {
  const Clips& clips = TestClips();
  struct Row {
    const char* name;
    std::function<void(const std::string& state, const std::string& config)> prepare;
    std::string bus;         // "" for the test's bus
    std::string stateHome;   // "" for the row's own folder
    const char* lineSaying;  // expected once on standard output ("" for none)
  };
  sqlite3* holder = nullptr;
  const Row rows[] = {
      {"corrupt database",
       [](const std::string& state, const std::string&) {
         Output("mkdir -p " + state + "/morvelo && head -c 20000 /dev/urandom > " + state +
                "/morvelo/history.sqlite");
       },
       "", "", "moved aside"},
      {"database locked by another program",
       [&](const std::string& state, const std::string&) {
         Output("mkdir -p " + state + "/morvelo");
         sqlite3_open((state + "/morvelo/history.sqlite").c_str(), &holder);
         sqlite3_exec(
             holder,
             "CREATE TABLE t(x); PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO t VALUES(1)",
             nullptr, nullptr, nullptr);
       },
       "", "", "locked by another program"},
      {"state folder on a read-only file system", [](const std::string&, const std::string&) {}, "",
       "/proc/self/morvelo-state", "playing without remembering"},
      {"junk settings",
       [](const std::string&, const std::string& config) {
         Output("mkdir -p " + config + "/morvelo");
         WriteText(config + "/morvelo/morvelo.conf",
                   "[player]\nvolume=900\nmuted=perhaps\n[window]\ngeometry=-50000,-50000,800,600\n"
                   "[panel]\ntab=9\n[render]\nbackend=warp-drive\n");
       },
       "", "", ""},
      {"a folder where the settings file should be",
       [](const std::string&, const std::string& config) {
         Output("mkdir -p " + config + "/morvelo/morvelo.conf");
       },
       "", "", "morvelo.conf is not a file"},
      {"no session bus", [](const std::string&, const std::string&) {}, "disabled:", "", "no session bus"},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string base = home + "/fault" + std::to_string(index++);
    const std::string state = row.stateHome.empty() ? base + "/state" : row.stateHome;
    row.prepare(state, base + "/config");
    Player p(std::string("fault") + std::to_string(index),
             {{"DBUS_SESSION_BUS_ADDRESS", row.bus.empty() ? bus.address() : row.bus},
              {"XDG_STATE_HOME", state},
              {"XDG_CONFIG_HOME", base + "/config"}},
             {"--new-window", clips.blueAudio});
    ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
    EXPECT_TRUE(p.waitTitle("Morvelo | blue_audio.mp4", 15000)) << p.title();
    EXPECT_TRUE(p.videoMoves()) << "does not play";
    const std::string out = p.stdoutText();
    if (*row.lineSaying) {
      size_t first = out.find(row.lineSaying);
      EXPECT_NE(first, std::string::npos) << out;
      EXPECT_EQ(out.find(row.lineSaying, first + 1), std::string::npos) << "said more than once:\n" << out;
      const auto log = p.runnerLog();
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
        return l.find(row.lineSaying) != std::string::npos;
      })) << "not in the runner log";
    }
    if (std::string(row.name) == "junk settings") {
      EXPECT_NEAR(CtlNumber("volume"), 1.0, 0.01);
      const Rect c = p.client();
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
    }
    if (std::string(row.name) == "corrupt database")
      EXPECT_EQ(Output("ls " + state + "/morvelo | grep -c 'history.sqlite.corrupt-'"), "1");
    EXPECT_EQ(p.close(g_server && g_server->windowManager()), 0);
    if (holder) {
      sqlite3_close(holder);
      holder = nullptr;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
