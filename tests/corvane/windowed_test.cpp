// SPDX-License-Identifier: GPL-3.0-or-later
// A windowed core draws into an X11 window that it is given (run under Xvfb).
// Xlib's macros (None, Bool, ...) clash with GoogleTest: include it last.
#include "corvane_test_support.h"
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

using namespace corvane_test;

namespace {

class XWindow {
 public:
  XWindow(int w, int h) : w_(w), h_(h) {
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) return;
    int screen = DefaultScreen(dpy_);
    win_ = XCreateSimpleWindow(dpy_, RootWindow(dpy_, screen), 0, 0, w, h, 0, 0, BlackPixel(dpy_, screen));
    XMapWindow(dpy_, win_);
    XSync(dpy_, False);
  }
  ~XWindow() {
    if (dpy_) {
      XDestroyWindow(dpy_, win_);
      XCloseDisplay(dpy_);
    }
  }
  bool ok() const { return dpy_ != nullptr; }
  int64_t id() const { return static_cast<int64_t>(win_); }
  Rgb pixel(int x, int y) {
    XImage* img = XGetImage(dpy_, win_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return {0, 0, 0};
    unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return {static_cast<uint8_t>((p >> 16) & 0xff), static_cast<uint8_t>((p >> 8) & 0xff),
            static_cast<uint8_t>(p & 0xff)};
  }

 private:
  Display* dpy_ = nullptr;
  Window win_ = 0;
  int w_, h_;
};

}  // namespace

TEST(Windowed, CorePlaysIntoTheWindowAndTheWindowShowsThePicture) {
  XWindow window(320, 240);
  if (!window.ok()) GTEST_SKIP() << "no X display";
  {
    TestCore core(corvane_create_windowed(window.id()));
    void* c = core.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(property(c, "wid"), std::to_string(window.id()));
    EXPECT_EQ(property(c, "input-default-bindings"), "no");
    // What is tested is that the window shows what the core draws. The core draws
    // in one pass: Mesa's llvmpipe of newer releases (25.x) misrenders libmpv's
    // multi-pass GL renderer (a black or green picture, in mpv's own program too).
    ASSERT_GE(corvane_set_property_string(c, "gpu-dumb-mode", "yes"), 0);
    ASSERT_GE(core.load("av://lavfi:color=c=red:size=320x240:rate=30"), 0);
    ASSERT_TRUE(waitUntil(
        [&] {
          return near(window.pixel(160, 120), {255, 0, 0});
        },
        15, c))
        << "window shows " << describe(window.pixel(160, 120)) << ", vo " << property(c, "current-vo");
    std::string vo = property(c, "current-vo");
    EXPECT_TRUE(vo == "gpu-next" || vo == "gpu" || vo == "x11") << vo;
    std::printf("windowed core plays with vo=%s\n", vo.c_str());
    // Texture paths are refused on a windowed core; cleanup is harmless.
    EXPECT_EQ(corvane_init_render(c, 64, 64), 0);
    EXPECT_EQ(corvane_init_sw_render(c), CORVANE_EWINDOWED);
    corvane_render_cleanup(c);
    // The stats overlay the player toggles on this core is there.
    EXPECT_GE(corvane_command_string(c, "script-binding stats/display-stats-toggle"), 0);
  }  // the core goes before its window
}

TEST(Windowed, AWindowIdThatNamesNoWindowIsRefused) {
  XWindow window(64, 48);
  if (!window.ok()) GTEST_SKIP() << "no X display";
  EXPECT_EQ(corvane_create_windowed(window.id() + 0x77777), nullptr);
  EXPECT_EQ(corvane_create_windowed(int64_t{1} << 40), nullptr);
}

// Without hardware OpenGL the windowed core draws with no GL at all: xv where the
// server has an adaptor, x11 otherwise (Xvfb advertises XVideo without adaptors).
TEST(Windowed, SoftwareOutputPlaysWithoutGl) {
  XWindow window(320, 240);
  if (!window.ok()) GTEST_SKIP() << "no X display";
  {
    TestCore core(corvane_create_windowed_ex(window.id(), CORVANE_WINDOWED_SOFTWARE));
    void* c = core.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(property(c, "vo"), "xv,x11");
    ASSERT_GE(core.load("av://lavfi:color=c=blue:size=320x240:rate=30"), 0);
    ASSERT_TRUE(waitUntil(
        [&] {
          return near(window.pixel(160, 120), {0, 0, 255});
        },
        15, c))
        << "window shows " << describe(window.pixel(160, 120)) << ", vo " << property(c, "current-vo");
    std::string vo = property(c, "current-vo");
    EXPECT_TRUE(vo == "xv" || vo == "x11") << vo;
    std::printf("software windowed core plays with vo=%s\n", vo.c_str());
  }
}

TEST(Windowed, UnknownFlagsAreRefused) {
  XWindow window(64, 48);
  if (!window.ok()) GTEST_SKIP() << "no X display";
  EXPECT_EQ(corvane_create_windowed_ex(window.id(), 2u), nullptr);
  EXPECT_EQ(corvane_create_windowed_ex(window.id(), CORVANE_WINDOWED_SOFTWARE | 0x80u), nullptr);
  EXPECT_EQ(corvane_create_windowed_ex(window.id() + 0x77777, CORVANE_WINDOWED_SOFTWARE), nullptr);
}
