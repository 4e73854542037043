// SPDX-License-Identifier: GPL-3.0-or-later
// The UI engine: a thin embedding layer over Qt Quick.
//
// A ViewController made from an EngineProject and a size gives the Engine and its
// view (a QQuickView with a native window). The engine loads the app library
// (data/app.so beside the program), runs the app's plug-in registration step and
// then its entry. Everything here runs on the GUI (main) thread unless a function
// says otherwise.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channels/binary_messenger.h"
#include "vextro/texture_registrar.h"

class QQuickView;
class QQmlEngine;
class QScreen;

namespace vextro {

// The inputs the engine starts with. Relative paths are resolved against the
// folder of the running program, never the working folder.
struct EngineProject {
  std::string dataFolder;      // "data"
  std::string assetsPath;      // data/vextro_assets
  std::string icuDataPath;     // data/icudtl.dat (kept for layout; Qt uses the system ICU)
  std::string appLibraryPath;  // data/app.so
  std::vector<std::string> entryArguments;

  static EngineProject fromDataFolder(const std::string& folder);
  // `path` made absolute against the program's folder (unchanged when absolute).
  static std::string resolve(const std::string& path);
};

// A plug-in owned by the engine; destroyed at engine shut-down, before the view.
class Plugin {
 public:
  virtual ~Plugin() = default;
};

class PluginRegistrar {
 public:
  virtual ~PluginRegistrar() = default;
  virtual channels::BinaryMessenger& messenger() = 0;  // the host side of the messenger
  virtual TextureRegistrar* textureRegistrar() = 0;
  virtual void addPlugin(std::unique_ptr<Plugin> plugin) = 0;
};

class Engine {
 public:
  virtual ~Engine() = default;

  // The host side and the app side of the one in-process messenger.
  virtual channels::BinaryMessenger& hostMessenger() = 0;
  virtual channels::BinaryMessenger& appMessenger() = 0;

  virtual TextureRegistrar& textureRegistrar() = 0;
  // The registrar of the named plug-in, created on first request.
  virtual PluginRegistrar& registrarForPlugin(const std::string& name) = 0;

  // Called once, right after the view has presented its next frame.
  virtual void setNextFrameCallback(std::function<void()> callback) = 0;
  // Schedules a new frame of the view even when nothing changed.
  virtual void forceRedraw() = 0;

  virtual QQuickView* view() = 0;
  virtual QQmlEngine* qmlEngine() = 0;
  virtual const EngineProject& project() const = 0;

  // Absolute folder of the QML and icons.
  virtual QString assetsPath() const = 0;

  // Loads the app library, runs its plug-in registration step and its entry.
  // False (with a line on stderr) when the library or its entry cannot be loaded.
  virtual bool run() = 0;

  // Ends the app (its screen is disposed), then destroys plug-ins and the view.
  // Idempotent; also run by the destructor.
  virtual void shutdown() = 0;
};

// Logical DPI of a screen (96 = 1.0), falling back to 96.
double dpiForScreen(QScreen* screen);

class ViewController {
 public:
  // Makes the engine and its view with the given size in logical pixels. The view
  // is not shown; the host parents and shows it. Null on failure.
  static std::unique_ptr<ViewController> create(int width, int height, const EngineProject& project);
  virtual ~ViewController() = default;
  virtual Engine& engine() = 0;
  virtual QQuickView* view() = 0;
};

}  // namespace vextro

// ---- The app library's entry points (looked up by the engine with dlsym) ----
extern "C" {
// Runs before the entry: registers the app's platform plug-ins.
typedef void (*VextroAppRegisterPluginsFn)(vextro::Engine* engine);
// The entry: starts the app in the engine's view. Arguments are the files and URLs
// named on the command line, as the bytes given (not necessarily UTF-8).
typedef void (*VextroAppMainFn)(vextro::Engine* engine, const std::vector<std::string>* arguments);
// Runs at shut-down, before plug-ins and the view go: the app disposes its screen.
typedef void (*VextroAppShutdownFn)(vextro::Engine* engine);
}
#define VEXTRO_APP_REGISTER_PLUGINS_SYMBOL "vextro_app_register_plugins"
#define VEXTRO_APP_MAIN_SYMBOL "vextro_app_main"
#define VEXTRO_APP_SHUTDOWN_SYMBOL "vextro_app_shutdown"
