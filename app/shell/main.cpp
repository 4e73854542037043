// SPDX-License-Identifier: GPL-3.0-or-later
// The app library's entry: error reporting, the root object and its one screen.
#include <QCoreApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QStandardPaths>
#include <QVariantMap>
#include <memory>

#include "async/error_scope.h"
#include "async/qt_scheduler.h"
#include "history/history_service.h"
#include "history/settings_store.h"
#include "history/state_paths.h"
#include "screen/video_player_screen_model.h"
#include "services/corvane.h"
#include "settings/language_switch.h"
#include "shell/app_context.h"
#include "shell/controls_style.h"
#include "shell/early_start.h"
#include "shell/framework_errors.h"
#include "shell/platform_plugins.h"
#include "shell/scene_graph.h"
#include "vextro/engine.h"

namespace {

std::unique_ptr<async::QtScheduler> g_scheduler;

// MyApp: title, theme and locale of the application, and its home screen.
void startMyApp(vextro::Engine& engine, std::shared_ptr<app::SettingsStore> settings) {
  QCoreApplication::setApplicationName(QStringLiteral("mpv Vextro Player"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QQuickView* view = engine.view();
  // The screen's language, before its first text is made.
  const QString data = QString::fromStdString(vextro::EngineProject::resolve(engine.project().dataFolder));
  app::LanguageSwitch::instance().start(data + QStringLiteral("/translations"), std::move(settings),
                                        view->engine());
  view->engine()->addImportPath(engine.assetsPath());
  view->setSource(QUrl::fromLocalFile(engine.assetsPath() + QStringLiteral("/main.qml")));
  if (view->status() == QQuickView::Error) app::reportFrameworkErrors(view->errors());
}

// Qt Quick's QML types are registered before the first event is handled, though
// the screen is built only after the early start: Qt's accessibility code looks
// up the type behind `Accessible` once, on its first use, and keeps the answer. A
// screen reader that asks before the module is loaded would leave every control
// of the screen without its name for the whole run.
void loadQuickModule(QQmlEngine* engine) {
  QQmlComponent probe(engine);
  probe.setData("import QtQuick\nQtObject {}", QUrl());
}

// The core that will show the start's media is made first (and the first
// command-line item loads there), then the screen is built while libmpv demuxes
// and decodes it.
async::Task<void> startWithEarlyCore(vextro::Engine* engine, app::AppContext context) {
  std::shared_ptr<app::SettingsStore> settings = context.settings;
  try {
    co_await app::openFirstItemEarly(std::move(context));
  } catch (...) {
    // The screen then makes its core itself, and says what fails there.
    async::printLine("early start: " + async::errorText(std::current_exception()));
  }
  // Not when the window was closed meanwhile: the engine has shut down.
  if (app::appContext()) startMyApp(*engine, std::move(settings));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void vextro_app_register_plugins(vextro::Engine*) {
  // The media engine loads while the UI is built; the player's core needs it
  // once the first screen is up.
  app::Corvane::loadInBackground();
  app::registerPlatformPlugins();
}

extern "C" __attribute__((visibility("default"))) void vextro_app_main(
    vextro::Engine* engine, const std::vector<std::string>* commandLineItems) {
  async::runGuarded([engine, commandLineItems] {
    // The binding to the engine: the UI thread's scheduler and the app's channels.
    g_scheduler = std::make_unique<async::QtScheduler>(engine->view());
    async::Scheduler::setCurrent(g_scheduler.get());
    app::AppContext context{engine, &engine->appMessenger(), engine->view()};
    if (commandLineItems) context.commandLineItems = *commandLineItems;
    context.history = std::make_shared<app::HistoryService>(app::stateFolder());
    context.settings = std::make_shared<app::SettingsStore>();
    context.desktopSession = true;
    app::setAppContext(&context);
    app::useControlsStyle();
    app::installFrameworkErrorHook(engine->view());
    app::watchSceneGraphRenderer(engine->view());
    async::printLine("main(): starting vextro_mpv");
    app::registerScreenTypes();
    loadQuickModule(engine->view()->engine());
    async::detach(startWithEarlyCore(engine, context));
  });
}

extern "C" __attribute__((visibility("default"))) void vextro_app_shutdown(vextro::Engine* engine) {
  async::runGuarded([engine] {
    // A core made for a screen that never took it goes before the video host.
    app::dropEarlyPlayer();
    // Destroying the root item disposes the screen (and with it the player core).
    engine->view()->setSource({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::LanguageSwitch::instance().stop();
    // Tasks of the disposed screen that still wait for a timer or a frame hold its
    // state, and the state's services hold the engine's messenger: release them
    // now, while the engine exists, not when the scheduler goes at exit.
    if (g_scheduler) g_scheduler->dropPending();
  });
  app::setAppContext(nullptr);
}
