// SPDX-License-Identifier: GPL-3.0-or-later
// The real screen in a real Qt Quick window, shared by the view tests: the app's
// QML and screen code, the engine's view with its RGBA texture plug-in, and real
// libmpv. Only the host's window channel is a scripted peer.
#pragma once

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
#include "rgba_texture_plugin.h"
#include "screen/video_player_screen_model.h"
#include "service_test_support.h"
#include "shell/app_context.h"
#include "shell/controls_style.h"
#include "shell/platform_plugins.h"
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

// The first item named `name` under `root` in the scene, depth first.
inline QQuickItem* FindInScene(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = FindInScene(child, name)) return found;
  return nullptr;
}

// The QML warnings printed while it lives (each one a fault of the view).
class QmlWarnings {
 public:
  QmlWarnings() {
    seen_ = {};
    previous_ = qInstallMessageHandler(&QmlWarnings::handle);
  }
  ~QmlWarnings() { qInstallMessageHandler(previous_); }
  QStringList list() const { return seen_; }
  std::string text() const { return seen_.join('\n').toStdString(); }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String(".qml:"))) seen_ << text;
    if (previous_) previous_(type, context, text);
  }
  static inline QStringList seen_;
  static inline QtMessageHandler previous_ = nullptr;
};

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

  // The item named `name`: in the object tree, else anywhere in the scene (items
  // made by a repeater, an instantiator or a popup have no object parent).
  QQuickItem* Item(const char* name) const {
    if (QQuickItem* item = view->rootObject()->findChild<QQuickItem*>(name)) return item;
    return FindInScene(view->contentItem(), QString::fromLatin1(name));
  }

  QQuickView* view = nullptr;
  bool holdingTexture = false;
  std::unique_ptr<async::QtScheduler> scheduler;
  app::AppContext context;
  std::unique_ptr<ScriptedPeer> window;
  std::vector<channels::BinaryReply> heldReplies;
  app::VideoPlayerScreenModel* model = nullptr;
  std::shared_ptr<app::VideoPlayerScreenState> state;
};

// The body of each view test program's main: one application and one engine
// for the whole run.
int RunViewTests(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  app::useControlsStyle();
  app::registerScreenTypes();
  // The app's own registration step: the file picker and the standard folders.
  app::registerPlatformPlugins();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  g_controller.reset();
  return result;
}

}  // namespace
