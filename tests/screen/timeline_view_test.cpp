// SPDX-License-Identifier: GPL-3.0-or-later
// The seek bar's timeline with the real screen and real libmpv: chapter marks
// (found in grabs of the window), the tip under the pointer, the chapter keys,
// the right-click menu's and the bar's chapter lists, chapters that change while
// playing, and the A-B loop. Any QML warning fails the test.
#include <QMutex>
#include <filesystem>
#include <fstream>

#include "screen_view_fixture.h"
#include "services/corvane.h"
#include "timeline/timeline_model.h"

namespace {

namespace fs = std::filesystem;

constexpr double kChapterClipSeconds = 40;
// Four chapters: the start, then 25 %, 50 % and 75 % of the clip.
const std::vector<std::pair<int, std::string>> kChapters = {
    {0, "Opening 开场"}, {10, "Second 第二"}, {20, "Third 第三"}, {30, "Last 最后"}};

// A dark 40 s clip with a keyframe every second and the chapters above.
std::string ChapterClip() {
  const fs::path dir = service_test::mediaDir() / "chapters";
  fs::create_directories(dir);
  const fs::path out = dir / "chapters.mkv";
  if (fs::exists(out)) return out.string();
  const fs::path meta = dir / ("meta-" + std::to_string(::getpid()) + ".txt");
  std::ofstream file(meta);
  file << ";FFMETADATA1\n";
  for (size_t i = 0; i < kChapters.size(); ++i) {
    const int end = i + 1 < kChapters.size() ? kChapters[i + 1].first : int(kChapterClipSeconds);
    file << "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" << kChapters[i].first * 1000 << "\nEND=" << end * 1000
         << "\ntitle=" << kChapters[i].second << "\n";
  }
  file.close();
  const fs::path partial = dir / ("partial-" + std::to_string(::getpid()) + ".mkv");
  const std::string line =
      "ffmpeg -v error -nostdin -y -f lavfi -i color=c=0x103050:s=320x240:r=25:d=40 -i '" + meta.string() +
      "' -map 0:v -map_chapters 1 -c:v libx264 -preset ultrafast -g 25 -pix_fmt yuv420p "
      "-f matroska '" +
      partial.string() + "'";
  if (std::system(line.c_str()) != 0) {
    ADD_FAILURE() << "ffmpeg failed: " << line;
    return out.string();
  }
  fs::remove(meta);
  fs::rename(partial, out);
  return out.string();
}

// QML's warnings, gathered while a test runs.
QMutex g_warningsLock;
std::vector<std::string> g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void KeepQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool fromQml =
      (context.file && QByteArray(context.file).endsWith(".qml")) || message.contains(".qml:");
  if (type != QtDebugMsg && type != QtInfoMsg && fromQml) {
    QMutexLocker lock(&g_warningsLock);
    g_warnings.push_back(message.toStdString());
  }
  if (g_previousHandler) g_previousHandler(type, context, message);
}

int CountInScene(QQuickItem* root, const QString& name) {
  if (!root) return 0;
  int n = root->objectName() == name && root->isVisible() ? 1 : 0;
  for (QQuickItem* child : root->childItems()) n += CountInScene(child, name);
  return n;
}

class TimelineViewTest : public ScreenViewTest {
 protected:
  void SetUp() override {
    g_warnings.clear();
    g_previousHandler = qInstallMessageHandler(KeepQmlWarnings);
  }
  void TearDown() override {
    ScreenViewTest::TearDown();
    qInstallMessageHandler(g_previousHandler);
    QMutexLocker lock(&g_warningsLock);
    for (const std::string& warning : g_warnings) ADD_FAILURE() << "QML warning: " << warning;
  }

  app::TimelineModel* Timeline() const { return qobject_cast<app::TimelineModel*>(model->timeline()); }

  void Open(const std::string& path) {
    async::detach(state->_onFilesDropped({path}));
    ASSERT_TRUE(WaitFor([&] { return state->isPlaying() && state->session().position() > 0.3; }))
        << state->errorMessage().value_or("");
  }
  void OpenChapters() {
    Open(ChapterClip());
    ASSERT_TRUE(WaitFor([&] { return Timeline()->chapterList().size() == 4 && Timeline()->duration() > 39; }))
        << Timeline()->chapterList().size() << " chapters, " << Timeline()->duration() << " s";
  }
  double Position() const { return state->mpv().getPosition().value_or(-1); }
  std::string Notice() const { return state->chrome().notice().value_or(""); }
  bool WaitPosition(double near, double tolerance = 0.4) {
    return WaitFor([&] { return std::abs(Position() - near) < tolerance; });
  }
  void Click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, button, {}, centre.toPoint());
  }
  QQuickItem* Shown(const char* name) {
    QQuickItem* item = nullptr;
    if (!WaitFor([&] { return (item = Item(name)) && item->isVisible() && item->width() > 0; }))
      return nullptr;
    Pump(300);  // a popup's enter transition
    return item;
  }
  // The scene x of a time on the seek bar's track.
  double TrackX(double seconds) {
    QQuickItem* bar = Item("seekTimeline");
    const double width = bar->width() - 20;
    return bar->mapToScene(QPointF(10 + seconds / Timeline()->duration() * width, 0)).x();
  }
  // Scene x of the centres of the white marks over the track, left to right.
  std::vector<double> MarkCentres() {
    QQuickItem* bar = Item("seekTimeline");
    const QImage shot = view->grabWindow();
    const QPointF origin = bar->mapToScene(QPointF(0, bar->height() / 2 - 4));
    const int y = int(origin.y());
    std::vector<double> centres;
    int runStart = -1;
    for (int x = int(origin.x()); x < std::min(shot.width(), int(origin.x() + bar->width())); ++x) {
      const QRgb c = shot.pixel(x, y);
      const bool white = qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
      if (white && runStart < 0) runStart = x;
      if (!white && runStart >= 0) {
        centres.push_back((runStart + x - 1) / 2.0);
        runStart = -1;
      }
    }
    return centres;
  }
};

TEST_F(TimelineViewTest, ChapterMarksTitlesKeysAndListsJumpToEachStart) {
  StartReady();
  OpenChapters();
  async::detach(state->playPauseButton());  // paused: the thumb stays at the start
  ASSERT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
  Pump(300);

  // Three marks at 25, 50 and 75 % of the track (the thumb is the one at the start).
  std::vector<double> marks;
  const double thumb = TrackX(state->session().position());
  ASSERT_TRUE(WaitFor([&] {
    marks.clear();
    for (double x : MarkCentres())
      if (std::abs(x - thumb) > 8) marks.push_back(x);
    return marks.size() == 3;
  })) << marks.size()
      << " marks";
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/chapter_marks.png");
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(marks[i], TrackX(kChapters[i + 1].first), 2.5) << i;

  // Hovering a mark shows its title, and the time there.
  QQuickItem* bar = Item("seekTimeline");
  const int barY = int(bar->mapToScene(QPointF(0, bar->height() / 2)).y());
  for (size_t i = 0; i < 3; ++i) {
    QTest::mouseMove(view, QPoint(int(marks[i]) + 1, barY));
    QQuickItem* title = nullptr;
    EXPECT_TRUE(WaitFor([&] {
      title = Item("seekTipTitle");
      return Item("seekTip")->isVisible() &&
             title->property("text").toString().toStdString() == kChapters[i + 1].second;
    })) << i
        << ": " << (title ? title->property("text").toString().toStdString() : "none");
    EXPECT_EQ(Item("seekTipTime")->property("text").toString(),
              QString::fromStdString(app::ScreenChrome::fmtTime(kChapters[i + 1].first)));
  }
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/chapter_tip.png");
  // At either end of the bar the tip stays within the window.
  for (int x : {1, kWidth - 2}) {
    QTest::mouseMove(view, QPoint(x, barY));
    QQuickItem* tip = Item("seekTip");
    EXPECT_TRUE(WaitFor([&] {
      const QRectF r = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height()));
      return tip->isVisible() && r.left() >= 0 && r.right() <= kWidth && r.top() >= 0;
    })) << x;
  }
  QTest::mouseMove(view, QPoint(kWidth / 2, 100));
  EXPECT_TRUE(WaitFor([&] { return !Item("seekTip")->isVisible(); }));

  // Ctrl+Right goes to each next start, and says the chapter's title.
  for (size_t i = 1; i < kChapters.size(); ++i) {
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(WaitPosition(kChapters[i].first)) << i << " at " << Position();
    EXPECT_TRUE(WaitFor([&] { return Notice().find(kChapters[i].second) != std::string::npos; }))
        << i << ": " << Notice();
  }
  QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);  // none after the last: it stays
  Pump(300);
  EXPECT_NEAR(Position(), kChapters.back().first, 0.4);
  QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_TRUE(WaitPosition(kChapters[2].first)) << Position();

  // The right-click menu's chapter list jumps, and ticks the one playing.
  auto openChapterList = [&]() -> bool {
    Click(Item("videoArea"), Qt::RightButton);
    if (!Shown("menuAbLoop")) return false;
    QQuickItem* submenu = nullptr;
    for (QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>()) {
      auto* sub = item->property("subMenu").value<QObject*>();
      if (sub && sub->objectName() == "menuChapters" && item->isVisible()) submenu = item;
    }
    if (!submenu) return false;
    // A submenu opens as the pointer rests on its row.
    QTest::mouseMove(view,
                     submenu->mapToScene(QPointF(submenu->width() / 2, submenu->height() / 2)).toPoint());
    return Shown("menuChapter0") != nullptr;
  };
  for (int i : {1, 3, 0}) {
    ASSERT_TRUE(openChapterList()) << i;
    const std::string name = "menuChapter" + std::to_string(i);
    QQuickItem* entry = Shown(name.c_str());
    ASSERT_TRUE(entry) << name;
    Click(entry);
    EXPECT_TRUE(WaitPosition(kChapters[i].first)) << i << " at " << Position();
    EXPECT_TRUE(WaitFor([&] { return Timeline()->currentChapter() == i; }));
    Pump(500);
  }
  ASSERT_TRUE(openChapterList());
  EXPECT_TRUE(Item("menuChapter0")->property("checked").toBool());
  EXPECT_FALSE(Item("menuChapter1")->property("checked").toBool());
  QTest::keyClick(view, Qt::Key_Escape);
  Pump(300);
  QTest::keyClick(view, Qt::Key_Escape);
  Pump(500);

  // The bar's chapter button: its list jumps as well.
  Click(Item("chapterButton"));
  QQuickItem* row = Shown("chapterRow2");
  ASSERT_TRUE(row);
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/chapter_popup.png");
  Click(row);
  EXPECT_TRUE(WaitPosition(kChapters[2].first)) << Position();
  QObject* popup = view->rootObject()->findChild<QObject*>("chapterMenu");
  ASSERT_TRUE(popup);
  EXPECT_TRUE(WaitFor([&] { return !popup->property("visible").toBool(); }));
}

// Chapters the core's list gains while playing (500 of them, some without a title)
// replace the marks; a file without chapters leaves no mark of the last one.
TEST_F(TimelineViewTest, MarksFollowChaptersThatChangeAndANewFile) {
  StartReady();
  OpenChapters();
  // A script of the core's own gives it a new list, as a stream's chapters change.
  const fs::path script = service_test::mediaDir() / ("chapters-" + std::to_string(::getpid()) + ".lua");
  std::ofstream(script)
      << "local list = {}\n"
         "for i = 0, 499 do\n"
         "  list[#list + 1] = {time = i * 0.08, title = (i % 2 == 0) and ('C' .. i) or ''}\n"
         "end\n"
         "mp.set_property_native('chapter-list', list)\n";
  ASSERT_GE(app::Corvane::command(state->mpv().handle(), {"load-script", script.string()}), 0);
  ASSERT_TRUE(WaitFor([&] { return Timeline()->chapterList().size() == 500; }))
      << Timeline()->chapterList().size();
  const double track = Item("seekTimeline")->width() - 20;
  EXPECT_TRUE(WaitFor([&] {
    const int shown = CountInScene(view->contentItem(), "chapterMark");
    return shown >= track / 20 * 0.7 && shown <= track / 20 + 1;
  })) << CountInScene(view->contentItem(), "chapterMark");
  // The UI keeps going: the position still moves and the menu's list is the new one.
  const double before = state->session().position();
  EXPECT_TRUE(WaitFor([&] { return state->session().position() > before + 0.5; }));
  EXPECT_EQ(Timeline()->titleAt(0.1), "第 2 章");
  fs::remove(script);

  Open(service_test::makeClip("timeline-plain.mp4",
                              "-f lavfi -i testsrc=size=320x240:rate=30 -t 10 -pix_fmt yuv420p")
           .string());
  EXPECT_TRUE(WaitFor([&] {
    return Timeline()->chapterList().empty() && CountInScene(view->contentItem(), "chapterMark") == 0 &&
           !Item("chapterButton")->isVisible();
  }));
}

// B sets A, then B, then clears; playback loops between the two points.
TEST_F(TimelineViewTest, AbLoopRepeatsBetweenThePoints) {
  StartReady();
  OpenChapters();
  ASSERT_TRUE(WaitFor([&] { return state->session().position() > 2; }));
  QTest::keyClick(view, Qt::Key_B);
  ASSERT_TRUE(WaitFor([&] { return Timeline()->loopA() >= 0; }));
  const double a = Timeline()->loopA();
  EXPECT_EQ(Notice(), "A 点 " + app::ScreenChrome::fmtTime(a));
  ASSERT_TRUE(WaitFor([&] { return state->session().position() > a + 1.5; }));
  QTest::keyClick(view, Qt::Key_B);
  ASSERT_TRUE(WaitFor([&] { return Timeline()->loopB() >= 0; }));
  const double b = Timeline()->loopB();
  EXPECT_NE(Notice().find("B 点 " + app::ScreenChrome::fmtTime(b)), std::string::npos) << Notice();
  EXPECT_NEAR(std::stod(state->mpv().getProperty("ab-loop-a").value_or("-1")), a, 0.01);
  EXPECT_NEAR(std::stod(state->mpv().getProperty("ab-loop-b").value_or("-1")), b, 0.01);

  // Three times from B back to A, never past B.
  int loops = 0;
  double last = Position(), highest = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        const double now = Position();
        if (now < 0) return false;
        if (now < last - 0.5) {
          ++loops;
          EXPECT_NEAR(last, b, 0.5);
          EXPECT_NEAR(now, a, 0.5);
        }
        highest = std::max(highest, now);
        last = now;
        return loops >= 3;
      },
      30000))
      << loops << " loops";
  EXPECT_LT(highest, b + 0.3);

  // The bar shows the range.
  QQuickItem* range = Item("loopRange");
  ASSERT_TRUE(range);
  EXPECT_TRUE(range->isVisible());
  EXPECT_NEAR(range->mapToScene(QPointF(0, 0)).x(), TrackX(a), 1.5);
  EXPECT_NEAR(range->mapToScene(QPointF(range->width(), 0)).x(), TrackX(b), 1.5);

  // The right-click menu's item clears it.
  Click(Item("videoArea"), Qt::RightButton);
  QQuickItem* item = Shown("menuAbLoop");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->property("text").toString(), "取消 A-B 循环 (B)");
  Click(item);
  EXPECT_TRUE(WaitFor([&] { return Timeline()->loopA() < 0 && Timeline()->loopB() < 0; }));
  EXPECT_EQ(state->mpv().getProperty("ab-loop-a"), "no");
  EXPECT_EQ(state->mpv().getProperty("ab-loop-b"), "no");
  EXPECT_EQ(Notice(), "A-B 循环已取消");
  EXPECT_TRUE(WaitFor([&] { return !Item("loopRange")->isVisible(); }));
  EXPECT_TRUE(WaitFor([&] { return state->session().position() > b + 0.5; })) << "plays on past B";

  // The core keeps its loop points across files: a new file starts without them.
  QTest::keyClick(view, Qt::Key_B);
  const double again = state->session().position();
  ASSERT_TRUE(WaitFor([&] { return state->session().position() > again + 1; }));
  QTest::keyClick(view, Qt::Key_B);
  ASSERT_TRUE(WaitFor([&] { return state->mpv().getProperty("ab-loop-b") != "no"; }));
  Open(service_test::makeClip("timeline-plain.mp4",
                              "-f lavfi -i testsrc=size=320x240:rate=30 -t 10 -pix_fmt yuv420p")
           .string());
  EXPECT_TRUE(WaitFor([&] {
    return Timeline()->loopA() < 0 && Timeline()->loopB() < 0 &&
           state->mpv().getProperty("ab-loop-a") == "no" && state->mpv().getProperty("ab-loop-b") == "no";
  }));
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
