// SPDX-License-Identifier: GPL-3.0-or-later
// The real screen in a real Qt Quick window: the app's QML and screen code, the
// engine's view with its RGBA texture plug-in, and real libmpv playing a clip made
// with ffmpeg. Only the host's window channel is a scripted peer (it makes no
// video host, so the screen stays on the software texture). Pointer input goes
// through Qt's window-system event path (QTest), checks read the screen state and
// grabs of the window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <deque>
#include <functional>

#include "async/qt_scheduler.h"
#include "channels/contracts.h"
#include "native/file_picker.h"
#include "rgba_texture_plugin.h"
#include "screen/video_player_screen_model.h"
#include "service_test_support.h"
#include "shell/app_context.h"
#include "shell/controls_style.h"
#include "vextro/engine.h"

namespace {

using namespace std::chrono_literals;
using channels::Value;
using service_test::ScriptedPeer;

constexpr int kWidth = 1000;
constexpr int kHeight = 600;

std::unique_ptr<vextro::ViewController> g_controller;

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void Pump(int ms) {
  WaitFor([] { return false; }, ms);
}

// 30 s of the test pattern: long enough that a seek near the end is plain to see.
std::string LongClip() {
  return service_test::makeClip("view-clip.mp4",
                                "-f lavfi -i testsrc=size=320x240:rate=30 -t 30 -pix_fmt yuv420p")
      .string();
}

bool IsAccentYellow(QRgb c) { return qRed(c) > 220 && qGreen(c) > 180 && qGreen(c) < 235 && qBlue(c) < 60; }

// The accent's hue at any brightness (its antialiased edges on black included).
bool HasAccentHue(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  return r > 40 && g <= r && g * 10 >= r * 6 && b * 10 <= r * 3;
}

class ScreenViewTest : public ::testing::Test {
 protected:
  // `holdTexture`: the RGBA texture plug-in does not answer yet, so the screen
  // stays in its busy state.
  void Start(bool holdTexture = false) {
    // One engine for the whole run (the app's platform singletons belong to one QML
    // engine); each test loads the screen afresh.
    if (!g_controller) {
      g_controller = vextro::ViewController::create(kWidth, kHeight,
                                                    vextro::EngineProject::fromDataFolder(MORVELO_DATA_DIR));
      ASSERT_TRUE(g_controller);
      RgbaTexturePluginRegisterWithRegistrar(g_controller->engine().registrarForPlugin("RgbaTexturePlugin"));
    }
    vextro::Engine& engine = g_controller->engine();
    view = g_controller->view();
    view->resize(kWidth, kHeight);
    scheduler = std::make_unique<async::QtScheduler>(view);
    async::Scheduler::setCurrent(scheduler.get());
    context = app::AppContext{&engine, &engine.appMessenger(), view};
    app::setAppContext(&context);

    window = std::make_unique<ScriptedPeer>(engine.hostMessenger(), channels::window::kChannel);
    window->succeed("createVideoHost", Value(int64_t{0}));
    window->succeed("toggleFullscreen", Value(true));
    window->succeed("resizeWindow", Value(true));
    if (holdTexture) {
      holdingTexture = true;
      engine.hostMessenger().setMessageHandler(channels::rgba_texture::kChannel,
                                               [this](channels::ByteView, channels::BinaryReply reply) {
                                                 heldReplies.push_back(std::move(reply));
                                               });
    }

    view->engine()->addImportPath(engine.assetsPath());
    view->setSource(QUrl::fromLocalFile(engine.assetsPath() + "/main.qml"));
    ASSERT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    model = view->rootObject()->property("model").value<app::VideoPlayerScreenModel*>();
    ASSERT_TRUE(model);
    state = model->state();
  }

  void TearDown() override {
    // A call still waiting for the plug-in ends with an error, so nothing waits forever.
    for (auto& reply : heldReplies)
      reply(channels::encodeResult(channels::MethodResult::error("gone", "the test is over")));
    if (!heldReplies.empty()) Pump(200);
    heldReplies.clear();
    state.reset();
    if (view) {
      // Destroying the screen disposes it, and the player core with it.
      view->setSource({});
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      Pump(100);
    }
    if (holdingTexture)  // the plug-in answers again
      RgbaTexturePluginRegisterWithRegistrar(g_controller->engine().registrarForPlugin("RgbaTexturePlugin"));
    window.reset();
    app::setAppContext(nullptr);
    async::Scheduler::setCurrent(nullptr);
    scheduler.reset();
  }

  void StartReady() {
    Start();
    ASSERT_TRUE(WaitFor([&] { return state->isInitialized(); })) << state->errorMessage().value_or("");
    ASSERT_EQ(state->targets().backend(), app::RenderBackend::swRgba);
    // The switch to the native window is refused here: the software target that
    // the first layout asked for is attached all the same.
    ASSERT_TRUE(WaitFor([&] { return state->targets().targetWidth() > 0; }));
  }

  // Drops the clip on the screen and waits until it plays past `seconds`.
  void PlayClip(double seconds = 0.5) {
    async::detach(state->_onFilesDropped({LongClip()}));
    ASSERT_TRUE(WaitFor([&] {
      return state->session().hasMedia() && !state->session().isPaused() &&
             state->session().position() > seconds;
    })) << state->errorMessage().value_or("")
        << " media " << state->session().hasMedia() << " paused " << state->session().isPaused() << " at "
        << state->session().position() << " mpv " << state->mpv().getPosition().value_or(-1) << " target "
        << state->targets().targetWidth() << "x" << state->targets().targetHeight() << " path "
        << state->mpv().getProperty("path").value_or("-");
  }

  QQuickItem* Item(const char* name) const { return view->rootObject()->findChild<QQuickItem*>(name); }

  QQuickView* view = nullptr;
  bool holdingTexture = false;
  std::unique_ptr<async::QtScheduler> scheduler;
  app::AppContext context;
  std::unique_ptr<ScriptedPeer> window;
  std::vector<channels::BinaryReply> heldReplies;
  app::VideoPlayerScreenModel* model = nullptr;
  std::shared_ptr<app::VideoPlayerScreenState> state;
};

// The playlist panel takes the pointer: nothing beneath it reacts to a click or a
// double click on it. Only its tabs react.
TEST_F(ScreenViewTest, PlaylistPanelTakesThePointer) {
  StartReady();
  PlayClip();
  async::detach(state->_togglePlaylist());
  QQuickItem* panel = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (panel = Item("playlistPanel")) != nullptr; }));
  ASSERT_TRUE(panel);
  ASSERT_TRUE(WaitFor([&] { return panel->isVisible() && panel->width() == 240; }));
  const int panelLeft = kWidth - 240;

  // Its lower band lies over the seek slider, which spans the whole width: a click
  // there near the right end would seek close to the clip's end.
  const int seekRowY = kHeight - 62 + 13;
  const QPoint lowerBand(kWidth - 60, seekRowY);
  QTest::mouseClick(view, Qt::LeftButton, {}, lowerBand);
  Pump(600);
  EXPECT_FALSE(state->session().isSeeking());
  EXPECT_LT(state->mpv().getPosition().value_or(0), 10) << "a click on the panel seeked";

  // Double clicks on the tabs, the content and the lower band leave playback alone.
  const QPoint places[] = {{panelLeft + 60, 20}, {panelLeft + 120, 300}, lowerBand};
  for (const QPoint& at : places) {
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    Pump(500);
    EXPECT_FALSE(state->session().isPaused())
        << "a double click at " << at.x() << "," << at.y() << " toggled playback";
  }
  EXPECT_LT(state->mpv().getPosition().value_or(0), 10);

  // The tabs still react.
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(panelLeft + 180, 20));
  EXPECT_TRUE(WaitFor([&] { return state->panel().tabIndex() == 1; }));
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(panelLeft + 60, 20));
  EXPECT_TRUE(WaitFor([&] { return state->panel().tabIndex() == 0; }));

  // Left of the panel the video area still takes its double tap.
  QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_TRUE(WaitFor([&] { return state->session().isPaused(); })) << "the video area no longer reacts";
}

// Fullscreen with a texture backend: the shown bar floats over the video, and a
// double click on its background does not reach the video's double tap.
TEST_F(ScreenViewTest, ShownFullscreenBarTakesThePointer) {
  StartReady();
  PlayClip();
  async::detach(state->_toggleFullscreen());
  ASSERT_TRUE(WaitFor([&] { return state->chrome().isFullscreen(); }));
  QQuickItem* bar = Item("controlBar");
  ASSERT_TRUE(bar);
  ASSERT_TRUE(WaitFor([&] { return bar->opacity() == 1 && bar->isEnabled(); }));
  // The bar floats over the video area, which fills the screen.
  QQuickItem* area = Item("videoArea");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->height(), kHeight);

  // Between the seek row and the divider, and in the middle of the button row.
  const QPoint places[] = {{kWidth / 2, kHeight - 62 + 23}, {kWidth / 2, kHeight - 18}};
  for (const QPoint& at : places) {
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    Pump(500);
    EXPECT_TRUE(state->chrome().isFullscreen());
    EXPECT_FALSE(state->session().isPaused())
        << "a double click on the bar at " << at.y() << " toggled playback";
  }
  // Above the bar the video still takes it.
  QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(kWidth / 2, kHeight / 2));
  EXPECT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
}

// The debug overlay is as wide as its content: it grows for a long value and
// shrinks back once the value is gone.
TEST_F(ScreenViewTest, DebugOverlayShrinksBackToItsContent) {
  StartReady();
  state->_toggleDebugInfo();
  ASSERT_TRUE(state->chrome().showDebugInfo());
  state->chrome().holdDebugLines({});  // the test sets the lines
  QQuickItem* overlay = Item("debugOverlay");
  ASSERT_TRUE(overlay);
  ASSERT_TRUE(WaitFor([&] { return overlay->isVisible() && overlay->width() > 0; }));
  Pump(100);
  const double narrow = overlay->width();
  EXPECT_LT(narrow, 300);

  state->chrome().holdDebugLines({{"path", std::string(200, 'x')}});
  EXPECT_TRUE(WaitFor([&] { return overlay->width() == 560; })) << overlay->width();
  state->chrome().holdDebugLines({{"vo", "libmpv"}});
  EXPECT_TRUE(WaitFor([&] { return overlay->width() < 300; })) << "stays " << overlay->width() << " wide";
  state->chrome().holdDebugLines({});
  EXPECT_TRUE(WaitFor([&] { return overlay->width() == narrow; })) << overlay->width() << " vs " << narrow;
}

// The URL dialog's field shows its whole hint, clear of the field's border, and
// its selection in the accent.
TEST_F(ScreenViewTest, UrlFieldShowsItsWholeHint) {
  StartReady();
  async::detach(state->_openNetworkUrl());
  QQuickItem* field = Item("urlField");
  ASSERT_TRUE(WaitFor(
      [&] { return field = Item("urlField"), field && field->isVisible() && field->hasActiveFocus(); }));
  Pump(500);  // the dialog's enter transition
  const QImage shot = view->grabWindow();
  const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
  // Hint pixels: light grey text on the dark filled box (the focused border is yellow).
  int leftmost = -1;
  for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()) && leftmost < 0; ++x)
    for (int y = static_cast<int>(box.top()) + 3; y < static_cast<int>(box.bottom()) - 3; ++y) {
      const QRgb c = shot.pixel(x, y);
      if (qGray(c) > 100 && !IsAccentYellow(c) && qAbs(qRed(c) - qBlue(c)) < 20) {
        leftmost = x;
        break;
      }
    }
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/url_dialog_hint.png");
  ASSERT_GE(leftmost, 0) << "no hint drawn";
  EXPECT_GE(leftmost - box.left(), 6) << "the hint starts at the border";
  // The style's text cursor and selection use the yellow the field's focused border
  // is painted with, not the style's default accent.
  const QColor border = shot.pixelColor(static_cast<int>(box.left()) + 1, static_cast<int>(box.center().y()));
  EXPECT_TRUE(IsAccentYellow(border.rgb())) << border.name().toStdString();
  EXPECT_EQ(field->property("selectionColor").value<QColor>().name(), border.name());
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return !field->isVisible(); }));
}

// Play in the URL dialog starts the load at the click, while the dialog still
// fades out; the panel and the dialogs are made only once they are first wanted.
TEST_F(ScreenViewTest, UrlDialogPlayLoadsAtTheClickAndThePanelAndDialogsAreMadeWhenWanted) {
  StartReady();
  for (const char* name : {"playlistPanel", "urlDialog", "settingsDialog", "fileDialog"})
    EXPECT_EQ(view->rootObject()->findChild<QObject*>(name), nullptr) << name << " made before it was wanted";

  async::detach(state->_openNetworkUrl());
  QQuickItem* field = nullptr;
  ASSERT_TRUE(WaitFor([&] { return field = Item("urlField"), field && field->hasActiveFocus(); }));
  Pump(500);  // the dialog's enter transition
  const std::string clip = LongClip();
  field->setProperty("text", QString::fromStdString(clip));
  QObject* dialog = view->rootObject()->findChild<QObject*>("urlDialog");
  ASSERT_TRUE(dialog);
  // What the Play button's click does.
  dialog->setProperty("played", true);
  QMetaObject::invokeMethod(dialog, "close");
  ASSERT_TRUE(WaitFor([&] { return state->session().current().source == clip; }));
  EXPECT_TRUE(dialog->property("visible").toBool()) << "the load waited for the dialog's exit transition";
  EXPECT_TRUE(WaitFor([&] { return state->isPlaying(); }));

  async::detach(state->_togglePlaylist());
  EXPECT_TRUE(WaitFor([&] { return Item("playlistPanel") != nullptr; }));
}

// A refused drop over the playing clip shows its notice over the picture, which
// keeps playing, and the notice leaves by itself.
TEST_F(ScreenViewTest, ARefusedDropShowsANoticeOverThePlayingPicture) {
  StartReady();
  PlayClip();
  state->onDrop({"/tmp/notes.srt"});
  QQuickItem* notice = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (notice = Item("notice")) && notice->isVisible(); }));
  EXPECT_FALSE(state->errorMessage().has_value());
  Pump(200);
  const QImage shot = view->grabWindow();
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/notice_over_video.png");
  const QPointF centre = notice->mapToScene(QPointF(notice->width() / 2, notice->height() / 2));
  EXPECT_GT(notice->width(), 100);
  EXPECT_EQ(shot.pixelColor(centre.toPoint()).lightness() < 60, true) << "the pill is dark";
  const double before = state->session().position();
  EXPECT_TRUE(WaitFor([&] { return state->session().position() > before + 0.3; })) << "the clip stopped";
  EXPECT_TRUE(WaitFor([&] { return !notice->isVisible(); }, 8000)) << "the notice stays";
}

// The busy indicator shown while the screen starts is drawn in the product's
// yellow accent, not the style's default.
TEST_F(ScreenViewTest, BusyIndicatorUsesTheAccent) {
  Start(/*holdTexture=*/true);
  QQuickItem* busy = Item("busyIndicator");
  ASSERT_TRUE(busy);
  ASSERT_TRUE(WaitFor([&] { return busy->isVisible() && !heldReplies.empty(); }));
  Pump(400);
  const QImage shot = view->grabWindow();
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/busy_indicator.png");
  const QRectF box = busy->mapRectToScene(QRectF(0, 0, busy->width(), busy->height()));
  int accent = 0, accentHue = 0, coloured = 0;
  for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()); ++x)
    for (int y = static_cast<int>(box.top()); y < static_cast<int>(box.bottom()); ++y) {
      const QRgb c = shot.pixel(x, y);
      const bool grey = qAbs(qRed(c) - qGreen(c)) < 16 && qAbs(qGreen(c) - qBlue(c)) < 16;
      if (grey) continue;
      ++coloured;
      if (IsAccentYellow(c)) ++accent;
      if (HasAccentHue(c)) ++accentHue;
    }
  EXPECT_GT(accent, 20) << "no accent-yellow arc";
  EXPECT_GE(accentHue * 100, coloured * 95)
      << accentHue << " of " << coloured << " coloured pixels have the accent's hue";
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  app::useControlsStyle();
  app::registerScreenTypes();
  app::FilePicker::registerPlugin();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  g_controller.reset();
  return result;
}
