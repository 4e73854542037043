// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's QML interface with the real screen in a real Qt Quick window and
// real libmpv: every value tells its own change, so a position tick re-runs only
// what shows the position, and the layout pass runs again when what it reads
// changes, not on every tick.
#include <QMetaProperty>
#include <QSignalSpy>
#include <set>

#include "../tools/qml_warnings.h"
#include "screen_view_fixture.h"

namespace {

// The change signals of the screen's per-concern objects, each named
// "object.property" (the objects are the root model's QObject properties).
class ChangeLog {
 public:
  explicit ChangeLog(app::VideoPlayerScreenModel* model) {
    const QMetaObject* root = model->metaObject();
    for (int i = root->propertyOffset(); i < root->propertyCount(); ++i) {
      const QMetaProperty concernProperty = root->property(i);
      QObject* concern = concernProperty.read(model).value<QObject*>();
      if (!concern) continue;
      const QMetaObject* meta = concern->metaObject();
      for (int j = meta->propertyOffset(); j < meta->propertyCount(); ++j) {
        const QMetaProperty p = meta->property(j);
        if (!p.hasNotifySignal()) continue;
        spies_.emplace_back(std::string(concernProperty.name()) + "." + p.name(),
                            std::make_unique<QSignalSpy>(concern, p.notifySignal()));
      }
    }
  }

  int count(const std::string& name) const {
    for (auto& [n, spy] : spies_)
      if (n == name) return static_cast<int>(spy->count());
    return -1;
  }

  // The values whose change was told since the last call.
  std::set<std::string> take() {
    std::set<std::string> told;
    for (auto& [name, spy] : spies_) {
      if (spy->count() > 0) told.insert(name);
      spy->clear();
    }
    return told;
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> spies_;
};

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += n + " ";
  return text;
}

// QML warnings of the whole test, the screen's loading included.
std::vector<std::string> g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;

void CollectQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qmlcheck::IsQmlWarning(message.toStdString())) g_qmlWarnings.push_back(message.toStdString());
  if (g_previousHandler) g_previousHandler(type, context, message);
}

class ChangeSignalsViewTest : public ScreenViewTest {
 protected:
  void SetUp() override {
    g_qmlWarnings.clear();
    g_previousHandler = qInstallMessageHandler(CollectQmlWarnings);
    StartReady();
  }
  void TearDown() override {
    ScreenViewTest::TearDown();
    qInstallMessageHandler(g_previousHandler);
    for (const std::string& w : g_qmlWarnings) ADD_FAILURE() << "QML warning: " << w;
  }

  // The item that holds the layout pass's result (`lay`): the video area's parent.
  QQuickItem* Body() const { return Item("videoArea")->parentItem(); }
};

// Over a second and a half of playback the screen tells the position (and the
// time text, once a second) and nothing else; the bar shows both and the layout
// pass did not run again.
TEST_F(ChangeSignalsViewTest, APositionTickTellsOnlyThePositionAndTheTimeText) {
  PlayClip(1.0);
  Pump(300);  // the first second's changes (duration, tracks, target) have settled
  ChangeLog log(model);
  QSignalSpy layoutPasses(Body(), SIGNAL(layChanged()));
  const double from = state->session().position();
  ASSERT_TRUE(WaitFor([&] { return state->session().position() > from + 1.5; }, 20000));

  EXPECT_GE(log.count("transport.position"), 5);
  const std::set<std::string> told = log.take();
  const std::set<std::string> allowed{"transport.position", "transport.timeText"};
  EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), told.begin(), told.end())) << Joined(told);
  EXPECT_TRUE(told.count("transport.timeText")) << "the time text stayed while seconds passed";
  EXPECT_EQ(layoutPasses.count(), 0) << "the layout pass ran on position ticks";

  EXPECT_EQ(Item("timeText")->property("text").toString(), model->transport()->timeText());
  QQuickItem* seek = Item("seekSlider");
  EXPECT_TRUE(WaitFor([&] {
    return std::abs(seek->property("value").toDouble() - model->transport()->position()) < 0.001;
  })) << "the seek slider stayed at "
      << seek->property("value").toDouble();
}

// Each change of what the layout reads besides the size runs the pass again: the
// box takes the new geometry and the texture target the new box's size.
TEST_F(ChangeSignalsViewTest, TheLayoutRunsAgainWhenWhatItReads) {
  PlayClip(0.5);
  const std::string wide = service_test::makeClip(
      "wide-clip.mp4", "-f lavfi -i testsrc=size=640x360:rate=30 -t 30 -pix_fmt yuv420p");
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> changed;
    double boxHeight;  // in the 1000 x 600 view; the bar is 62 high unless it floats
  };
  const Case cases[] = {
      {"fullscreen", [&] { model->toggleFullscreen(); }, [&] { return state->chrome().isFullscreen(); }, 600},
      {"a clip of another aspect", [&] { async::detach(state->_onFilesDropped({wide})); },
       [&] { return std::abs(state->session().videoAspect() - 16.0 / 9.0) < 0.01; }, 562.5},
      {"fullscreen left", [&] { model->toggleFullscreen(); }, [&] { return !state->chrome().isFullscreen(); },
       538},
  };
  QQuickItem* box = Item("videoBox");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QSignalSpy layoutPasses(Body(), SIGNAL(layChanged()));
    c.change();
    ASSERT_TRUE(WaitFor(c.changed));
    EXPECT_TRUE(WaitFor([&] {
      return layoutPasses.count() > 0 && std::abs(box->height() - c.boxHeight) < 0.5;
    })) << "passes "
        << layoutPasses.count() << ", box " << box->width() << " x " << box->height();
    EXPECT_NEAR(box->width() / box->height(), state->session().videoAspect(), 0.01);
    EXPECT_TRUE(WaitFor([&] { return state->targets().videoLogicalSize() == box->size(); }));
  }
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
