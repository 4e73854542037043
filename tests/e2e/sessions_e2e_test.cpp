// SPDX-License-Identifier: GPL-3.0-or-later
// The player in the sessions people run it in: a Wayland session (Weston's headless
// back-end with Xwayland), with and without Qt's Wayland plug-in; a session without
// any X display; a 4K screen at scale 2; and the start rectangle given with -geometry.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLibraryInfo>
#include <filesystem>
#include <memory>
#include <regex>

#include "e2e_support.h"

// Last: Xlib defines macros (Status, Bool, None) that Qt and GoogleTest use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// Weston on its headless back-end with Xwayland, on a Wayland socket of its own in a
// runtime folder of its own, so it disturbs no other display. Xwayland takes the
// first free X display number.
class Weston {
 public:
  static std::unique_ptr<Weston> Start(int width, int height, std::string* error) {
    std::unique_ptr<Weston> weston(new Weston());
    char folder[] = "/tmp/morvelo-weston-XXXXXX";
    if (!mkdtemp(folder)) {
      *error = "mkdtemp failed";
      return nullptr;
    }
    weston->runtimeDir_ = folder;
    weston->socket_ = "morvelo-e2e-" + std::to_string(getpid());
    const std::string log = weston->runtimeDir_ + "/weston.log";
    weston->pid_ = fork();
    if (weston->pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(out, 2);
      setenv("XDG_RUNTIME_DIR", weston->runtimeDir_.c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("DISPLAY");
      const std::string socketArg = "--socket=" + weston->socket_;
      const std::string widthArg = "--width=" + std::to_string(width);
      const std::string heightArg = "--height=" + std::to_string(height);
      execlp("weston", "weston", "--backend=headless-backend.so", "--xwayland", "--idle-time=0",
             socketArg.c_str(), widthArg.c_str(), heightArg.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::regex listening("xserver listening on display (:[0-9]+)");
    WaitUntil(
        [&] {
          std::smatch match;
          const std::string text = ReadText(log);
          if (std::regex_search(text, match, listening)) weston->xDisplay_ = match[1];
          return !weston->xDisplay_.empty();
        },
        20000);
    if (weston->xDisplay_.empty()) {
      *error = "Weston gave no Xwayland display: " + ReadText(log);
      return nullptr;
    }
    return weston;
  }
  ~Weston() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (!WaitUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 5000)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    std::error_code ignored;
    fs::remove_all(runtimeDir_, ignored);
  }
  const std::string& runtimeDir() const { return runtimeDir_; }
  const std::string& socket() const { return socket_; }
  const std::string& xDisplay() const { return xDisplay_; }

 private:
  Weston() = default;
  pid_t pid_ = -1;
  std::string runtimeDir_, socket_, xDisplay_;
};

// The window's own pixels: Xwayland has no root window picture to grab.
Shot GrabWindow(unsigned long window) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  XWindowAttributes attributes;
  Shot shot;
  if (XGetWindowAttributes(d, window, &attributes)) {
    XImage* xi = XGetImage(d, window, 0, 0, static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (xi) {
      QImage image(xi->width, xi->height, QImage::Format_RGB32);
      for (int y = 0; y < xi->height; ++y)
        std::memcpy(image.scanLine(y), xi->data + static_cast<size_t>(y) * xi->bytes_per_line,
                    static_cast<size_t>(xi->width) * 4);
      XDestroyImage(xi);
      shot = Shot(image);
    }
  }
  XCloseDisplay(d);
  return shot;
}

// The outermost window holding `window` (the window manager's frame, when it has one),
// in root coordinates.
Rect OutermostFrame(unsigned long window) {
  Display* d = XOpenDisplay(nullptr);
  Rect rect;
  if (!d) return rect;
  Window current = window, root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  while (XQueryTree(d, current, &root, &parent, &children, &count)) {
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    current = parent;
  }
  XWindowAttributes attributes;
  int x = 0, y = 0;
  Window child = 0;
  if (XGetWindowAttributes(d, current, &attributes) &&
      XTranslateCoordinates(d, current, root, 0, 0, &x, &y, &child))
    rect = Rect{x, y, attributes.width + 2 * attributes.border_width,
                attributes.height + 2 * attributes.border_width};
  XCloseDisplay(d);
  return rect;
}

std::string Clip() { return MakeClip(MediaDir() + "/session_blue.mp4", "0x1e50dc", 30); }

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct PluginVariant {
  const char* name;
  bool waylandPlugin;  // Qt's Wayland platform plug-in can be loaded
};

class WaylandSessionTest : public testing::TestWithParam<PluginVariant> {};

// A Wayland session as a desktop starts the player: WAYLAND_DISPLAY and
// XDG_SESSION_TYPE=wayland, DISPLAY naming Xwayland, no QT_QPA_PLATFORM.
TEST_P(WaylandSessionTest, TheWindowShowsOnXwaylandWholeOnScreenAndAClipPlays) {
  std::string error;
  auto weston = Weston::Start(1920, 1080, &error);
  ASSERT_TRUE(weston) << error;
  setenv("DISPLAY", weston->xDisplay().c_str(), 1);

  std::vector<std::pair<std::string, std::string>> env = {{"QT_QPA_PLATFORM", ""},
                                                          {"WAYLAND_DISPLAY", weston->socket()},
                                                          {"XDG_SESSION_TYPE", "wayland"},
                                                          {"XDG_RUNTIME_DIR", weston->runtimeDir()},
                                                          {"DISPLAY", weston->xDisplay()}};
  // Without the Wayland plug-in: Qt's platform plug-ins seen through a folder that
  // holds only the X11 one.
  const std::string plugins = weston->runtimeDir() + "/platforms";
  if (!GetParam().waylandPlugin) {
    fs::create_directories(plugins);
    const fs::path xcb =
        fs::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms" / "libqxcb.so";
    ASSERT_TRUE(fs::exists(xcb)) << xcb;
    fs::create_symlink(xcb, fs::path(plugins) / "libqxcb.so");
    env.emplace_back("QT_QPA_PLATFORM_PLUGIN_PATH", plugins);
  }
  const std::string clip = Clip();
  {
    Player p(std::string("wayland_") + GetParam().name, env, {clip});
    const unsigned long window = p.findWindow(30000);
    ASSERT_NE(window, 0u) << p.stdoutText();
    EXPECT_TRUE(p.waitTitle("Morvelo | " + fs::path(clip).filename().string(), 20000)) << p.title();

    // It plays: the solid half of the picture is blue, the test pattern half moves.
    const Rect c = p.client();
    const Rect box = p.videoBox();
    const Rect left{box.x - c.x + 10, box.y - c.y + 10, box.w / 2 - 20, box.h - 20};
    const Rect right{box.x - c.x + box.w / 2 + 10, box.y - c.y + 10, box.w / 2 - 20, box.h - 20};
    Shot first;
    ASSERT_TRUE(WaitUntil(
        [&] {
          first = GrabWindow(window);
          return first.valid() && first.share(left, [](Rgb x) {
            return Near(x, Rgb{30, 80, 220}, 40);
          }) > 0.8;
        },
        20000))
        << "no blue picture; saved " << first.save(std::string("wayland_") + GetParam().name);
    Shot later;
    EXPECT_TRUE(WaitUntil(
        [&] {
          later = GrabWindow(window);
          return later.difference(first, right) > 1.0;
        },
        10000))
        << "the picture does not move; saved " << later.save(std::string("wayland_still_") + GetParam().name);

    // The whole window, the compositor's frame included, is on the 1920x1080 output.
    // Weston's frame window also holds its shadow, kShadow pixels each side, which
    // may fall outside the output.
    constexpr int kShadow = 32;
    const Rect outer = OutermostFrame(window);
    const Rect visible{outer.x + kShadow, outer.y + kShadow, outer.w - 2 * kShadow, outer.h - 2 * kShadow};
    EXPECT_GT(visible.w, c.w) << "no frame found";
    EXPECT_GE(visible.x, 0);
    EXPECT_GE(visible.y, 0);
    EXPECT_LE(visible.right(), 1920) << visible.x << "+" << visible.w;
    EXPECT_LE(visible.bottom(), 1080) << visible.y << "+" << visible.h;

    const std::string output = p.stdoutText();
    EXPECT_FALSE(Contains(output, "Could not find the Qt platform plugin")) << output;
    EXPECT_FALSE(Contains(output, "wayland")) << output;
    EXPECT_EQ(p.close(false), 0);
    EXPECT_FALSE(p.crashReportExists());
  }
  // The test's own connection goes before Xwayland does.
  CloseDisplayConnection();
  unsetenv("DISPLAY");
}

INSTANTIATE_TEST_SUITE_P(Plugins, WaylandSessionTest,
                         testing::Values(PluginVariant{"with_wayland_plugin", true},
                                         PluginVariant{"without_wayland_plugin", false}),
                         [](const testing::TestParamInfo<PluginVariant>& info) { return info.param.name; });

// A Wayland session with no X display: one line on standard error, exit code 1, no
// crash report.
TEST(NoXDisplayTest, OneLineExitCode1AndNoCrashReport) {
  Player p("no_x_display", {{"QT_QPA_PLATFORM", ""},
                            {"DISPLAY", ""},
                            {"WAYLAND_DISPLAY", "morvelo-no-such-socket"},
                            {"XDG_SESSION_TYPE", "wayland"}});
  EXPECT_EQ(p.waitExit(20000), std::optional<int>(1));
  const std::string output = p.stdoutText();
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_TRUE(Contains(output, "X11 display")) << output;
  EXPECT_FALSE(p.crashReportExists());
}

// Under Xvfb of the given size, with or without openbox.
class XvfbStartTest : public testing::Test {
 protected:
  void StartServer(bool windowManager, int width, int height) {
    std::string error;
    server_ = XServer::Start(windowManager, &error, width, height);
    ASSERT_TRUE(server_) << error;
  }
  void TearDown() override {
    player_.reset();
    server_.reset();
  }
  Player& StartPlayer(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& env,
                      const std::vector<std::string>& arguments = {}) {
    player_ = std::make_unique<Player>(tag, env, arguments);
    EXPECT_NE(player_->findWindow(30000), 0u) << player_->stdoutText();
    return *player_;
  }
  std::unique_ptr<XServer> server_;
  std::unique_ptr<Player> player_;
};

// The start size is 1920x1188 logical pixels: at scale 2 on a 3840x2160 screen it is
// larger than the work area, so the window fills the work area, frame included
// (the client and its _NET_FRAME_EXTENTS), also below a top panel of an odd height,
// where a place in whole logical pixels rounded toward zero would begin above it.
TEST_F(XvfbStartTest, At4KScale2TheStartSizeIsLogicalAndFitsTheWorkArea) {
  for (const int panel : {0, 31}) {
    SCOPED_TRACE(testing::Message() << "top panel " << panel);
    player_.reset();
    server_.reset();
    StartServer(true, 3840, 2160);
    if (panel) {
      AddTopPanel(panel);
      ASSERT_TRUE(WaitUntil([&] { return WorkArea() && WorkArea()->y == panel; }, 5000));
    }
    Player& p = StartPlayer(panel ? "hidpi_panel" : "hidpi", {{"QT_SCALE_FACTOR", "2"}});
    const std::optional<Rect> area = WorkArea();
    ASSERT_TRUE(area);
    // Whole logical pixels at scale 2: the window may come out a device pixel or
    // two short of the work area.
    ASSERT_TRUE(WaitUntil([&] { return p.frame().w >= area->w - 2 && p.frame().h >= area->h - 2; }, 10000))
        << p.frame().x << "," << p.frame().y << " " << p.frame().w << "x" << p.frame().h;
    const Rect f = p.frame();
    EXPECT_GT(f.h, p.client().h) << "no frame extents";
    EXPECT_GE(f.x, area->x);
    EXPECT_GE(f.y, area->y) << "frame " << f.y << " client " << p.client().y;
    EXPECT_LE(f.right(), area->right());
    EXPECT_LE(f.bottom(), area->bottom())
        << "frame " << f.y << "+" << f.h << " client " << p.client().y << "+" << p.client().h;
  }
}

// Without a window manager (no work area, no frame extents) the window takes at most
// 90 % of the screen each way, centred.
TEST_F(XvfbStartTest, WithoutWindowManagerHintsTheWindowTakes90PercentCentred) {
  StartServer(false, 3840, 2160);
  Player& p = StartPlayer("unhinted", {{"QT_SCALE_FACTOR", "2"}});
  const Rect c = p.client();
  EXPECT_EQ(c.w, 3456);
  EXPECT_EQ(c.h, 1944);
  EXPECT_EQ(c.x, 192);
  EXPECT_EQ(c.y, 108);
}

// Qt's -geometry WxH+X+Y sets the start rectangle.
TEST_F(XvfbStartTest, GeometryOptionSetsTheClientRectangle) {
  StartServer(false, 1920, 1200);
  Player& p = StartPlayer("geometry", {}, {"-geometry", "800x500+10+10"});
  const Rect c = p.client();
  EXPECT_EQ(c.x, 10);
  EXPECT_EQ(c.y, 10);
  EXPECT_EQ(c.w, 800);
  EXPECT_EQ(c.h, 500);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
