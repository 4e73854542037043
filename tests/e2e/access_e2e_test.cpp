// SPDX-License-Identifier: GPL-3.0-or-later
// The player as a screen reader and a keyboard-only user meet it, end to end: the
// real player on a private session bus with the accessibility bus up, under Xvfb
// with openbox. An AT-SPI client (atspi_client.py, over GObject introspection,
// a client this project did not write the library of) lists the bar's controls
// with their names, roles and values and presses Pause and Play through the
// Action interface; MPRIS (playerctl) says whether the clip plays. The keyboard
// journey goes through xdotool's keys only, and the client says which control
// has the focus at each step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e_support.h"
#include "session_bus.h"

namespace {

using namespace e2e;

// The accessibility bus of the test's session: the launcher that desktops start,
// on the test's own session bus (it starts its bus and the registry).
class AccessibilityBus {
 public:
  AccessibilityBus() {
    pid_ = fork();
    if (pid_ == 0) {
      execl("/usr/libexec/at-spi-bus-launcher", "at-spi-bus-launcher", "--launch-immediately",
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~AccessibilityBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// One control as the client reports it.
struct Control {
  std::string role, name, description, states;
  double value = NAN, minimum = NAN, maximum = NAN;
  bool showing() const { return states.find("showing") != std::string::npos; }
};

std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

std::string Client(pid_t pid, const std::vector<std::string>& arguments, int* code = nullptr) {
  std::vector<std::string> argv{Python(), ATSPI_CLIENT, std::to_string(pid)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::string out;
  const int rc = Run(argv, &out, 60000);
  if (code) *code = rc;
  return out;
}

// The bar's push buttons and sliders, in the order of the tree (the visual order).
std::vector<Control> Controls(pid_t pid) {
  std::vector<Control> out;
  std::istringstream lines(Client(pid, {"controls", "30"}));
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
    if (f.size() < 4) continue;
    Control c{f[0], f[1], f[2], f[3]};
    if (f.size() >= 7)
      c.value = std::atof(f[4].c_str()), c.minimum = std::atof(f[5].c_str()),
      c.maximum = std::atof(f[6].c_str());
    out.push_back(c);
  }
  return out;
}

// "role\tname" of the control with the keyboard focus, empty when none has it.
std::string Focused(pid_t pid) {
  int code = 0;
  std::string out = Trim(Client(pid, {"focused", "0"}, &code));
  return code == 0 ? out : "";
}

bool WaitFocused(pid_t pid, const std::string& expected, std::string* last) {
  return WaitUntil([&] { return (*last = Focused(pid)) == expected; }, 8000, 100);
}

bool Press(pid_t pid, const std::string& name) {
  int code = 0;
  Client(pid, {"press", name, "20"}, &code);
  return code == 0;
}

// The names the bar's controls give in one language, left to right as shown with
// a clip playing in a window of the usual size (the chapter button shows only
// for a file with chapters).
struct Language {
  const char* tag;
  const char* lang;
  std::vector<std::string> buttons;  // with "pause" first: the clip plays
  std::string play;
  std::string seek, volume;
};

const std::vector<Language>& Languages() {
  static const std::vector<Language> table = {
      {"zh",
       "zh_CN.UTF-8",
       {"暂停", "停止", "后退 10 秒", "前进 10 秒", "打开文件", "打开网址", "音轨与字幕", "全屏", "播放列表",
        "设置"},
       "播放",
       "播放进度",
       "音量"},
      // Runs once the English translation is built in (until then the player shows
      // Chinese under this locale, and the test says so and skips).
      {"en",
       "en_US.UTF-8",
       {"Pause", "Stop", "Back 10 s", "Forward 10 s", "Open file", "Open address", "Audio and subtitles",
        "Fullscreen", "Playlist", "Settings"},
       "Play",
       "Position",
       "Volume"},
  };
  return table;
}

class AccessTest : public SessionTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    StartSession("access");
    ASSERT_TRUE(a11y.started());
    ASSERT_EQ(e2e::Run({Python(), "-c", "import gi; gi.require_version('Atspi', '2.0')"}), 0)
        << "the AT-SPI introspection data is missing (scripts/install-deps.sh)";
  }
  std::unique_ptr<Player> startWith(const std::string& lang, const std::vector<std::string>& items) {
    auto vars = env();
    vars.emplace_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    vars.emplace_back("LANG", lang);
    auto p = std::make_unique<Player>("access", vars, items);
    EXPECT_NE(p->findWindow(20000), 0u) << p->stdoutText();
    return p;
  }
  AccessibilityBus a11y;
};

TEST_P(AccessTest, AScreenReaderListsTheBarAndPressesPauseAndPlay) {
  const Language& language = GetParam();
  auto p = startWith(language.lang, {TestClips().blueAudio});
  ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");

  std::vector<Control> controls;
  std::vector<std::string> buttons;
  ASSERT_TRUE(WaitUntil(
      [&] {
        controls = Controls(p->pid());
        buttons.clear();
        for (const Control& c : controls)
          if (c.role == "push button" && c.showing()) buttons.push_back(c.name);
        // The English row meets Chinese names while the build has no English.
        return !buttons.empty() && (buttons.front() == language.buttons.front() ||
                                    buttons.front() == Languages().front().buttons.front());
      },
      30000, 500))
      << "no bar on the accessibility bus; first button: " << (buttons.empty() ? "none" : buttons.front());
  if (std::string(language.tag) != "zh" && buttons == Languages().front().buttons)
    GTEST_SKIP() << "this build shows Chinese under " << language.lang << ": no " << language.tag
                 << " translation";
  EXPECT_EQ(buttons, language.buttons);

  // The sliders give their value and range; the seek bar's range is the clip's.
  const Control* seek = nullptr;
  const Control* volume = nullptr;
  for (const Control& c : controls) {
    if (c.role != "slider") continue;
    if (c.name == language.seek) seek = &c;
    if (c.name == language.volume) volume = &c;
  }
  ASSERT_TRUE(seek && volume) << controls.size() << " controls";
  EXPECT_NEAR(seek->maximum, kClipSeconds, 1.0);
  EXPECT_EQ(seek->minimum, 0);
  EXPECT_GE(seek->value, 0);
  EXPECT_LE(seek->value, seek->maximum);
  EXPECT_EQ(volume->minimum, 0);
  EXPECT_EQ(volume->maximum, 100);
  EXPECT_NEAR(volume->value, CtlNumber("volume") * 100, 1.0);

  // Pressed through the Action interface: the button pauses, is named for what a
  // press now does, and plays again.
  ASSERT_TRUE(Press(p->pid(), language.buttons.front()));
  ASSERT_TRUE(WaitStatus("Paused")) << Ctl("status");
  ASSERT_TRUE(Press(p->pid(), language.play)) << "no button named " << language.play;
  ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
  const double from = CtlNumber("position");
  EXPECT_TRUE(WaitUntil([&] { return CtlNumber("position") > from + 1.0; }, 10000, 200));
  EXPECT_EQ(p->close(true), 0);
  EXPECT_TRUE(p->qmlWarnings().empty()) << p->qmlWarnings().front();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessTest, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return std::string(info.param.tag); });

using KeyboardTest = AccessTest;

// Without the pointer: F6 into the bar, Tab to the open-file button, Enter, the
// file chosen in the dialog by keys, and it plays; F6 again, Tab to the volume,
// Left and Right change it; Escape, and the screen's keys work as before (Tab
// still the statistics, Space play and pause).
TEST_F(KeyboardTest, OpenAFileAndSetTheVolumeByKeysOnly) {
  const std::string folder = home + "/videos";
  std::filesystem::create_directories(folder + "/sub");
  std::filesystem::copy_file(TestClips().greenAudio, folder + "/clip.mp4");
  auto p = startWith("zh_CN.UTF-8", {});
  const pid_t pid = p->pid();
  std::string focused;
  ASSERT_TRUE(WaitUntil([&] { return !Controls(pid).empty(); }, 30000, 500));

  Key("F6");
  ASSERT_TRUE(WaitFocused(pid, "push button\t播放", &focused)) << focused;
  for (const char* name : {"停止", "后退 10 秒", "前进 10 秒", "打开文件"}) {
    Key("Tab");
    ASSERT_TRUE(WaitFocused(pid, std::string("push button\t") + name, &focused)) << focused;
  }
  Key("Return");
  const Rect c = p->client();
  ASSERT_TRUE(WaitUntil([&] { return FileDialogShown(Grab(), c); }, 8000, 100));
  // The path field has the keys with its text selected: the folder, Enter, then the
  // list (a folder first, then the clip).
  ASSERT_TRUE(WaitUntil([&] { return (focused = Focused(pid)).rfind("text\t", 0) == 0; }, 8000, 100))
      << focused;
  Type(folder);
  Key("Return");
  Sleep(300);
  Key("Down");
  ASSERT_TRUE(WaitFocused(pid, "list item\tsub", &focused)) << focused;
  Key("Down");
  ASSERT_TRUE(WaitFocused(pid, "list item\tclip.mp4", &focused)) << focused;
  Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return !FileDialogShown(Grab(), c); }, 5000, 100));
  ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
  EXPECT_TRUE(p->waitColour({40, 200, 60}));

  // After the dialog the screen has the keys again; F6 starts at the seek bar.
  Key("F6");
  ASSERT_TRUE(WaitFocused(pid, "slider\t播放进度", &focused)) << focused;
  for (const char* name : {"暂停", "停止", "后退 10 秒", "前进 10 秒", "打开文件", "打开网址"}) {
    Key("Tab");
    ASSERT_TRUE(WaitFocused(pid, std::string("push button\t") + name, &focused)) << focused;
  }
  Key("Tab");
  ASSERT_TRUE(WaitFocused(pid, "slider\t音量", &focused)) << focused;
  const double volume = CtlNumber("volume");
  Key("Left");
  EXPECT_TRUE(WaitUntil([&] { return std::abs(CtlNumber("volume") - (volume - 0.05)) < 0.005; }, 5000, 100))
      << CtlNumber("volume");
  Key("Right");
  EXPECT_TRUE(WaitUntil([&] { return std::abs(CtlNumber("volume") - volume) < 0.005; }, 5000, 100))
      << CtlNumber("volume");
  Key("shift+Tab");
  ASSERT_TRUE(WaitFocused(pid, "push button\t打开网址", &focused)) << focused;

  Key("Escape");
  ASSERT_TRUE(WaitFocused(pid, "", &focused)) << focused;
  Key("space");
  ASSERT_TRUE(WaitStatus("Paused")) << Ctl("status");
  Key("space");
  ASSERT_TRUE(WaitStatus("Playing")) << Ctl("status");
  EXPECT_EQ(p->close(true), 0);
  EXPECT_TRUE(p->qmlWarnings().empty()) << p->qmlWarnings().front();
}

}  // namespace

int main(int argc, char** argv) { return RunWithXServer(argc, argv, WantWindowManager()); }
