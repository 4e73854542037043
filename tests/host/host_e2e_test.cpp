// SPDX-License-Identifier: GPL-3.0-or-later
// The whole host end to end under Xvfb with openbox: tavix_player runs a probe app
// that records what reaches the UI; the test drives it with xdotool and XDND like a
// user and a file manager would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "diagnostics.h"
#include "host_test_util.h"
#include "qml_warnings.h"
#include "working_folder.h"
#include "x11_support.h"
#include "x_session.h"

namespace fs = std::filesystem;

namespace {

using xsession::WaitUntil;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// The texts of a log's lines (after "] ").
std::vector<std::string> LogTexts(const fs::path& path) {
  std::vector<std::string> texts;
  for (const auto& line : SplitLines(hosttest::ReadText(path))) {
    const size_t at = line.find("] ");
    texts.push_back(at == std::string::npos ? line : line.substr(at + 2));
  }
  return texts;
}

size_t Count(const std::vector<std::string>& lines, const std::string& text) {
  size_t n = 0;
  for (const auto& l : lines) n += l == text;
  return n;
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return Count(lines, text) > 0;
}

class PlayerRun {
 public:
  // `environment` adds "NAME=value" entries for the probe.
  PlayerRun(const std::string& program, const QStringList& arguments, bool video,
            const QStringList& environment = {}) {
    tmp_ = xsession::MakeTempFolder("e2e");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", QString::fromStdString(tmp_.string()));
    env.insert("PROBE_LOG", QString::fromStdString((tmp_ / "probe.log").string()));
    env.insert("PROBE_VIDEO", video ? "1" : "0");
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const QString& entry : environment) env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process_.setProcessEnvironment(env);
    // Both streams into one file, kept in order, read back when the run ends.
    const QString output = QString::fromStdString((tmp_ / "stdout.txt").string());
    process_.setStandardOutputFile(output, QIODevice::Append);
    process_.setStandardErrorFile(output, QIODevice::Append);
    process_.start(QString::fromStdString(program), arguments);
  }
  ~PlayerRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(3000);
    }
    // The player's output goes to the test's, and a QML warning in it fails the test.
    const std::string output = hosttest::ReadText((tmp_ / "stdout.txt").string());
    fwrite(output.data(), 1, output.size(), stdout);
    fflush(stdout);
    for (const std::string& warning : qmlcheck::QmlWarnings(output))
      ADD_FAILURE() << "QML warning in the output of the player: " << warning;
    std::error_code ignored;
    fs::remove_all(tmp_, ignored);
  }

  bool Started() { return process_.waitForStarted(5000); }
  qint64 Pid() const { return process_.processId(); }
  bool Running() const { return process_.state() == QProcess::Running; }

  // The top-level window of the player (the one with _NET_WM_PID), once it exists.
  xcb_window_t FindWindow(int timeoutMs = 15000) {
    xcb_window_t found = 0;
    WaitUntil(
        [&] {
          std::string output;
          if (xsession::Run(
                  {"xdotool", "search", "--all", "--pid", std::to_string(Pid()), "--name", "^Morvelo$"},
                  &output) != 0)
            return false;
          const auto lines = SplitLines(output);
          if (lines.empty()) return false;
          found = static_cast<xcb_window_t>(std::stoul(lines.front()));
          return true;
        },
        timeoutMs);
    return found;
  }

  std::vector<std::string> Runner() const { return LogTexts(tmp_ / diagnostics::kRunnerLogName); }
  std::string ProbePath() const { return (tmp_ / "probe.log").string(); }
  std::vector<std::string> Probe() const {
    return SplitLines(hosttest::ReadText((tmp_ / "probe.log").string()));
  }
  bool WaitProbe(const std::string& line, int timeoutMs = 10000) {
    return WaitUntil([&] { return Contains(Probe(), line); }, timeoutMs);
  }
  bool WaitRunner(const std::string& line, int timeoutMs = 10000) {
    return WaitUntil([&] { return Contains(Runner(), line); }, timeoutMs);
  }
  bool CrashReportExists() const { return fs::exists(tmp_ / diagnostics::kCrashReportName); }

  // Closes as the user does and gives the exit code (-1 for a crash or a hang).
  int Close(xcb_window_t window) {
    hosttest::SendDeleteWindow(window);
    WaitUntil([&] { return process_.state() == QProcess::NotRunning; }, 15000);
    if (process_.state() != QProcess::NotRunning) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

 private:
  fs::path tmp_;
  QProcess process_;
};

class HostEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!xsession::HasWindowManager()) GTEST_SKIP() << "runs with openbox";
    if (!fs::exists(fs::path(PROBE_PLAYER).parent_path() / "data" / "app.so")) GTEST_SKIP() << "no probe app";
  }

  // Starts the player and waits until its window is shown and focused.
  std::unique_ptr<PlayerRun> Start(bool video = false, const QStringList& arguments = {},
                                   const QStringList& environment = {}) {
    auto run = std::make_unique<PlayerRun>(PROBE_PLAYER, arguments, video, environment);
    EXPECT_TRUE(run->Started());
    window_ = run->FindWindow();
    EXPECT_NE(window_, 0u);
    EXPECT_TRUE(WaitUntil([&] { return hosttest::IsViewable(window_); }, 15000));
    return run;
  }
  QPoint ClientOrigin() const {
    xcb_connection_t* c = x11::Connection();
    auto* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window_, x11::RootWindowId(), 0, 0), nullptr);
    QPoint origin = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
    free(reply);
    return origin;
  }
  static void Tool(const std::vector<std::string>& args) {
    std::string output;
    EXPECT_EQ(xsession::Run(args, &output), 0) << output;
  }

  xcb_window_t window_ = 0;
};

TEST_F(HostEndToEndTest, ShowsAtTheFirstFrameTitledMorveloAndClosesInOrder) {
  auto run = std::make_unique<PlayerRun>(PROBE_PLAYER, QStringList{"one", "zwei drei"}, false);
  ASSERT_TRUE(run->Started());
  window_ = run->FindWindow();
  ASSERT_NE(window_, 0u);
  // Shown only once a frame was presented.
  bool shownBeforeFrame = false;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const bool viewable = hosttest::IsViewable(window_);
        if (viewable && !Contains(run->Runner(), "next frame callback")) shownBeforeFrame = true;
        return viewable;
      },
      15000));
  EXPECT_FALSE(shownBeforeFrame);
  EXPECT_EQ(hosttest::StringProperty(window_, "_NET_WM_NAME"), "Morvelo");
  EXPECT_EQ(hosttest::StringProperty(window_, "_GTK_THEME_VARIANT"), "dark");
  // Relative names arrive joined to the folder the player was started in.
  const std::string here = working_folder::Current().value_or("?");
  ASSERT_TRUE(run->WaitProbe("args 2 [" + here + "/one] [" + here + "/zwei drei]"));

  EXPECT_EQ(run->Close(window_), 0);
  const auto runner = run->Runner();
  const auto at = [&](const std::string& text) { return std::find(runner.begin(), runner.end(), text); };
  ASSERT_TRUE(at("entering message loop") != runner.end());
  ASSERT_TRUE(at("WM_CLOSE received") != runner.end());
  ASSERT_TRUE(at("WM_DESTROY") != runner.end());
  ASSERT_TRUE(at("message loop exited") != runner.end());
  EXPECT_LT(at("entering message loop"), at("WM_CLOSE received"));
  EXPECT_LT(at("WM_CLOSE received"), at("WM_DESTROY"));
  EXPECT_LT(at("WM_DESTROY"), at("message loop exited"));
  EXPECT_EQ(runner.back(), "message loop exited");
  EXPECT_FALSE(run->CrashReportExists());
}

TEST_F(HostEndToEndTest, OnlyFilesAndUrlsReachTheUiAsBytesAndQtKeepsItsOptions) {
  // -platform goes to Qt (the window still comes up on X); after "--" even a Qt
  // option is a file name; a file URI arrives as the path's bytes, invalid UTF-8 too.
  auto run = Start(false, {"-platform", "xcb", "one", "file:///tmp/caf%C3%A9%FF.mp4", "--", "-reverse"});
  ASSERT_NE(window_, 0u);
  const std::string here = working_folder::Current().value_or("?");
  EXPECT_TRUE(run->WaitProbe("args 3 [" + here + "/one] [/tmp/caf\xc3\xa9\xff.mp4] [" + here + "/-reverse]"));
  EXPECT_EQ(run->Close(window_), 0);
}

TEST_F(HostEndToEndTest, AKeyRightAfterStartUpReachesTheUi) {
  auto run = Start();
  ASSERT_TRUE(run->WaitRunner("next frame callback"));
  Tool({"xdotool", "sleep", "0.3", "key", "k"});
  EXPECT_TRUE(run->WaitProbe("key " + std::to_string(Qt::Key_K)));
  EXPECT_EQ(run->Close(window_), 0);
}

TEST_F(HostEndToEndTest, AFileDroppedOnTheClientWindowReachesTheView) {
  auto run = Start();
  // The drop goes to the window with WM_STATE, as file managers send it.
  ASSERT_FALSE(hosttest::StringProperty(window_, "WM_STATE").empty());
  xsession::Pump(300);
  const QPoint at = ClientOrigin() + QPoint(400, 300);
  const std::string uri = "file:///tmp/films/clip-one.mkv";
  Tool({XDND_DROP_TOOL, std::to_string(window_), std::to_string(at.x()), std::to_string(at.y()), uri});
  EXPECT_TRUE(run->WaitProbe("drop " + uri)) << hosttest::ReadText(run->ProbePath());
  EXPECT_EQ(run->Close(window_), 0);
}

TEST_F(HostEndToEndTest, DraggingTheFrameSendsOneEnterAndOneExitAndRefitsTheView) {
  auto run = Start();
  xsession::Pump(500);
  const QPoint origin = ClientOrigin();
  // The title bar is just above the client area.
  const QPoint title = origin + QPoint(300, -8);
  Tool({"xdotool",
        "mousemove",
        std::to_string(title.x()),
        std::to_string(title.y()),
        "mousedown",
        "1",
        "sleep",
        "0.1",
        "mousemove",
        std::to_string(title.x() + 40),
        std::to_string(title.y() + 30),
        "sleep",
        "0.4",
        "mousemove",
        std::to_string(title.x() + 80),
        std::to_string(title.y() + 60),
        "sleep",
        "0.1",
        "mouseup",
        "1"});
  ASSERT_TRUE(run->WaitProbe("windowEvent exitSizeMove"));
  xsession::Pump(500);
  // Alt-Tab away and back afterwards: no new gesture.
  Tool({"xdotool", "key", "alt+Tab", "sleep", "0.3", "key", "alt+Tab"});
  xsession::Pump(3500);
  const auto probe = run->Probe();
  EXPECT_EQ(Count(probe, "windowEvent enterSizeMove"), 1u);
  EXPECT_EQ(Count(probe, "windowEvent exitSizeMove"), 1u);
  EXPECT_LT(std::find(probe.begin(), probe.end(), "windowEvent enterSizeMove"),
            std::find(probe.begin(), probe.end(), "windowEvent exitSizeMove"));
  EXPECT_EQ(ClientOrigin(), origin + QPoint(80, 60));

  const auto runner = run->Runner();
  const std::regex resize(
      R"(vextro_view resize \(WM_EXITSIZEMOVE\): client=(\d+)x(\d+) => vextro_view_client=(\d+)x(\d+))");
  size_t resizes = 0;
  for (const auto& line : runner) {
    std::smatch m;
    if (!std::regex_match(line, m, resize)) continue;
    ++resizes;
    EXPECT_EQ(m[1].str(), m[3].str());
    EXPECT_EQ(m[2].str(), m[4].str());
  }
  EXPECT_EQ(resizes, 1u);
  EXPECT_EQ(Count(runner, "WM_EXITSIZEMOVE: ForceRedraw()"), 1u);
  EXPECT_EQ(Count(runner, "child_windows (WM_EXITSIZEMOVE):"), 1u);
  bool viewListed = false;
  for (const auto& line : runner) viewListed |= line.find("tag=vextro_view") != std::string::npos;
  EXPECT_TRUE(viewListed);
  EXPECT_EQ(run->Close(window_), 0);
}

TEST_F(HostEndToEndTest, ClicksOverThePlayingVideoHostReachTheUiAndCloseIsClean) {
  auto run = Start(/*video=*/true);
  ASSERT_TRUE(run->WaitProbe("playing", 20000)) << "the core never played";
  xsession::Pump(500);
  // The host covers (100, 100) to (740, 460) of the client area.
  const QPoint at = ClientOrigin() + QPoint(300, 250);
  Tool({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
  EXPECT_TRUE(run->WaitProbe("click 300 250"));

  // Closing while the core draws into the host: the core goes first, no crash.
  EXPECT_EQ(run->Close(window_), 0);
  EXPECT_TRUE(Contains(run->Probe(), "core destroyed"));
  EXPECT_FALSE(run->CrashReportExists());
  EXPECT_EQ(run->Runner().back(), "message loop exited");
}

// Pseudo-random messages on the host's three channels while the player runs (pure
// random bytes, and real method names with random argument bytes): every message
// gets exactly one well-formed reply, each one that is no method call gets
// "bad_call", and afterwards every channel still does its normal work.
TEST_F(HostEndToEndTest, RandomBytesOnEveryChannelGetErrorRepliesAndTheChannelsKeepWorking) {
  auto run = Start(/*video=*/false, {}, {"PROBE_FUZZ=7177"});
  ASSERT_TRUE(run->WaitProbe("fuzz done", 60000)) << hosttest::ReadText(run->ProbePath());
  const auto probe = run->Probe();
  const std::regex tally(
      R"(fuzz (\S+) sent (\d+) replies (\d+) wellformed (\d+) malformed (\d+) badcall (\d+) wrong (\d+) )"
      R"(duplicates (\d+))");
  for (const char* channel : {"vextro_mpv/window", "vextro_mpv/gpu_texture", "vextro/rgba_texture"}) {
    SCOPED_TRACE(channel);
    EXPECT_TRUE(Contains(probe, std::string("fuzz valid ") + channel + " ok"))
        << hosttest::ReadText(run->ProbePath());
    bool found = false;
    for (const auto& line : probe) {
      std::smatch m;
      if (!std::regex_match(line, m, tally) || m[1].str() != channel) continue;
      found = true;
      const int sent = std::stoi(m[2].str()), malformed = std::stoi(m[5].str());
      EXPECT_GT(sent, 0);
      EXPECT_EQ(std::stoi(m[3].str()), sent) << line;  // one reply each...
      EXPECT_EQ(std::stoi(m[8].str()), 0) << line;     // ...and only one
      EXPECT_EQ(std::stoi(m[4].str()), sent) << line;
      // Both kinds came up: calls the handler saw, and calls refused as such.
      EXPECT_GT(malformed, 0) << line;
      EXPECT_LT(malformed, sent) << line;
      EXPECT_EQ(std::stoi(m[6].str()), malformed) << line;
      EXPECT_EQ(std::stoi(m[7].str()), 0) << line;
    }
    EXPECT_TRUE(found);
  }

  // The window still takes input and closes as usual.
  EXPECT_TRUE(run->Running());
  EXPECT_TRUE(hosttest::IsViewable(window_));
  Tool({"xdotool", "key", "--window", std::to_string(window_), "k"});
  EXPECT_TRUE(run->WaitProbe("key " + std::to_string(Qt::Key_K)));
  EXPECT_EQ(run->Close(window_), 0);
  const auto runner = run->Runner();
  ASSERT_FALSE(runner.empty());
  EXPECT_TRUE(Contains(runner, "WM_CLOSE received"));
  EXPECT_EQ(runner.back(), "message loop exited");
  EXPECT_FALSE(run->CrashReportExists());
}

// Without an app library the window cannot be made: exit code 1, nothing on screen.
TEST(HostStartUpTest, WithoutTheAppLibraryCreationFailsWithExitCode1) {
  const fs::path folder = xsession::MakeTempFolder("noapp");
  ASSERT_FALSE(folder.empty());
  const fs::path real = fs::path(REAL_PLAYER);
  fs::copy_file(real, folder / "tavix_player");
  for (const char* library : {"libvextro_engine.so", "librgba_texture_plugin.so"})
    fs::create_symlink(real.parent_path() / library, folder / library);

  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", QString::fromStdString(folder.string()));
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(QString::fromStdString((folder / "tavix_player").string()), {});
  ASSERT_TRUE(process.waitForStarted(5000));
  ASSERT_TRUE(WaitUntil([&] { return process.state() == QProcess::NotRunning; }, 15000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  const auto runner = LogTexts(folder / diagnostics::kRunnerLogName);
  EXPECT_TRUE(Contains(runner, "window.Create failed"));
  EXPECT_FALSE(Contains(runner, "entering message loop"));
  EXPECT_FALSE(fs::exists(folder / diagnostics::kCrashReportName));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// The player as built, with the real app, when it is there.
TEST(HostWithAppTest, ShowsTitledMorveloAndClosesCleanly) {
  if (!xsession::HasWindowManager()) GTEST_SKIP() << "runs with openbox";
  // MORVELO_REAL_PLAYER may name a player installed elsewhere.
  const char* override = getenv("MORVELO_REAL_PLAYER");
  const std::string program = override && *override ? override : REAL_PLAYER;
  if (!fs::exists(fs::path(program).parent_path() / "data" / "app.so"))
    GTEST_SKIP() << "no app library built";
  PlayerRun run(program, {}, false);
  ASSERT_TRUE(run.Started());
  const xcb_window_t window = run.FindWindow(20000);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(WaitUntil([&] { return hosttest::IsViewable(window); }, 20000));
  EXPECT_TRUE(Contains(run.Runner(), "next frame callback"));
  xsession::Pump(1000);
  EXPECT_EQ(run.Close(window), 0);
  const auto runner = run.Runner();
  ASSERT_FALSE(runner.empty());
  EXPECT_EQ(runner.back(), "message loop exited");
  EXPECT_FALSE(run.CrashReportExists());
}

}  // namespace
