// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's layout, resize debounce, playlist sizing, formatting and debug
// overlay, driven on a virtual clock with a scripted host on the window channel.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <thread>

#include "async/fake_scheduler.h"
#include "browser/drop_paths.h"
#include "channels/contracts.h"
#include "channels/method_channel.h"
#include "fake_surroundings.h"
#include "screen/video_player_screen_state.h"
#include "x_test_window.h"

namespace {

using namespace std::chrono_literals;
using app::RenderBackend;
using app::VideoPlayerScreenState;

// Delivers messages through the fake scheduler; the host side answers from a script.
class ScriptedHost : public channels::BinaryMessenger {
 public:
  std::vector<channels::MethodCall> calls;
  std::map<std::string, channels::MethodResult> replies;  // by method; default success(true)
  channels::BinaryMessageHandler appHandler;

  void send(const std::string&, channels::Bytes message, channels::BinaryReply reply) override {
    async::Scheduler::current().post([this, message = std::move(message), reply = std::move(reply)] {
      auto call = channels::decodeMethodCall(message);
      ASSERT_TRUE(call.has_value());
      calls.push_back(*call);
      auto it = replies.find(call->method);
      channels::MethodResult result =
          it != replies.end() ? it->second : channels::MethodResult::success(channels::Value(true));
      reply(channels::encodeResult(result));
    });
  }
  void setMessageHandler(const std::string&, channels::BinaryMessageHandler handler) override {
    appHandler = std::move(handler);
  }
  // The host sends a window event to the app.
  void sendEvent(const std::string& type) {
    channels::Bytes bytes = channels::encodeMethodCall(
        {"windowEvent", channels::Value(channels::ValueMap{{"type", channels::Value(type)}})});
    appHandler(bytes, [](channels::Bytes) {});
  }
  int count(const std::string& method) const {
    int n = 0;
    for (auto& c : calls) n += c.method == method;
    return n;
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    async::Scheduler::setCurrent(&clock);
    view.width = 1280;
    state = std::make_shared<VideoPlayerScreenState>(view.env(), std::make_unique<app::WindowService>(&host),
                                                     std::make_unique<app::RgbaRenderer>(&host),
                                                     [] { return std::make_unique<app::MpvService>(); });
    state->setOnRebuild([this] { ++rebuilds; });
    // The layout algorithms need no player: mark the screen as shown and ready.
    state->context().mounted = true;
    state->context().initialized = true;
  }
  void TearDown() override {
    state->dispose();
    clock.advance(10s);
    clock.runPosted();
    state.reset();
    if (xWindow) test_x::destroyWindow(xWindow);
    async::Scheduler::setCurrent(nullptr);
  }

  // Switches to the native backend through the settings' path, with a real X
  // window as the video host (the player core draws into it).
  void switchToNative() {
    xWindow = test_x::createWindow(320, 240);
    ASSERT_NE(xWindow, 0u) << "needs an X server";
    host.replies["createVideoHost"] =
        channels::MethodResult::success(channels::Value(static_cast<int64_t>(xWindow)));
    async::detach(state->selectBackend(RenderBackend::nativeWindow));
    for (int i = 0; i < 20 && state->targets().switchInProgress(); ++i) {
      clock.runPosted();
      clock.frame();
    }
    ASSERT_EQ(state->targets().backend(), RenderBackend::nativeWindow);
    ASSERT_EQ(state->targets().videoHostHandle(), static_cast<int64_t>(xWindow));
    host.calls.clear();
  }

  uint64_t xWindow = 0;

  async::FakeScheduler clock;
  ScriptedHost host;
  test_screen::FakeSurroundings view;  // before the screen: it outlives it
  std::shared_ptr<VideoPlayerScreenState> state;
  int rebuilds = 0;
};

TEST_F(ScreenTest, LayoutFitsTheBoxAndQuantisesTheTarget) {
  app::VideoLayout l = state->computeLayout(1280, 720);
  EXPECT_DOUBLE_EQ(l.areaWidth, 1280);
  EXPECT_DOUBLE_EQ(l.areaHeight, 658);
  EXPECT_NEAR(l.boxWidth, 1169.78, 0.01);
  EXPECT_DOUBLE_EQ(l.boxHeight, 658);
  EXPECT_NEAR(l.left, 55.11, 0.01);
  EXPECT_DOUBLE_EQ(l.top, 0);
  EXPECT_NEAR(state->targets().videoLogicalSize().width(), 1169.78, 0.01);  // the box itself
  EXPECT_DOUBLE_EQ(state->targets().videoLogicalSize().height(), 658);

  // Small window: the minimum box, negative offsets.
  l = state->computeLayout(300, 200);
  EXPECT_DOUBLE_EQ(l.boxWidth, 320);
  EXPECT_DOUBLE_EQ(l.boxHeight, 180);
  EXPECT_DOUBLE_EQ(l.left, -10);
  EXPECT_DOUBLE_EQ(l.top, -21);
  EXPECT_EQ(state->targets().videoLogicalSize(), QSizeF(320, 180));
}

// The render target of the texture backends is the video box in device pixels, so
// the picture keeps the video's aspect (within 1 %) at every size the box takes.
TEST_F(ScreenTest, RenderTargetIsTheVideoBoxInDevicePixels) {
  struct Case {
    const char* name;
    double width, height;  // client area, logical
    double ratio, aspect;
    bool fullscreen;
    int w, h;  // render target
  } cases[] = {
      {"800x600", 800, 600, 1.0, 16.0 / 9, false, 800, 450},
      {"1400x850", 1400, 850, 1.0, 16.0 / 9, false, 1400, 788},
      {"1920x1142 gives a 1920x1080 box", 1920, 1142, 1.0, 16.0 / 9, false, 1920, 1080},
      {"1280x720", 1280, 720, 1.0, 16.0 / 9, false, 1170, 658},
      {"minimum box", 300, 200, 1.0, 16.0 / 9, false, 320, 180},
      {"minimum box, tiny window", 10, 10, 1.0, 16.0 / 9, false, 320, 180},
      {"ratio 1.5", 1280, 720, 1.5, 16.0 / 9, false, 1755, 987},
      {"ratio 1.25 at the minimum", 300, 200, 1.25, 16.0 / 9, false, 400, 225},
      {"4:3 video", 800, 600, 1.0, 4.0 / 3, false, 717, 538},
      {"4:3 video at the minimum", 300, 200, 1.0, 4.0 / 3, false, 320, 240},
      {"scope video at the minimum", 300, 200, 1.0, 2.39, false, 430, 180},
      {"fullscreen: the bar floats over the video", 1920, 1080, 1.0, 16.0 / 9, true, 1920, 1080},
      {"fullscreen on a 16:10 screen", 1920, 1200, 1.0, 16.0 / 9, true, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A screen of its own per case: nothing attached, no request before.
    state->dispose();
    state = std::make_shared<VideoPlayerScreenState>(view.env(), std::make_unique<app::WindowService>(&host),
                                                     std::make_unique<app::RgbaRenderer>(&host),
                                                     [] { return std::make_unique<app::MpvService>(); });
    state->context().mounted = state->context().initialized = true;
    view.ratio = c.ratio;
    const app::VideoLayout l = app::layoutVideo(
        {.width = c.width, .height = c.height, .videoAspect = c.aspect, .barFloats = c.fullscreen});
    // The start's first target is no resize: it is attached at once, at its size.
    async::detach(state->_maybeResizeTarget(app::quantizeLogicalSize(QSizeF(l.boxWidth, l.boxHeight))));
    EXPECT_EQ(state->targets().targetWidth(), c.w);
    EXPECT_EQ(state->targets().targetHeight(), c.h);
    EXPECT_NEAR(static_cast<double>(c.w) / c.h / c.aspect, 1.0, 0.01);
    EXPECT_NEAR(c.w, l.boxWidth * c.ratio, 0.5);  // one target pixel per screen pixel
    EXPECT_NEAR(c.h, l.boxHeight * c.ratio, 0.5);
  }
}

// A size whose target is already attached is not attached again; a changed ratio is.
TEST_F(ScreenTest, SameTargetIsNotAttachedTwice) {
  state->computeLayout(800, 600);
  clock.frame();
  clock.advance(400ms);
  ASSERT_EQ(state->targets().targetWidth(), 800);
  async::detach(state->_maybeResizeTarget(QSizeF(800.2, 449.9)));  // rounds to the same pixels
  EXPECT_EQ(clock.activeTimers(), 0u) << "no attach is scheduled";
  view.ratio = 2;
  async::detach(state->_maybeResizeTarget(QSizeF(800, 450)));
  clock.advance(400ms);
  EXPECT_EQ(state->targets().targetWidth(), 1600);
  EXPECT_EQ(state->targets().targetHeight(), 900);
}

TEST_F(ScreenTest, BurstOfResizeRequestsAttachesOnceAfterQuietPeriod) {
  state->targets().setRgbaTexture(5, 1);  // never dereferenced: the player is not ready
  // The start's own target, attached at once: what follows are resizes.
  async::detach(state->_maybeResizeTarget(QSizeF(320, 180)));
  ASSERT_EQ(state->targets().targetWidth(), 320);
  clock.advance(1s);
  async::detach(state->_maybeResizeTarget(QSizeF(640, 368)));
  clock.advance(50ms);
  async::detach(state->_maybeResizeTarget(QSizeF(800, 448)));
  // The second request came 50 ms after the first: 360 ms, not 200 ms.
  clock.advance(359ms);
  EXPECT_EQ(state->targets().targetWidth(), 320);
  clock.advance(1ms);
  EXPECT_EQ(state->targets().targetWidth(), 800);
  EXPECT_EQ(state->targets().targetHeight(), 448);
  // Not ready player: the attach fails and the screen says so, with the size.
  EXPECT_EQ(state->errorMessage(), "Failed to attach RGBA target (w=800 h=448)");
}

TEST_F(ScreenTest, SizeMoveHoldsResizesUntilItEnds) {
  state->initState();  // installs the window event handler (the texture fails to start here)
  clock.runPosted();
  state->context().initialized = true;
  state->context().errorMessage.reset();
  // The start's own target, attached at once: the gesture resizes it.
  async::detach(state->_maybeResizeTarget(QSizeF(320, 180)));
  clock.advance(1s);
  ASSERT_EQ(state->targets().targetWidth(), 320);
  state->context().errorMessage.reset();
  host.sendEvent("enterSizeMove");
  state->computeLayout(1280, 720);
  state->computeLayout(1000, 600);
  clock.frame();
  clock.advance(1s);
  EXPECT_EQ(state->targets().targetWidth(), 320);
  host.sendEvent("exitSizeMove");
  clock.advance(279ms);
  EXPECT_EQ(state->targets().targetWidth(), 320);  // 80 ms after the end, then the 200 ms debounce
  clock.advance(1ms);
  EXPECT_GT(state->targets().targetWidth(), 320);
  state->dispose();
}

TEST_F(ScreenTest, NativeBoundsAreSentOnlyWhenTheBoxChanges) {
  switchToNative();
  state->computeLayout(1280, 720);
  clock.frame();
  state->computeLayout(1280, 720);
  clock.frame();
  EXPECT_EQ(host.count("setVideoHostBounds"), 1);
  state->computeLayout(1000, 720);
  clock.frame();
  EXPECT_EQ(host.count("setVideoHostBounds"), 2);
  const channels::MethodCall& last = host.calls.back();
  EXPECT_EQ(last.arguments.find("w")->asInt64(), 1000);
}

TEST_F(ScreenTest, ErrorTextIsNotLeftUnderTheNativeVideoHost) {
  switchToNative();
  async::detach(state->_onFilesDropped({"/tmp/notes.txt"}));
  for (int i = 0; i < 200 && !state->errorMessage(); ++i) {
    clock.runPosted();
    std::this_thread::sleep_for(5ms);  // the drop is read off the UI thread
  }
  ASSERT_EQ(state->errorMessage(), "Unsupported file type: .txt");
  ASSERT_EQ(host.count("setVideoHostVisible"), 1);
  EXPECT_EQ(host.calls.back().arguments.find("visible")->get<bool>() != nullptr, true);
  EXPECT_FALSE(*host.calls.back().arguments.find("visible")->get<bool>());
  // A dialog closing while the error shows keeps the host hidden.
  async::detach(state->_openNetworkUrl());
  clock.advance(1s);
  EXPECT_FALSE(*host.calls.back().arguments.find("visible")->get<bool>());
}

TEST_F(ScreenTest, OpeningThePanelGrowsTheWindowAndKeepsTheVideoArea) {
  view.width = 1000;
  async::detach(state->_togglePlaylist());
  EXPECT_DOUBLE_EQ(state->computeLayout(1000, 720).areaWidth, 1000);
  clock.runPosted();
  ASSERT_EQ(host.count("resizeWindow"), 1);
  EXPECT_EQ(host.calls.back().arguments.find("width")->get<double>()
                ? *host.calls.back().arguments.find("width")->get<double>()
                : 0,
            1240);
  EXPECT_TRUE(state->panel().shown());
  EXPECT_DOUBLE_EQ(state->computeLayout(1240, 720).areaWidth, 1000);  // settled at the target
  clock.frame();
  EXPECT_FALSE(state->panel().resizePending());
  EXPECT_DOUBLE_EQ(state->computeLayout(1240, 720).areaWidth, 1000);  // the panel covers the added 240
}

// Where the screen has no room for the whole panel the host gives the window less
// than asked for: the video area narrows by what is missing, and closing the panel
// gives back only what opening added.
TEST_F(ScreenTest, PanelOnASmallScreenNarrowsTheVideoAreaInstead) {
  struct Case {
    const char* name;
    double given;        // client width the host answers with
    double areaOpen;     // video area once the panel shows
    double closeTarget;  // width asked for when the panel closes
  } cases[] = {
      {"room for all of it", 1240, 1000, 1000},
      {"room for 100", 1100, 860, 1000},
      {"no room at all", 1000, 760, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.calls.clear();
    view.width = 1000;
    host.replies["resizeWindow"] = channels::MethodResult::success(channels::Value(c.given));
    async::detach(state->_togglePlaylist());
    clock.runPosted();
    ASSERT_TRUE(state->panel().shown());
    EXPECT_EQ(*host.calls.back().arguments.find("width")->get<double>(),
              1240);  // the whole panel is asked for
    // Until the window has its new width the video area is what it will be then.
    EXPECT_DOUBLE_EQ(state->computeLayout(1000, 720).areaWidth, c.areaOpen);
    EXPECT_DOUBLE_EQ(state->computeLayout(c.given, 720).areaWidth, c.areaOpen);
    clock.frame();
    EXPECT_FALSE(state->panel().resizePending());
    EXPECT_DOUBLE_EQ(state->computeLayout(c.given, 720).areaWidth, c.areaOpen);

    view.width = c.given;
    host.replies["resizeWindow"] = channels::MethodResult::success(channels::Value(c.closeTarget));
    async::detach(state->_togglePlaylist());
    clock.frame();
    clock.runPosted();
    ASSERT_FALSE(state->panel().shown());
    EXPECT_EQ(*host.calls.back().arguments.find("width")->get<double>(), c.closeTarget);
    EXPECT_DOUBLE_EQ(state->computeLayout(c.closeTarget, 720).areaWidth, c.areaOpen);
    clock.frame();
    EXPECT_FALSE(state->panel().resizePending());
    EXPECT_DOUBLE_EQ(state->computeLayout(c.closeTarget, 720).areaWidth, 1000);  // the video area is back
  }
}

// In fullscreen the host keeps the window's width: the panel covers the right of the
// video area at once, and closing it gives the whole width back.
TEST_F(ScreenTest, PanelInFullscreenSettlesOnTheWidthTheWindowKeeps) {
  view.width = 1920;
  host.replies["resizeWindow"] = channels::MethodResult::success(channels::Value(1920.0));
  async::detach(state->_togglePlaylist());
  clock.runPosted();
  EXPECT_DOUBLE_EQ(state->computeLayout(1920, 1080).areaWidth, 1680);
  clock.frame();
  EXPECT_FALSE(state->panel().resizePending());
  async::detach(state->_togglePlaylist());
  clock.frame();
  clock.runPosted();
  EXPECT_DOUBLE_EQ(state->computeLayout(1920, 1080).areaWidth, 1680);  // for one more frame
  clock.frame();
  EXPECT_FALSE(state->panel().resizePending());
  EXPECT_DOUBLE_EQ(state->computeLayout(1920, 1080).areaWidth, 1920);
}

TEST(ScreenFormatting, ClockText) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{65.4, "01:05"},    {3725, "01:02:05"}, {3599.4, "59:59"},   {3599.5, "01:00:00"},
               {-5, "00:00"},      {NAN, "00:00"},     {36000, "10:00:00"}, {360000 + 59, "100:00:59"},
               {INFINITY, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(VideoPlayerScreenState::_fmtTime(c.seconds), c.text) << c.seconds;
}

// The panel's 240 px count against the bar; its own button stays while it shows,
// so a narrow window can always close it.
TEST(ScreenLayout, ControlBarWidthClasses) {
  struct Case {
    double width;
    bool panel;
    bool narrow, compact;
    double volume;
    bool panelButton;
  } cases[] = {
      {1000, true, false, false, 110, true}, {999, true, false, true, 90, true},
      {859, true, true, true, 90, true},     {500, true, true, true, 90, true},
      {760, false, false, false, 110, true}, {759, false, false, true, 90, false},
  };
  for (const Case& c : cases) {
    app::ControlBarClasses k = app::controlBarClasses(c.width, c.panel);
    EXPECT_EQ(k.narrow, c.narrow) << c.width;
    EXPECT_EQ(k.compact, c.compact) << c.width;
    EXPECT_EQ(k.volumeWidth, c.volume) << c.width;
    EXPECT_EQ(k.showPlaylistButton, c.panelButton) << c.width << " panel " << c.panel;
  }
}

TEST(ScreenFormatting, UrlDisplayNames) {
  std::string sixty(60, 'a'), sixtyOne(61, 'b');
  EXPECT_EQ(app::displayNameOfUrl(sixty), sixty);
  EXPECT_EQ(app::displayNameOfUrl(sixtyOne), std::string(57, 'b') + "...");
  EXPECT_EQ(app::displayNameOfPath("/media/Clip.MKV"), "Clip.MKV");
  EXPECT_EQ(app::trimWhiteSpace(" \t\n http://x \n"), "http://x");
  EXPECT_EQ(app::trimWhiteSpace("  \n \t"), "");
}

// A drop hands the player the file name's bytes, also where they are not UTF-8.
TEST(ScreenDrops, DroppedUrlGivesTheFileNameAsBytes) {
  struct Case {
    const char* uri;
    std::string path;
  } cases[] = {
      {"file:///tmp/caf%E9.mp4", "/tmp/caf\xe9.mp4"},             // Latin-1
      {"file:///tmp/caf%C3%A9.mp4", "/tmp/caf\xc3\xa9.mp4"},      // UTF-8
      {"file:///tmp/a%20b%25c%23.mkv", "/tmp/a b%c#.mkv"},        // reserved characters
      {"file:///tmp/\xe5\xbd\xb1.mp4", "/tmp/\xe5\xbd\xb1.mp4"},  // non-ASCII left unencoded
      {"file://localhost/tmp/x.mp4", "/tmp/x.mp4"},
      {"file://server/share/x.mp4", "//server/share/x.mp4"},
      {"http://example.com/clip.mp4", "http://example.com/clip.mp4"},  // not a file: the address
  };
  for (const Case& c : cases) {
    const QUrl url = QUrl::fromEncoded(QByteArray(c.uri));
    EXPECT_EQ(app::pathOfDroppedUrl(url), c.path) << c.uri;
  }
  // From a name made by the file system: the bytes go round unchanged.
  const QByteArray latin1("/tmp/na\xefve-\xe9t\xe9.mp4");
  EXPECT_EQ(app::pathOfDroppedUrl(QUrl::fromEncoded("file://" + latin1.toPercentEncoding("/"))),
            latin1.toStdString());
}

TEST_F(ScreenTest, DroppedFilesAreCheckedByExtensionInAnyCase) {
  struct Case {
    std::vector<std::string> paths;
    std::optional<std::string> error;
  } cases[] = {
      {{"/tmp/notes.txt"}, "Unsupported file type: .txt"},
      {{"/tmp/NoDotHere"}, "Unsupported file type: ./tmp/nodothere"},
      // Accepted in any case; the player is not ready, so loading fails with the path.
      // Every row is tried in turn and struck out; the last one's text stays.
      {{"/tmp/Clip.MKV", "/tmp/b.mp4", "/tmp/c.mp4"}, "Failed to load video file: /tmp/c.mp4"},
  };
  for (const Case& c : cases) {
    state->context().errorMessage.reset();
    async::detach(state->_onFilesDropped(c.paths));
    for (int i = 0; i < 200 && !state->errorMessage(); ++i) {
      clock.advance(10ms);
      std::this_thread::sleep_for(5ms);  // the drop is read off the UI thread
    }
    clock.advance(1s);
    EXPECT_EQ(state->errorMessage(), c.error);
  }
}

TEST_F(ScreenTest, DebugOverlayTogglesItsTimerAndEmptiesWithoutMedia) {
  state->chrome().holdDebugLines({{"stale", "x"}});
  state->_toggleDebugInfo();
  EXPECT_TRUE(state->chrome().showDebugInfo());
  EXPECT_TRUE(state->chrome().debugInfo().empty());
  EXPECT_EQ(clock.activeTimers(), 1u);
  state->_toggleDebugInfo();
  EXPECT_FALSE(state->chrome().showDebugInfo());
  EXPECT_EQ(clock.activeTimers(), 0u);
}

TEST_F(ScreenTest, FullscreenHidesControlsAfterThreeSecondsAndMovesOrKeysBringThemBack) {
  async::detach(state->_toggleFullscreen());
  clock.runPosted();
  ASSERT_TRUE(state->chrome().isFullscreen());
  clock.advance(2999ms);
  EXPECT_TRUE(state->chrome().showControls());
  clock.advance(1ms);
  EXPECT_FALSE(state->chrome().showControls());
  state->_onMouseMove();
  EXPECT_TRUE(state->chrome().showControls());
  clock.advance(50ms);
  state->_onMouseMove();  // closer than 80 ms: not acted on, the countdown keeps running
  clock.advance(2950ms);
  EXPECT_FALSE(state->chrome().showControls());
  // A menu open over the video keeps the bar; it counts down again after.
  state->_onMouseMove();
  state->targets().setMenuAreas({QRectF(100, 100, 280, 200)});
  clock.advance(7000ms);
  EXPECT_TRUE(state->chrome().showControls());
  state->targets().setMenuAreas({});
  clock.advance(3000ms);
  EXPECT_FALSE(state->chrome().showControls());
  // F6 into the hidden bar shows it, and it stays while a control has the keys.
  ASSERT_TRUE(state->focus().enterControls());
  state->chrome().revealControls();
  EXPECT_TRUE(state->chrome().showControls());
  clock.advance(7000ms);
  EXPECT_TRUE(state->chrome().showControls());
  state->focus().leaveControls();
  clock.advance(3000ms);
  EXPECT_FALSE(state->chrome().showControls());
  // Escape leaves fullscreen, unless a dialog is open.
  state->onEscape();
  clock.runPosted();
  EXPECT_FALSE(state->chrome().isFullscreen());
}

}  // namespace
