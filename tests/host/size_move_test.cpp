// SPDX-License-Identifier: GPL-3.0-or-later
// Interactive move and resize of the top-level window under openbox, driven with
// xdotool on the window frame, as the user would.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "host_test_util.h"
#include "size_move_detector.h"
#include "top_level_window.h"
#include "x11_support.h"
#include "x_session.h"

namespace {

using xsession::WaitUntil;

class DetectingWindow : public TopLevelWindow {
 public:
  DetectingWindow() {
    detector = std::make_unique<SizeMoveDetector>(
        x11::Connection(), [this] { events.push_back("enter"); }, [this] { events.push_back("exit"); });
  }
  ~DetectingWindow() override { Destroy(); }
  std::unique_ptr<SizeMoveDetector> detector;
  std::vector<std::string> events;

 protected:
  bool OnCreated() override {
    detector->SetWindow(GetWindowHandle());
    return true;
  }
  void OnDestroying() override { detector->SetWindow(XCB_WINDOW_NONE); }
  void OnProgrammaticGeometryChange() override { detector->ExpectProgrammaticChange(); }
};

// Holds back the window manager's WM_TAKE_FOCUS messages and property changes, as
// when they arrive only after the focus change they belong to (a loaded machine):
// Qt then has not seen the time of that change. Measured: without passing the
// focus on with the server's time, the focus stayed on the top-level for good.
class TakeFocusHoldBack : public QAbstractNativeEventFilter {
 public:
  TakeFocusHoldBack() : protocols_(x11::Atom("WM_PROTOCOLS")), takeFocus_(x11::Atom("WM_TAKE_FOCUS")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~TakeFocusHoldBack() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Property changes carry times too: they come later as well.
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) return true;
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    const bool held = client->type == protocols_ && client->data.data32[0] == takeFocus_;
    held_ += held;
    return held;
  }
  int held() const { return held_; }

 private:
  xcb_atom_t protocols_, takeFocus_;
  int held_ = 0;
};

class SizeMoveTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!xsession::HasWindowManager()) GTEST_SKIP() << "moving and sizing are the window manager's";
    window_ = std::make_unique<DetectingWindow>();
    content_ = new hosttest::ViewStandIn();
    ASSERT_TRUE(window_->Create("size-move", QPoint(200, 150), QSize(640, 400)));
    window_->SetContent(content_);
    window_->Show();
    ASSERT_TRUE(WaitUntil([&] { return window_->isExposed() && window_->frameMargins().top() > 0; }));
    ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == content_; }));
    xsession::Pump(300);
    ASSERT_TRUE(window_->events.empty()) << "mapping the window is no gesture";
  }
  void TearDown() override {
    window_.reset();
    delete content_;
    other_.reset();
  }

  // A point on the title bar.
  QPoint TitlePoint() const {
    const QRect frame = window_->frameGeometry();
    return QPoint(frame.x() + frame.width() / 2, frame.y() + window_->frameMargins().top() / 2);
  }
  static std::vector<std::string> Drag(QPoint from, QPoint by, const std::vector<std::string>& middle = {}) {
    std::vector<std::string> args = {
        "xdotool", "mousemove", std::to_string(from.x()), std::to_string(from.y()), "mousedown", "1"};
    for (int step = 1; step <= 4; ++step) {
      args.insert(args.end(), {"sleep", "0.1", "mousemove", std::to_string(from.x() + by.x() * step / 4),
                               std::to_string(from.y() + by.y() * step / 4)});
      // A pause longer than the quiet time of a burst, with the button still held.
      if (step == 2) {
        args.insert(args.end(), {"sleep", "0.4"});
        args.insert(args.end(), middle.begin(), middle.end());
      }
    }
    args.insert(args.end(), {"sleep", "0.1", "mouseup", "1"});
    return args;
  }
  void RunTool(const std::vector<std::string>& args) {
    std::string output;
    ASSERT_EQ(xsession::Run(args, &output), 0) << output;
  }
  bool Settled(size_t gestures) {
    return WaitUntil(
        [&] { return !window_->detector->InGesture() && window_->events.size() == 2 * gestures; },
        SizeMoveDetector::kMaxQuietMs + 3000);
  }
  // Waits until no gesture is open, and checks that enter and exit alternate.
  bool SettledBalanced() {
    const bool settled =
        WaitUntil([&] { return !window_->detector->InGesture() && window_->events.size() % 2 == 0; },
                  SizeMoveDetector::kMaxQuietMs + 3000);
    xsession::Pump(300);
    for (size_t i = 0; i < window_->events.size(); ++i)
      EXPECT_EQ(window_->events[i], i % 2 == 0 ? "enter" : "exit") << i;
    return settled && !window_->detector->InGesture() && window_->events.size() % 2 == 0;
  }
  void ExpectGestures(size_t gestures) {
    ASSERT_EQ(window_->events.size(), 2 * gestures);
    for (size_t i = 0; i < window_->events.size(); ++i)
      EXPECT_EQ(window_->events[i], i % 2 == 0 ? "enter" : "exit") << i;
  }

  std::unique_ptr<DetectingWindow> window_;
  hosttest::ViewStandIn* content_ = nullptr;
  std::unique_ptr<TopLevelWindow> other_;
};

TEST_F(SizeMoveTest, DraggingTheFrameGivesOneEnterAndOneExit) {
  const QPoint before = window_->framePosition();
  RunTool(Drag(TitlePoint(), QPoint(160, 80)));
  ASSERT_TRUE(Settled(1)) << window_->events.size();
  ExpectGestures(1);
  EXPECT_TRUE(WaitUntil([&] { return window_->framePosition() == before + QPoint(160, 80); }))
      << window_->framePosition().x() << "," << window_->framePosition().y();

  // Sizing from the bottom-right corner is a gesture too.
  const QSize size = window_->size();
  const QRect frame = window_->frameGeometry();
  RunTool(Drag(frame.bottomRight() - QPoint(1, 1), QPoint(-120, -60)));
  ASSERT_TRUE(Settled(2)) << window_->events.size();
  ExpectGestures(2);
  EXPECT_TRUE(WaitUntil([&] { return window_->size() != size; }));

  // The program's own resizes are none.
  window_->ResizeClient(500, 300);
  ASSERT_TRUE(window_->ToggleFullscreen());
  xsession::Pump(400);
  ASSERT_TRUE(window_->ToggleFullscreen());
  xsession::Pump(800);
  ExpectGestures(2);
}

TEST_F(SizeMoveTest, AltTabDuringOrAfterAGestureNeverLeavesItOpen) {
  other_ = std::make_unique<TopLevelWindow>();
  ASSERT_TRUE(other_->Create("other", QPoint(900, 600), QSize(300, 200)));
  other_->Show();
  ASSERT_TRUE(WaitUntil([&] { return other_->isExposed(); }));
  xsession::Pump(300);
  // Back to the window under test.
  window_->requestActivate();
  ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == content_; }));
  window_->events.clear();

  // Alt-Tab while the frame is dragged: the window manager may cut the gesture in
  // two, but every gesture that began also ends.
  RunTool(Drag(TitlePoint(), QPoint(100, 50), {"key", "alt+Tab"}));
  ASSERT_TRUE(SettledBalanced()) << window_->events.size();
  const size_t afterFirst = window_->events.size();
  EXPECT_GE(afterFirst, 2u);

  // Alt-Tab away and back after the gesture: no new gesture, nothing left open.
  RunTool({"xdotool", "key", "alt+Tab", "sleep", "0.3", "key", "alt+Tab"});
  xsession::Pump(SizeMoveDetector::kMaxQuietMs);
  EXPECT_FALSE(window_->detector->InGesture());
  EXPECT_EQ(window_->events.size(), afterFirst);

  // Alt-Tab right after the button comes up, before the grab's release arrives.
  std::vector<std::string> drag = Drag(TitlePoint(), QPoint(-80, -40));
  drag.insert(drag.end(), {"key", "alt+Tab", "sleep", "0.2", "key", "alt+Tab"});
  RunTool(drag);
  ASSERT_TRUE(SettledBalanced()) << window_->events.size();
  EXPECT_EQ(window_->events.size(), afterFirst + 2);
}

// Alt-Tab back to the window: the keyboard focus reaches the content (keys work)
// even when Qt has not yet seen the time of the window manager's focus change.
TEST_F(SizeMoveTest, AltTabBackGivesTheContentTheFocusBeforeTheTimeOfTheChangeArrives) {
  other_ = std::make_unique<TopLevelWindow>();
  ASSERT_TRUE(other_->Create("other", QPoint(900, 600), QSize(300, 200)));
  other_->Show();
  ASSERT_TRUE(WaitUntil([&] { return other_->isExposed(); }));
  other_->requestActivate();
  ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == other_.get(); }));
  xsession::Pump(300);

  TakeFocusHoldBack holdBack;
  RunTool({"xdotool", "key", "alt+Tab"});
  EXPECT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == content_; }))
      << "the focus stays on "
      << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "nothing");
  EXPECT_GT(holdBack.held(), 0) << "the window manager sent no WM_TAKE_FOCUS";
}

}  // namespace
