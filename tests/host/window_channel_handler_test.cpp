// SPDX-License-Identifier: GPL-3.0-or-later
// The window channel handler with a real top-level window, a real video host window
// and real channel encoding: each call is encoded, decoded, handled, and its reply
// decoded again.
#include "window_channel_handler.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "channels/codec.h"
#include "channels/contracts.h"
#include "channels/method_channel.h"
#include "host_test_util.h"
#include "top_level_window.h"
#include "video_host_window.h"
#include "x_session.h"

namespace {

using channels::MethodResult;
using channels::Value;
using channels::ValueList;
using channels::ValueMap;
using hosttest::RunnerLogTexts;
using xsession::WaitUntil;

class WindowChannelHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Some tests compare the number of log lines with a fixed count, so each test starts with an
    // empty log.
    std::remove(diagnostics::TempFilePath(diagnostics::kRunnerLogName).c_str());
    window_ = std::make_unique<TopLevelWindow>();
    content_ = new hosttest::ViewStandIn();
    // The host is built on a top-level window that has no native window yet. That is allowed: the
    // X window of the host is made only when the channel asks for it.
    host_ = std::make_unique<VideoHost>(*window_);
    handler_ = std::make_unique<WindowChannelHandler>(*window_, *host_);
  }
  void TearDown() override {
    // The reverse of the order in SetUp: the handler was given the host and the window, and the
    // host was given the window, so each goes before what it was built on. The content goes last,
    // after the window has let go of it.
    handler_.reset();
    host_.reset();
    window_.reset();
    delete content_;
  }
  void CreateAndShow(QPoint origin = QPoint(40, 40), QSize size = QSize(800, 600)) {
    ASSERT_TRUE(window_->Create("handler", origin, size));
    window_->SetContent(content_);
    window_->Show();
    ASSERT_TRUE(WaitUntil([&] { return window_->isExposed(); }));
    xsession::Pump(300);
    // The client area after the window manager has settled. Tests use it both to compute expected
    // sizes and to check that a call changed nothing.
    client_ = window_->GetClientRectangle();
  }

  // One call through the codec in both directions.
  MethodResult Call(const std::string& method, Value arguments = {}) {
    // The arguments take the same way as those of a real caller, so the handler sees the types the
    // decoder produces, such as 32-bit or 64-bit integers, and not the objects built by the test.
    const channels::Bytes callBytes = channels::encodeMethodCall({method, std::move(arguments)});
    const std::optional<channels::MethodCall> call = channels::decodeMethodCall(callBytes);
    // EXPECT rather than ASSERT, here and below, because gtest's fatal assertions can be used only
    // in functions that return void.
    EXPECT_TRUE(call.has_value());
    int replies = 0;
    channels::Bytes replyBytes;
    // The callback refers to local variables of this function, so it may be run only while the
    // handler call below is in progress. The count of replies checks for an answer within that
    // time.
    auto responder = std::make_unique<channels::MethodResponder>([&](channels::Bytes bytes) {
      ++replies;
      replyBytes = std::move(bytes);
    });
    handler_->HandleWindowChannelCall(*call, std::move(responder));
    EXPECT_EQ(replies, 1) << method << " must be answered exactly once, before the handler returns";
    std::optional<MethodResult> result = channels::decodeResult(replyBytes);
    EXPECT_TRUE(result.has_value());
    // A reply that cannot be decoded has already been reported above; the caller then gets a
    // default result instead of reading an empty optional.
    return result.value_or(MethodResult{});
  }

  static void ExpectSuccess(const MethodResult& r, const Value& value) {
    EXPECT_EQ(r.kind, MethodResult::Kind::success);
    EXPECT_EQ(r.value, value) << r.value.typeName();
  }
  static void ExpectError(const MethodResult& r, const channels::ErrorReply& error) {
    // Code and message are both compared with the constants of the contract, and the details have
    // to be null: these errors carry no extra data.
    EXPECT_EQ(r.kind, MethodResult::Kind::error);
    EXPECT_EQ(r.code, error.code);
    EXPECT_EQ(r.message, error.message);
    EXPECT_TRUE(r.details.isNull());
  }
  // The host's geometry once the X server agrees with it.
  QRect HostGeometry() {
    // Lets the geometry changes asked for so far reach the server and come back as events before
    // the value is read.
    xsession::Pump(50);
    return host_->Geometry();
  }

  std::unique_ptr<TopLevelWindow> window_;
  hosttest::ViewStandIn* content_ = nullptr;
  std::unique_ptr<VideoHost> host_;
  std::unique_ptr<WindowChannelHandler> handler_;
  QRect client_;
};

namespace window = channels::window;

TEST_F(WindowChannelHandlerTest, UnknownMethodsAreNotImplementedAndChangeNothing) {
  CreateAndShow();
  // Names are matched exactly: a difference in case or one trailing space is enough to make a
  // method unknown.
  for (const char* name : {"TOGGLEFULLSCREEN", "toggleFullscreen ", "createVideo", "", "windowEvent"}) {
    SCOPED_TRACE(name);
    // A width is sent along so that a name wrongly taken for the resize call would show in the
    // client rectangle checked at the end.
    EXPECT_EQ(Call(name, Value(ValueMap{{"width", Value(int32_t{10})}})).kind,
              MethodResult::Kind::notImplemented);
  }
  EXPECT_FALSE(window_->IsFullscreen());
  EXPECT_FALSE(host_->Exists());
  EXPECT_EQ(window_->GetClientRectangle(), client_);
}

TEST_F(WindowChannelHandlerTest, FullscreenToggleAndQuery) {
  CreateAndShow();
  ExpectSuccess(Call(window::kIsFullscreen), Value(false));
  // The answer says that the toggle worked, not which state it led to: the later toggle that
  // leaves fullscreen answers true as well. The state itself is asked for separately and is right
  // at once, before the window has its new size.
  ExpectSuccess(Call(window::kToggleFullscreen, Value("ignored")), Value(true));
  ExpectSuccess(Call(window::kIsFullscreen), Value(true));
  // The second toggle starts only when the window really covers the screen, so that going back is
  // tested from a settled state.
  ASSERT_TRUE(WaitUntil([&] { return window_->geometry() == window_->screen()->geometry(); }));
  ExpectSuccess(Call(window::kToggleFullscreen), Value(true));
  ExpectSuccess(Call(window::kIsFullscreen), Value(false));
  ASSERT_TRUE(WaitUntil([&] { return window_->GetClientRectangle() == client_; }));
}

TEST_F(WindowChannelHandlerTest, FullscreenWithoutAWindowAnswersFalse) {
  // A missing window is an ordinary false answer here and not an error reply, unlike for the
  // creation of the video host.
  ExpectSuccess(Call(window::kToggleFullscreen), Value(false));
  ExpectSuccess(Call(window::kIsFullscreen), Value(false));
}

TEST_F(WindowChannelHandlerTest, CreateVideoHostGivesOneWindowAndA64BitHandle) {
  // No top-level window yet: the host cannot be made, and a later call tries again.
  ExpectError(Call(window::kCreateVideoHost), window::kCreateFailed);
  EXPECT_FALSE(host_->Exists());

  CreateAndShow();
  // The content may already be a child of the top-level window, so the new host is counted
  // relative to this number.
  const size_t childrenBefore = hosttest::Children(window_->GetWindowHandle()).size();
  const MethodResult first = Call(window::kCreateVideoHost);
  ASSERT_EQ(first.kind, MethodResult::Kind::success);
  ASSERT_TRUE(first.value.is<int64_t>()) << first.value.typeName();  // even though the id fits in 32 bits
  const auto handle = static_cast<xcb_window_t>(*first.value.get<int64_t>());
  EXPECT_EQ(handle, host_->Handle());
  // A second call makes no second window: it answers with the handle of the first. The list passed
  // as arguments is ignored.
  ExpectSuccess(Call(window::kCreateVideoHost, Value(ValueList{})), first.value);

  const auto children = hosttest::Children(window_->GetWindowHandle());
  EXPECT_EQ(children.size(), childrenBefore + 1);
  // Topmost of its siblings, visible, 1 x 1 at (0, 0), black.
  ASSERT_FALSE(children.empty());
  // X11 lists the children of a window from bottom to top, so the last one is the topmost.
  EXPECT_EQ(children.back(), handle);
  ASSERT_TRUE(WaitUntil([&] { return hosttest::IsViewable(handle); }));
  EXPECT_EQ(HostGeometry(), QRect(0, 0, 1, 1));
  // Keys have to keep going to the view, so making the host must not move the focus to it.
  EXPECT_NE(QGuiApplication::focusWindow(), host_->Window());
}

TEST_F(WindowChannelHandlerTest, DestroyVideoHostAlwaysAnswersTrue) {
  CreateAndShow();
  // Destroying when there is no host also counts as success, so a caller need not know whether one
  // exists. The same is checked again after a real destroy.
  ExpectSuccess(Call(window::kDestroyVideoHost), Value(true));
  const MethodResult created = Call(window::kCreateVideoHost);
  const auto handle = static_cast<xcb_window_t>(created.value.asInt64());
  // Stops the test if no host was made; the check below that the window is gone would otherwise
  // mean nothing.
  ASSERT_NE(handle, 0u);
  Call(window::kSetNativeVideoMode,
       Value(ValueMap{{"active", Value(true)}, {"barHeightPx", Value(int32_t{40})}}));
  ExpectSuccess(Call(window::kDestroyVideoHost), Value(true));
  xsession::Pump(50);
  EXPECT_FALSE(host_->Exists());
  EXPECT_FALSE(hosttest::WindowExists(handle));
  // The mode outlives the host and applies to the next one.
  EXPECT_TRUE(host_->Mode().active);
  ExpectSuccess(Call(window::kDestroyVideoHost), Value(true));
  const MethodResult again = Call(window::kCreateVideoHost);
  ASSERT_EQ(again.kind, MethodResult::Kind::success);
  // Showing the host lays it out by the mode set before the old host was destroyed. For a client
  // of 800 x 600 and a bar of 40, that gives 800 x 560 at (0, 0).
  Call(window::kSetVideoHostVisible, Value(ValueMap{{"visible", Value(true)}}));
  EXPECT_EQ(HostGeometry(), QRect(0, 0, client_.width(), client_.height() - 40));
}

TEST_F(WindowChannelHandlerTest, BoundsAreNarrowedToTheFreeWidth) {
  CreateAndShow();
  // Without a host the call still answers true.
  ExpectSuccess(Call(window::kSetVideoHostBounds, Value(ValueMap{{"x", Value(int32_t{5})}})), Value(true));
  Call(window::kCreateVideoHost);

  struct Case {
    const char* name;
    Value arguments;
    QRect expected;
  };
  // The expected width is the smaller of w and the client width less x, but at least 1. For a
  // client 800 wide, x = 100 and w = 5000 give 700, and x = 850 leaves -50, which becomes 1. The
  // height is not limited in these cases: 2000 stays 2000, although it is more than the client
  // has.
  const int cw = client_.width();
  const Case cases[] = {
      {"fits",
       Value(ValueMap{{"x", Value(int32_t{10})},
                      {"y", Value(int32_t{20})},
                      {"w", Value(int32_t{300})},
                      {"h", Value(int32_t{200})}}),
       QRect(10, 20, 300, 200)},
      {"wider than the free width",
       Value(ValueMap{{"x", Value(int32_t{100})},
                      {"y", Value(int32_t{0})},
                      {"w", Value(int32_t{5000})},
                      {"h", Value(int32_t{2000})}}),
       QRect(100, 0, cw - 100, 2000)},
      {"64-bit integers",
       Value(ValueMap{{"x", Value(int64_t{30})},
                      {"y", Value(int64_t{40})},
                      {"w", Value(int64_t{50})},
                      {"h", Value(int64_t{60})}}),
       QRect(30, 40, 50, 60)},
      {"x beyond the client: at least 1 wide",
       Value(
           ValueMap{{"x", Value(int32_t{cw + 50})}, {"w", Value(int32_t{300})}, {"h", Value(int32_t{100})}}),
       QRect(cw + 50, 0, 1, 100)},
      {"doubles and missing keys take the defaults", Value(ValueMap{{"x", Value(12.0)}, {"w", Value(80.0)}}),
       QRect(0, 0, 1, 1)},
      {"not a map", Value(ValueList{Value(int32_t{1})}), QRect(0, 0, 1, 1)},
      {"zero and negative sizes stay 1 pixel",
       Value(ValueMap{{"w", Value(int32_t{0})}, {"h", Value(int32_t{-9})}}), QRect(0, 0, 1, 1)},
  };
  // The cases run one after another on the same host. The one with x beyond the client leaves the
  // host far to the right, so the next one, which expects (0, 0), shows that a missing key takes
  // its default and does not keep the old value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSuccess(Call(window::kSetVideoHostBounds, c.arguments), Value(true));
    EXPECT_EQ(HostGeometry(), c.expected);
  }

  // The right padding of native video mode narrows the free width, active or not.
  Call(window::kSetNativeVideoMode, Value(ValueMap{{"rightPaddingPx", Value(int32_t{120})}}));
  Call(window::kSetVideoHostBounds,
       Value(ValueMap{{"x", Value(int32_t{100})}, {"w", Value(int32_t{5000})}, {"h", Value(int32_t{70})}}));
  EXPECT_EQ(HostGeometry(), QRect(100, 0, cw - 120 - 100, 70));
}

TEST_F(WindowChannelHandlerTest, NativeVideoModeLogsChangesAndLaysOutTheHost) {
  CreateAndShow();
  const std::string kPrefix = "setNativeVideoMode: ";
  // Reads the whole log again on each call and keeps the lines that begin with the prefix, so the
  // list grows through the test and the indexes of earlier lines stay valid.
  auto modeLines = [&] {
    std::vector<std::string> lines;
    for (const auto& t : RunnerLogTexts())
      if (t.rfind(kPrefix, 0) == 0) lines.push_back(t);
    return lines;
  };

  // Without a host the state is stored and logged.
  const Value on(ValueMap{{"active", Value(true)},
                          {"topHeightPx", Value(int32_t{0})},
                          {"barHeightPx", Value(int32_t{60})},
                          {"rightPaddingPx", Value(int64_t{200})}});
  // The padding is sent as a 64-bit integer here and as a 32-bit one further down; both are
  // accepted and compare as the same 200 in the log.
  ExpectSuccess(Call(window::kSetNativeVideoMode, on), Value(true));
  ExpectSuccess(Call(window::kSetNativeVideoMode, on), Value(true));  // a repeat logs nothing
  auto lines = modeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "setNativeVideoMode: active 0->1 top 0->0 bar 0->60 right 0->200");

  // With a host: laid out in the area the bands leave free, above the view.
  Call(window::kCreateVideoHost);
  // Only the top band differs from the stored mode, so this logs one line, with top 0->30 and the
  // other values repeated.
  ExpectSuccess(Call(window::kSetNativeVideoMode, Value(ValueMap{{"active", Value(true)},
                                                                 {"topHeightPx", Value(int32_t{30})},
                                                                 {"barHeightPx", Value(int32_t{60})},
                                                                 {"rightPaddingPx", Value(int32_t{200})}})),
                Value(true));
  // For a client of 800 x 600 this is (0, 30) with 600 x 510: the padding of 200 comes off the
  // width, and the bands of 30 and 60 come off the height.
  EXPECT_EQ(HostGeometry(), QRect(0, 30, client_.width() - 200, client_.height() - 30 - 60));
  EXPECT_EQ(hosttest::Children(window_->GetWindowHandle()).back(), host_->Handle());

  // While active, the host's size stays within the free area.
  Call(window::kSetVideoHostBounds, Value(ValueMap{{"x", Value(int32_t{0})},
                                                   {"y", Value(int32_t{0})},
                                                   {"w", Value(int32_t{5000})},
                                                   {"h", Value(int32_t{5000})}}));
  // Only the size is limited. The position is taken as given, so the host now lies over the top
  // band until the next layout.
  EXPECT_EQ(HostGeometry(), QRect(0, 0, client_.width() - 200, client_.height() - 30 - 60));
  Call(window::kSetVideoHostVisible, Value(ValueMap{{"visible", Value(true)}}));
  // Showing the host puts it back into the free area, which moves it down to y = 30 again.
  EXPECT_EQ(HostGeometry(), QRect(0, 30, client_.width() - 200, client_.height() - 30 - 60));

  // Only the padding changes: one line. Missing keys: false/0, the padding stays.
  Call(window::kSetNativeVideoMode, Value(ValueMap{{"active", Value(true)},
                                                   {"topHeightPx", Value(int32_t{30})},
                                                   {"barHeightPx", Value(int32_t{60})},
                                                   {"rightPaddingPx", Value(int32_t{0})}}));
  // Arguments that are not a map are treated like a map without keys: the mode is switched off and
  // both bands become 0, and the call still succeeds.
  ExpectSuccess(Call(window::kSetNativeVideoMode, Value("not a map")), Value(true));
  lines = modeLines();
  // Five calls have set the mode so far, and the one that repeated the stored state left no line.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "setNativeVideoMode: active 1->1 top 0->30 bar 60->60 right 200->200");
  EXPECT_EQ(lines[2], "setNativeVideoMode: active 1->1 top 30->30 bar 60->60 right 200->0");
  EXPECT_EQ(lines[3], "setNativeVideoMode: active 1->0 top 30->0 bar 60->0 right 0->0");
  EXPECT_EQ(host_->Mode(), (VideoHost::NativeVideoMode{false, 0, 0, 0}));

  // Turning the mode off moves nothing and lifts the clamp.
  const QRect before = HostGeometry();
  // This is the layout of the last active mode, after the padding went to 0: the full client
  // width, with the bands still left free although both are now stored as 0.
  EXPECT_EQ(before, QRect(0, 30, client_.width(), client_.height() - 30 - 60));
  // With the mode off, the height of 5000 passes unchanged. The missing x and y become 0, which
  // moves the host up from y = 30.
  Call(window::kSetVideoHostBounds, Value(ValueMap{{"w", Value(int32_t{300})}, {"h", Value(int32_t{5000})}}));
  EXPECT_EQ(HostGeometry(), QRect(0, 0, 300, 5000));

  // Mistyped keys count as absent; 64-bit values are cut to 32 bits.
  Call(window::kSetNativeVideoMode, Value(ValueMap{{"active", Value(int32_t{1})},
                                                   {"barHeightPx", Value(int64_t{0x100000010LL})},
                                                   {"rightPaddingPx", Value(7.5)}}));
  // The integer 1 is not taken as true, so the mode stays off. The bar height 0x100000010 loses
  // its upper half and leaves 0x10, which is 16. The double 7.5 is ignored and the padding keeps
  // its 0.
  EXPECT_EQ(host_->Mode(), (VideoHost::NativeVideoMode{false, 0, 16, 0}));
}

TEST_F(WindowChannelHandlerTest, VisibilityHidesWithoutMovingAndShowsWithoutFocus) {
  CreateAndShow();
  // There is no host yet, and hiding it still answers true.
  ExpectSuccess(Call(window::kSetVideoHostVisible, Value(ValueMap{{"visible", Value(false)}})), Value(true));
  Call(window::kCreateVideoHost);
  // Kept so that the server can be asked about this very window, whatever the host object says of
  // itself.
  const xcb_window_t handle = host_->Handle();
  Call(window::kSetVideoHostBounds, Value(ValueMap{{"x", Value(int32_t{10})},
                                                   {"y", Value(int32_t{20})},
                                                   {"w", Value(int32_t{300})},
                                                   {"h", Value(int32_t{200})}}));
  ExpectSuccess(Call(window::kSetVideoHostVisible, Value(ValueMap{{"visible", Value(false)}})), Value(true));
  ASSERT_TRUE(WaitUntil([&] { return !hosttest::IsViewable(handle); }));
  // Hiding only unmaps the window; its place and size remain those of the bounds call.
  EXPECT_EQ(HostGeometry(), QRect(10, 20, 300, 200));

  // No map (or a mistyped key) means visible.
  ExpectSuccess(Call(window::kSetVideoHostVisible, Value(ValueMap{{"visible", Value("no")}})), Value(true));
  ASSERT_TRUE(WaitUntil([&] { return hosttest::IsViewable(handle); }));
  // Showing is also a layout: the bounds of 300 x 200 at (10, 20) give way to the whole client
  // area, as no bands or padding are set in this test.
  EXPECT_EQ(HostGeometry(), QRect(0, 0, client_.width(), client_.height()));
  EXPECT_NE(QGuiApplication::focusWindow(), host_->Window());
}

// The view's menus show through holes in the host; the holes are given in client
// coordinates and stay where they are when the host moves or grows.
TEST_F(WindowChannelHandlerTest, HolesShowTheViewThroughTheHostUntilTheyAreFilled) {
  CreateAndShow();
  Call(window::kCreateVideoHost);
  const xcb_window_t handle = host_->Handle();
  // Sets the bounds and then pumps events, so that a shape read afterwards belongs to the new
  // geometry.
  auto bounds = [&](int x, int y, int w, int h) {
    Call(window::kSetVideoHostBounds, Value(ValueMap{{"x", Value(int32_t(x))},
                                                     {"y", Value(int32_t(y))},
                                                     {"w", Value(int32_t(w))},
                                                     {"h", Value(int32_t(h))}}));
    xsession::Pump(50);
  };
  auto hole = [](int x, int y, int w, int h) {
    return Value(ValueMap{{"x", Value(int32_t(x))},
                          {"y", Value(int32_t(y))},
                          {"w", Value(int32_t(w))},
                          {"h", Value(int32_t(h))}});
  };
  bounds(10, 20, 400, 300);
  ExpectSuccess(
      Call(window::kSetVideoHostHoles, Value(ValueMap{{"holes", Value(ValueList{hole(110, 70, 80, 60)})}})),
      Value(true));
  // The shape is in the host's own coordinates. The host is at (10, 20), so the hole at (110, 70)
  // in the client starts at (100, 50) here. Being 80 x 60, it reaches to (179, 109), and the
  // checks take the pixels just inside and just outside two opposite corners.
  std::vector<QRect> shape = hosttest::BoundingShape(handle);
  EXPECT_TRUE(hosttest::ShapeHas(shape, {99, 50}));
  EXPECT_FALSE(hosttest::ShapeHas(shape, {100, 50}));
  EXPECT_FALSE(hosttest::ShapeHas(shape, {179, 109}));
  EXPECT_TRUE(hosttest::ShapeHas(shape, {180, 110}));
  EXPECT_TRUE(hosttest::ShapeHas(shape, {399, 299}));

  // The host moves and grows under the open menu: the hole stays over it.
  bounds(0, 0, 600, 400);
  // The host is now at (0, 0), so its coordinates equal those of the client and the hole starts at
  // (110, 70). The pixel (109, 70) lay inside the old hole and has to be filled again, which shows
  // that the shape was worked out anew.
  shape = hosttest::BoundingShape(handle);
  EXPECT_FALSE(hosttest::ShapeHas(shape, {110, 70}));
  EXPECT_TRUE(hosttest::ShapeHas(shape, {109, 70}));
  // A corner of the area gained by growing: the shape must not stay limited to the former 400 x
  // 300.
  EXPECT_TRUE(hosttest::ShapeHas(shape, {599, 399}));

  // Entries that are not whole rectangles are skipped; at most 16 are cut.
  ValueList many{Value("x"), Value(ValueMap{{"x", Value(int32_t(1))}}), hole(0, 0, 0, 5), hole(5, 5, -3, 4)};
  // Twenty usable holes follow the four bad entries, 20 pixels apart in one row.
  for (int i = 0; i < 20; ++i) many.push_back(hole(i * 20, 300, 10, 10));
  ExpectSuccess(Call(window::kSetVideoHostHoles, Value(ValueMap{{"holes", Value(many)}})), Value(true));
  EXPECT_EQ(host_->Holes().size(), 16u);
  shape = hosttest::BoundingShape(handle);
  // The sixteenth good hole, at x = 300, is cut and the seventeenth, at x = 320, is not. The four
  // skipped entries therefore do not use up any of the sixteen places.
  EXPECT_FALSE(hosttest::ShapeHas(shape, {15 * 20, 300}));
  EXPECT_TRUE(hosttest::ShapeHas(shape, {16 * 20, 300}));
  // This was the corner of the earlier hole: a new list replaces the old one and is not added to
  // it.
  EXPECT_TRUE(hosttest::ShapeHas(shape, {110, 70}));

  // No holes (an empty list, or none given) fills the host again.
  ExpectSuccess(Call(window::kSetVideoHostHoles, Value(ValueMap{{"holes", Value(ValueList{})}})),
                Value(true));
  EXPECT_EQ(hosttest::BoundingShape(handle), (std::vector<QRect>{QRect(0, 0, 600, 400)}));
  // Cuts a hole again, so that the call without arguments has something to fill.
  Call(window::kSetVideoHostHoles, Value(ValueMap{{"holes", Value(ValueList{hole(1, 1, 5, 5)})}}));
  ExpectSuccess(Call(window::kSetVideoHostHoles), Value(true));
  EXPECT_EQ(hosttest::BoundingShape(handle), (std::vector<QRect>{QRect(0, 0, 600, 400)}));
}

TEST_F(WindowChannelHandlerTest, TitleIsSetFromAStringOnly) {
  CreateAndShow();
  ExpectSuccess(
      Call(window::kSetTitle, Value(ValueMap{{"title", Value("Film \xc3\xa9t\xc3\xa9 \xe2\x80\x94 2")}})),
      Value());
  // Read back from the window property, so the check covers the UTF-8 text that the window manager
  // gets and not only the title Qt keeps.
  EXPECT_TRUE(WaitUntil([&] {
    return hosttest::StringProperty(window_->GetWindowHandle(), "_NET_WM_NAME") ==
           "Film \xc3\xa9t\xc3\xa9 \xe2\x80\x94 2";
  }));
  // A title of the wrong type, arguments that are not a map and no arguments at all are ignored
  // without an error: each gets the same null answer as a title that was set.
  ExpectSuccess(Call(window::kSetTitle, Value(ValueMap{{"title", Value(int32_t{5})}})), Value());
  ExpectSuccess(Call(window::kSetTitle, Value(ValueList{Value("x")})), Value());
  ExpectSuccess(Call(window::kSetTitle), Value());
  // Gives a wrongly accepted title time to arrive before the old one is checked.
  xsession::Pump(100);
  EXPECT_EQ(window_->title(), QString::fromUtf8("Film \xc3\xa9t\xc3\xa9 \xe2\x80\x94 2"));
  ExpectSuccess(Call(window::kSetTitle, Value(ValueMap{{"title", Value("")}})), Value());
  EXPECT_EQ(window_->title(), QString());
}

TEST_F(WindowChannelHandlerTest, ResizeWindowArgumentsAndErrors) {
  CreateAndShow();
  const double scale = window_->Scale();
  // The fraction of the logical size is dropped before scaling, and that of the product after it.
  // At a scale of 1.25, 700.9 becomes 700 and then 875; scaling first would give 876.
  auto device = [&](double logical) { return static_cast<int>(std::trunc(std::trunc(logical) * scale)); };

  // Arguments that are not a map are refused before any key is looked at, with an error of their
  // own; a call without arguments falls under it too.
  ExpectError(Call(window::kResizeWindow, Value(ValueList{Value(int32_t{800})})), window::kArgumentsNotMap);
  ExpectError(Call(window::kResizeWindow), window::kArgumentsNotMap);
  ExpectError(Call(window::kResizeWindow, Value(ValueMap{{"height", Value(int32_t{600})}})),
              window::kWidthRequired);
  // A number written as text is not converted, so the width counts as missing. The same goes for
  // the values below, NaN and infinity, which are doubles but no usable width.
  ExpectError(Call(window::kResizeWindow, Value(ValueMap{{"width", Value("800")}})), window::kWidthRequired);
  ExpectError(Call(window::kResizeWindow, Value(ValueMap{{"width", Value(std::nan(""))}})),
              window::kWidthRequired);
  ExpectError(
      Call(window::kResizeWindow, Value(ValueMap{{"width", Value(std::numeric_limits<double>::infinity())}})),
      window::kWidthRequired);
  xsession::Pump(100);
  // None of the refused calls may have resized the window.
  EXPECT_EQ(window_->GetClientRectangle(), client_);

  const QPoint position = window_->framePosition();
  // The answer is the client width the window is given.
  ExpectSuccess(Call(window::kResizeWindow, Value(ValueMap{{"width", Value(800.6)}})),
                Value(device(800) / scale));
  // The window was created 800 wide, so this call changes little or nothing and mainly checks the
  // answer; the next one makes the window narrower.
  ASSERT_TRUE(WaitUntil([&] { return window_->GetClientRectangle().width() == device(800); }));
  // The answer is in logical pixels, worked back from the device width. It can be a little less
  // than was asked for: at a scale of 1.5, a width of 701 gives 1051 device pixels, which is about
  // 700.67.
  ExpectSuccess(Call(window::kResizeWindow, Value(ValueMap{{"width", Value(700.9)}})),
                Value(device(700) / scale));
  ASSERT_TRUE(WaitUntil([&] { return window_->GetClientRectangle().width() == device(700); }));
  EXPECT_EQ(window_->GetClientRectangle().height(), client_.height());  // the height is kept
  EXPECT_EQ(window_->framePosition(), position);

  // With a height given, both sides change. The two numbers may have different integer types.
  ExpectSuccess(Call(window::kResizeWindow,
                     Value(ValueMap{{"width", Value(int64_t{640})}, {"height", Value(int32_t{480})}})),
                Value(device(640) / scale));
  ASSERT_TRUE(
      WaitUntil([&] { return window_->GetClientRectangle() == QRect(0, 0, device(640), device(480)); }));
  // A non-finite height counts as absent: only the width changes.
  ExpectSuccess(Call(window::kResizeWindow,
                     Value(ValueMap{{"width", Value(int32_t{600})}, {"height", Value(-std::nan(""))}})),
                Value(device(600) / scale));
  // The height is still the 480 of the call before, not the height the window was created with.
  ASSERT_TRUE(
      WaitUntil([&] { return window_->GetClientRectangle() == QRect(0, 0, device(600), device(480)); }));
  EXPECT_EQ(window_->framePosition(), position);
}

// A window near the right edge that grows moves left, and one asked to be wider
// than the screen takes the screen's width; the frame stays on the screen throughout.
TEST_F(WindowChannelHandlerTest, ResizeWindowKeepsTheWholeWindowOnTheScreen) {
  CreateAndShow(QPoint(1500, 40), QSize(300, 400));
  // The available area leaves out panels and docks, so the frame has to stay clear of those as
  // well, not just within the screen.
  const QRect work = window_->screen()->availableGeometry();
  auto onScreen = [&] { return work.contains(window_->frameGeometry()); };
  ASSERT_TRUE(onScreen()) << "frame at " << window_->frameGeometry().x();
  // The client size is what the call sets, but it is the frame that has to fit, so the borders are
  // needed for the widths expected below.
  const QMargins frame = window_->frameMargins();

  // Growing to the right alone would pass the edge. With an area 1920 wide and borders of 1 pixel,
  // the frame needs 802, so its left side has to move from 1500 to 1118.
  ExpectSuccess(Call(window::kResizeWindow, Value(ValueMap{{"width", Value(int32_t{800})}})), Value(800.0));
  ASSERT_TRUE(WaitUntil([&] { return window_->width() == 800 && onScreen(); }))
      << window_->width() << " wide, frame at " << window_->frameGeometry().x();
  EXPECT_EQ(window_->frameGeometry().right(), work.right());  // moved left as far as needed, no further
  EXPECT_EQ(window_->height(), 400);

  // The widest client whose frame still fits: 1918 for an area of 1920 with borders of 1 pixel.
  const double full = work.width() - frame.left() - frame.right();
  // The answer is the width the window really gets, so the caller can tell that 5000 was not
  // granted.
  ExpectSuccess(Call(window::kResizeWindow, Value(ValueMap{{"width", Value(int32_t{5000})}})), Value(full));
  ASSERT_TRUE(WaitUntil([&] { return window_->width() == full && onScreen(); }))
      << window_->width() << " wide, frame at " << window_->frameGeometry().x();
  EXPECT_EQ(window_->frameGeometry().left(), work.left());

  // Narrower again: the window stays where it is.
  const QPoint position = window_->framePosition();
  // Shrinking keeps the top-left corner of the frame. The window does not return to where it was
  // before it had to move left.
  ExpectSuccess(Call(window::kResizeWindow, Value(ValueMap{{"width", Value(int32_t{600})}})), Value(600.0));
  ASSERT_TRUE(WaitUntil([&] { return window_->width() == 600; }));
  EXPECT_EQ(window_->framePosition(), position);
}

TEST_F(WindowChannelHandlerTest, ClicksOverTheVideoHostReachTheViewUnderneath) {
  CreateAndShow();
  Call(window::kCreateVideoHost);
  Call(window::kSetVideoHostBounds, Value(ValueMap{{"x", Value(int32_t{100})},
                                                   {"y", Value(int32_t{100})},
                                                   {"w", Value(int32_t{400})},
                                                   {"h", Value(int32_t{300})}}));
  ASSERT_TRUE(WaitUntil([&] { return hosttest::IsViewable(host_->Handle()); }));
  xsession::Pump(200);
  // A point inside the host, which covers x from 100 to 499 and y from 100 to 399 of the client
  // area.
  const QPoint target = window_->mapToGlobal(QPoint(300, 250));
  std::string output;
  // A click made through the X server, so it is the server that picks the window under the
  // pointer, as with a real mouse.
  ASSERT_EQ(xsession::Run({"xdotool", "mousemove", std::to_string(target.x()), std::to_string(target.y()),
                           "click", "1"},
                          &output),
            0)
      << output;
  ASSERT_TRUE(WaitUntil([&] { return content_->mousePresses > 0; }));
  // The position is relative to the content, which fills the client area from its origin. Measured
  // from the host's corner, the same point would be (200, 150).
  EXPECT_EQ(content_->lastPress, QPoint(300, 250));
}

}  // namespace
