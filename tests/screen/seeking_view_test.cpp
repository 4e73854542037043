// SPDX-License-Identifier: GPL-3.0-or-later
// Seeking with the real screen and real libmpv: bursts of arrow keys, a drag of
// the seek slider that the picture follows, the wheel over the seek bar and frame
// steps. Positions are read back from the core; pictures from grabs of the window.
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <mutex>
#include <set>

#include "screen_view_fixture.h"

namespace {

// Four minutes whose grey level rises with the time (keyframes every second), so
// the picture tells where the clip is.
std::string RampClip() {
  return service_test::makeClip("ramp.mp4",
                                "-f lavfi -i color=c=black:s=160x90:r=25:d=240 "
                                "-vf geq=lum='16+219*T/240':cb=128:cr=128 -c:v libx264 -preset ultrafast "
                                "-g 25 -pix_fmt yuv420p")
      .string();
}

// Warnings of the QML the screen runs, as Qt reports them.
std::mutex g_warningsLock;
std::vector<std::string> g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;

void CollectQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool fromQml = (context.file && QString(context.file).endsWith(".qml")) || message.contains(".qml:");
  if (type != QtDebugMsg && type != QtInfoMsg && fromQml) {
    std::lock_guard<std::mutex> lock(g_warningsLock);
    g_qmlWarnings.push_back(message.toStdString());
  }
  if (g_previousHandler) g_previousHandler(type, context, message);
}

class SeekingViewTest : public ScreenViewTest {
 protected:
  void SetUp() override {
    g_qmlWarnings.clear();
    g_previousHandler = qInstallMessageHandler(CollectQmlWarnings);
    StartReady();
    async::detach(state->_onFilesDropped({RampClip()}));
    ASSERT_TRUE(WaitFor([&] { return state->isPlaying() && Position() > 0.3; }))
        << state->errorMessage().value_or("");
    ASSERT_GT(state->session().duration(), 200);
  }
  void TearDown() override {
    ScreenViewTest::TearDown();
    qInstallMessageHandler(g_previousHandler);
    std::lock_guard<std::mutex> lock(g_warningsLock);
    for (const std::string& warning : g_qmlWarnings) ADD_FAILURE() << "QML warning: " << warning;
  }

  double Position() { return state->mpv().getPosition().value_or(-1); }
  bool CoreSeeking() { return state->mpv().getProperty("seeking").value_or("yes") == "yes"; }
  // Pauses at `seconds` and waits until the core shows that frame.
  void PauseAt(double seconds) {
    if (!state->session().isPaused()) QTest::keyClick(view, Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
    state->mpv().seekTo(seconds, true);
    ASSERT_TRUE(WaitFor([&] { return std::abs(Position() - seconds) < 0.02 && !CoreSeeking(); }));
    ASSERT_TRUE(WaitFor([&] { return std::abs(state->session().position() - seconds) < 0.02; }));
  }

  QPointF SliderPoint(double share) {
    QQuickItem* slider = Item("seekSlider");
    return slider->mapToScene(QPointF(10 + share * (slider->width() - 20), slider->height() / 2));
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view->mapToGlobal(at.toPoint()), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  }
  void Wheel(QPointF at, int delta) {
    QWheelEvent event(at, view->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
  }
  // The grey level the video box shows (the clip's picture is one flat grey).
  int Grey() {
    QQuickItem* box = Item("videoBox");
    const QImage shot = view->grabWindow();
    const QRectF r = box->mapRectToScene(
        QRectF(box->width() * 0.3, box->height() * 0.3, box->width() * 0.4, box->height() * 0.4));
    long sum = 0, n = 0;
    for (int y = int(r.top()); y < int(r.bottom()); y += 4)
      for (int x = int(r.left()); x < int(r.right()); x += 4, ++n) sum += qGreen(shot.pixel(x, y));
    return n ? int(sum / n) : -1;
  }
  // Items made in a popup have no object parent: the scene is searched.
  static QQuickItem* InScene(QQuickItem* root, const QString& name) {
    if (!root || root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = InScene(child, name)) return found;
    return nullptr;
  }
  bool Shown(QQuickItem* item) { return item && item->isVisible() && item->width() > 0; }
  void ClickCentre(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(view, button, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
  }
  // Chooses `name` in the right-click menu's frame step submenu.
  void ChooseFrameStepInMenu(const char* name) {
    ClickCentre(Item("videoArea"), Qt::RightButton);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      for (QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>()) {
        auto* sub = item->property("subMenu").value<QObject*>();
        if (sub && sub->objectName() == "menuFrameStep") row = item;
      }
      return Shown(row);
    }));
    Pump(300);  // the menu's enter transition; a submenu opens as the pointer rests on its row
    QTest::mouseMove(view, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    QQuickItem* item = nullptr;
    ASSERT_TRUE(WaitFor([&] { return Shown(item = InScene(view->contentItem(), name)); })) << name;
    Pump(300);
    ClickCentre(item);
  }
  int64_t FrameNumber() {
    return std::strtoll(state->mpv().getProperty("estimated-frame-number").value_or("-1").c_str(), nullptr,
                        10);
  }
};

// Ten quick Right presses move 100 s from where the first began, playing as when
// paused; the time shows the target at once. One keyframe interval (1 s) of slack
// while playing, and the playing time itself.
TEST_F(SeekingViewTest, BurstOfRightPressesMovesTheSumOfItsSteps) {
  for (bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "playing" : "paused");
    PauseAt(20);
    if (playing) {
      QTest::keyClick(view, Qt::Key_Space);
      ASSERT_TRUE(WaitFor([&] { return state->isPlaying() && Position() > 20.3; }));
    }
    const double from = Position();
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 10; ++i) {
      QTest::keyClick(view, Qt::Key_Right);
      Pump(60);
    }
    ASSERT_LT(burst.elapsed(), 1000);
    EXPECT_NEAR(state->session().position(), from + 100, playing ? 0.1 : 0.01);
    ASSERT_TRUE(WaitFor([&] { return !CoreSeeking() && Position() >= from + 99; }));
    const double slack = playing ? burst.elapsed() / 1000.0 + 1 : 0.05;
    EXPECT_GE(Position(), from + 100 - (playing ? 1 : 0.05)) << "from " << from;
    EXPECT_LE(Position(), from + 100 + slack) << "from " << from;
    // Back again in a burst of Left presses.
    const double back = Position();
    for (int i = 0; i < 5; ++i) QTest::keyClick(view, Qt::Key_Left);
    ASSERT_TRUE(WaitFor([&] { return !CoreSeeking() && Position() <= back - 49; }));
    EXPECT_NEAR(Position(), back - 50, playing ? 1.5 : 0.05);
  }
}

// While the slider is dragged from 10 % to 60 % the picture follows it (at least
// three different places show on the way), and the release lands exactly.
TEST_F(SeekingViewTest, PictureFollowsTheDragAndTheReleaseIsExact) {
  PauseAt(60);
  const int before = Grey();
  Mouse(QEvent::MouseButtonPress, SliderPoint(0.1), Qt::LeftButton);
  std::vector<int> seen;
  for (int step = 1; step <= 25; ++step) {
    Mouse(QEvent::MouseMove, SliderPoint(0.1 + 0.5 * step / 25), Qt::LeftButton);
    Pump(80);
    seen.push_back(Grey());
  }
  ASSERT_TRUE(state->session().isSeeking());
  std::set<int> shown;
  for (int grey : seen)
    if (std::abs(grey - before) > 4) shown.insert(grey / 4);
  EXPECT_GE(shown.size(), 3u) << "the picture did not follow the drag; first " << seen.front() << " last "
                              << seen.back() << " before " << before;
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1] - 3) << "went back at " << i;
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/seek_drag.png");

  const double released = Item("seekSlider")->property("value").toDouble();
  Mouse(QEvent::MouseButtonRelease, SliderPoint(0.6), Qt::NoButton);
  EXPECT_NEAR(released, 0.6 * state->session().duration(), 3);
  ASSERT_TRUE(WaitFor([&] { return std::abs(Position() - released) < 0.05 && !CoreSeeking(); }))
      << Position() << " for " << released;
  ASSERT_TRUE(WaitFor([&] { return !state->session().isSeeking(); }));
  EXPECT_NEAR(state->session().position(), released, 0.05);
}

// The wheel over the seek bar moves 5 s a notch (half notches add up) and leaves
// the volume alone, also in fullscreen where the bar floats over the video.
TEST_F(SeekingViewTest, WheelOverTheSeekBarSeeksAndLeavesTheVolume) {
  struct Case {
    std::vector<int> deltas;
    double moves;
  };
  const std::vector<Case> cases = {{{120}, 5}, {{-120}, -5}, {{60, 60}, 5}, {{120, 120, -120}, 5}, {{40}, 0}};
  const double volume = state->session().volume();
  for (bool fullscreen : {false, true}) {
    SCOPED_TRACE(fullscreen ? "fullscreen" : "window");
    if (fullscreen) {
      async::detach(state->_toggleFullscreen());
      ASSERT_TRUE(
          WaitFor([&] { return state->chrome().isFullscreen() && Item("videoArea")->height() == kHeight; }));
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "first delta " << c.deltas.front() << " of " << c.deltas.size());
      Pump(1100);  // no step burst is under way
      PauseAt(100);
      QQuickItem* area = Item("seekWheelArea");
      ASSERT_TRUE(area);
      const QPointF at = area->mapToScene(QPointF(area->width() * 0.3, area->height() / 2));
      // The pointer comes to rest there (a fullscreen bar shows as it moves).
      QTest::mouseMove(view, at.toPoint() + QPoint(2, 0));
      QTest::mouseMove(view, at.toPoint());
      QQuickItem* bar = Item("controlBar");
      ASSERT_TRUE(WaitFor([&] { return bar->opacity() == 1 && bar->isEnabled(); }));
      for (int delta : c.deltas) Wheel(at, delta);
      ASSERT_TRUE(WaitFor([&] { return !CoreSeeking() && std::abs(Position() - (100 + c.moves)) < 0.05; }))
          << Position();
      Pump(200);
      EXPECT_NEAR(Position(), 100 + c.moves, 0.05);
      EXPECT_EQ(state->session().volume(), volume);
      // A partial notch left over is not carried into the next case.
      if (c.deltas.size() == 1 && std::abs(c.deltas.front()) < 120) Wheel(at, -c.deltas.front());
    }
  }
}

// `.` and `,` (and the right-click menu's items) step one frame forward and
// back, pausing first; the time follows.
TEST_F(SeekingViewTest, FrameStepsMoveOneFrame) {
  QTest::keyClick(view, Qt::Key_Period);
  ASSERT_TRUE(WaitFor([&] { return state->session().isPaused() && !CoreSeeking(); }));
  Pump(300);
  ASSERT_TRUE(state->session().isPaused());
  struct Case {
    Qt::Key key;
    const char* menuItem;  // chosen in the menu instead of the key
    int frames;
  };
  const Case cases[] = {{Qt::Key_Period, nullptr, 1},
                        {Qt::Key_Period, nullptr, 1},
                        {Qt::Key_Comma, nullptr, -1},
                        {Qt::Key_unknown, "menuFrameForward", 1},
                        {Qt::Key_unknown, "menuFrameBack", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.menuItem ? c.menuItem : "key") << " " << c.frames);
    const int64_t frame = FrameNumber();
    ASSERT_GE(frame, 0);
    if (c.menuItem)
      ChooseFrameStepInMenu(c.menuItem);
    else
      QTest::keyClick(view, c.key);
    ASSERT_TRUE(WaitFor([&] { return FrameNumber() == frame + c.frames; }))
        << FrameNumber() << " from " << frame;
    ASSERT_TRUE(WaitFor([&] { return std::abs(state->session().position() - Position()) < 0.002; }));
    EXPECT_NEAR(Position(), (frame + c.frames) / 25.0, 0.02);
    const QString time = Item("timeText")->property("text").toString();
    EXPECT_TRUE(time.startsWith(model->fmtTime(Position()))) << time.toStdString();
    EXPECT_TRUE(state->session().isPaused());
    Pump(400);  // the menu's exit transition
  }
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
