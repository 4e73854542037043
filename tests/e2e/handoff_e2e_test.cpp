// SPDX-License-Identifier: GPL-3.0-or-later
// A second start and the end of a session, end to end under a private session bus
// (a dbus-daemon of the test's own, as dbus-run-session makes one) and Xvfb with
// openbox: relative names handed over from another folder play in the running
// window and are remembered by their absolute paths; a running player that cannot
// answer in time leaves the items to the new start alone; SIGTERM, SIGHUP and
// SIGINT close the player as its close button does, so the next start resumes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "e2e_support.h"
#include "session_bus.h"

namespace {

using namespace e2e;

XServer* g_server = nullptr;

bool WaitPosition(double seconds, int timeoutMs = 8000) {
  return WaitUntil([&] { return std::abs(CtlNumber("position") - seconds) < 2; }, timeoutMs, 200);
}

// The sources the history holds, as bytes.
std::set<std::string> HistorySources(const std::string& state) {
  std::set<std::string> sources;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((state + "/morvelo/history.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT source FROM history", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW)
        sources.emplace(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return sources;
}

// The player is started in `folder` (its working folder) while this lives.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) {
    char* here = getcwd(nullptr, 0);
    saved_ = here ? here : "/";
    std::free(here);
    savedPwd_ = std::getenv("PWD") ? std::getenv("PWD") : "";
    EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
    setenv("PWD", folder.c_str(), 1);
  }
  ~InFolder() {
    EXPECT_EQ(chdir(saved_.c_str()), 0);
    setenv("PWD", savedPwd_.c_str(), 1);
  }

 private:
  std::string saved_;
  std::string savedPwd_;
};

class HandOffE2E : public SessionTest {
 protected:
  void SetUp() override { StartSession("handoff"); }
  int close(Player& p) { return p.close(g_server && g_server->windowManager()); }
};

// A folder of its own with an orange clip, and the same clip under a name that
// is not UTF-8 ("café" in Latin-1).
struct Folder {
  std::string path;
  std::string orange = "relative_orange.mp4";
  std::string latin1 = "caf\xe9.mp4";
};
const Folder& ClipFolder() {
  static const Folder folder = [] {
    Folder f;
    f.path = MediaDir() + "/handoff folder";
    mkdir(f.path.c_str(), 0755);
    MakeClip(f.path + "/" + f.orange, "0xE67814", 90, false);
    const std::string latin1 = f.path + "/" + f.latin1;
    if (access(latin1.c_str(), R_OK) != 0) link((f.path + "/" + f.orange).c_str(), latin1.c_str());
    return f;
  }();
  return folder;
}

TEST_F(HandOffE2E, RelativeNamesFromAnotherFolderPlayInTheRunningWindowUnderAbsoluteKeys) {
  const Folder& folder = ClipFolder();
  const Clips& clips = TestClips();
  // The running player's own folder is not the clips' folder.
  auto p = start("running", {clips.blueAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));

  {
    InFolder in(folder.path);
    Player second("relative", env(), {folder.orange});
    EXPECT_EQ(second.waitExit(15000), std::optional<int>(0)) << second.stdoutText();
    EXPECT_NE(second.stdoutText().find("Handed 1 item(s)"), std::string::npos) << second.stdoutText();
  }
  ASSERT_TRUE(p->waitTitle("Morvelo | " + folder.orange, 15000)) << p->title() << "\n" << p->stdoutText();
  ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
  Ctl("position 30");
  ASSERT_TRUE(WaitPosition(30)) << Ctl("position");

  // Bytes that are not UTF-8 arrive as they are: the same clip plays again.
  {
    InFolder in(folder.path);
    Player third("latin1", env(), {"./" + folder.latin1});
    EXPECT_EQ(third.waitExit(15000), std::optional<int>(0)) << third.stdoutText();
  }
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::string t = p->title();
        return t.rfind("Morvelo | caf", 0) == 0 && t.find("orange") == std::string::npos;
      },
      15000))
      << p->title();
  ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
  EXPECT_EQ(p->stdoutText().find("Failed to load"), std::string::npos) << p->stdoutText();
  EXPECT_EQ(close(*p), 0);

  const std::set<std::string> expected = {clips.blueAudio, folder.path + "/" + folder.orange,
                                          folder.path + "/" + folder.latin1};
  EXPECT_EQ(HistorySources(home + "/state"), expected);

  // A start of its own from the clips' folder keys the relative name the same way:
  // it resumes where the handed-over item was left.
  InFolder in(folder.path);
  auto own = start("own_relative", {folder.orange});
  ASSERT_TRUE(own->waitTitle("Morvelo | " + folder.orange, 15000)) << own->title();
  ASSERT_TRUE(WaitStatus("Playing"));
  const double at = CtlNumber("position");
  EXPECT_GE(at, 29) << own->stdoutText();
  EXPECT_LE(at, 40) << own->stdoutText();
}

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// gdbus, a client this project did not write, calls the player's Open with `arguments`.
std::string CallOpen(const std::string& arguments) {
  return Output(
      "gdbus call --session --dest org.morvelo.Morvelo --object-path /org/morvelo/Morvelo "
      "--method org.morvelo.Morvelo.Open " +
      arguments + " 2>&1");
}

TEST_F(HandOffE2E, APlayerThatCannotAnswerInTimeLeavesTheItemsToTheNewStart) {
  const Clips& clips = TestClips();
  auto p = start("stopped", {clips.blueAudio});
  ASSERT_TRUE(p->waitTitle("Morvelo | blue_audio.mp4", 15000)) << p->title();
  ASSERT_TRUE(WaitStatus("Playing"));

  // Stopped for longer than a start waits: the new start plays the item itself.
  ASSERT_EQ(kill(p->pid(), SIGSTOP), 0);
  auto second = start("while_stopped", {clips.orangeMute});
  EXPECT_TRUE(second->waitTitle("Morvelo | orange_mute.mp4", 15000)) << second->title();
  EXPECT_NE(second->stdoutText().find("did not take the items"), std::string::npos) << second->stdoutText();
  ASSERT_EQ(kill(p->pid(), SIGCONT), 0);

  // Woken, the first player reads the late call and leaves it: one window plays it.
  ASSERT_TRUE(
      WaitUntil([&] { return p->stdoutText().find("after its deadline") != std::string::npos; }, 10000))
      << p->stdoutText();
  EXPECT_FALSE(p->waitTitle("Morvelo | orange_mute.mp4", 3000)) << "the first player played it too";
  EXPECT_EQ(p->title(), "Morvelo | blue_audio.mp4");
  EXPECT_TRUE(second->running());
  EXPECT_EQ(second->title(), "Morvelo | orange_mute.mp4");

  // Calls that are not of the form are refused with an error that says why, and open nothing.
  const std::string item = "@aay [[47, 120, 46, 109, 112, 52]]";  // "/x.mp4"
  const std::string soon = "@t " + std::to_string(MonotonicNanoseconds() + 10000000000LL);
  struct Case {
    const char* name;
    std::string arguments;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"without a deadline", "'" + item + "'", "UnknownMethod"},
      {"a deadline gone by", "'" + item + "' '@t 1'", "org.morvelo.Morvelo.Error.TooLate"},
      {"a deadline far ahead",
       "'" + item + "' '@t " + std::to_string(MonotonicNanoseconds() + 3600000000000LL) + "'", "InvalidArgs"},
      {"an item with a NUL byte", "'@aay [[47, 0, 120]]' '" + soon + "'", "NUL byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string answer = CallOpen(c.arguments);
    EXPECT_NE(answer.find(c.error), std::string::npos) << answer;
  }
  // dbus-send sends what it is given, unchecked: a string in place of the items.
  const std::string wrongTypes = Output(
      "dbus-send --session --print-reply --dest=org.morvelo.Morvelo /org/morvelo/Morvelo "
      "org.morvelo.Morvelo.Open string:/x.mp4 uint64:" +
      std::to_string(MonotonicNanoseconds() + 10000000000LL) + " 2>&1");
  EXPECT_NE(wrongTypes.find("UnknownMethod"), std::string::npos) << wrongTypes;
  EXPECT_FALSE(p->waitTitle("Morvelo | x.mp4", 2000));
  EXPECT_EQ(p->title(), "Morvelo | blue_audio.mp4");
  // A call in time is answered at once.
  EXPECT_EQ(CallOpen("'@aay [[]]' '" + soon + "'"), "()");
}

// Logout (SIGTERM and SIGHUP, which systemd sends together) and Ctrl+C close the
// player as its close button does: the exit is 0 and the next start resumes there
// with the volume that was set.
TEST_F(HandOffE2E, EndingSignalsSaveWhereTheVideoWasAndTheSettings) {
  static const std::string clip = MakeClip(MediaDir() + "/handoff_two_minutes.mp4", "0x1E50DC", 120, true);
  struct Case {
    const char* name;
    std::vector<int> sent;
  };
  const std::vector<Case> cases = {
      {"SIGTERM", {SIGTERM}},
      {"SIGHUP", {SIGHUP}},
      {"SIGINT", {SIGINT}},
      {"logout: SIGTERM and SIGHUP at once", {SIGTERM, SIGHUP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    home = NewHome("handoff");
    {
      auto p = start(std::string("signal_") + std::to_string(c.sent.front()), {clip});
      ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
      Ctl("volume 0.45");
      Ctl("position 80");
      ASSERT_TRUE(WaitPosition(80)) << Ctl("position");
      ASSERT_TRUE(WaitUntil([&] { return std::abs(CtlNumber("volume") - 0.45) < 0.01; }, 5000, 200));
      for (int signalNumber : c.sent) ASSERT_EQ(kill(p->pid(), signalNumber), 0);
      EXPECT_EQ(p->waitExit(20000), std::optional<int>(0)) << p->stdoutText();
      EXPECT_FALSE(p->crashReportExists());
    }
    auto next = start("after_signal", {clip});
    ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
    const double at = CtlNumber("position");
    EXPECT_NEAR(at, 81, 3) << "resumed at " << at;
    EXPECT_NEAR(CtlNumber("volume"), 0.45, 0.01);
    EXPECT_EQ(close(*next), 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
