// SPDX-License-Identifier: GPL-3.0-or-later
#include "vextro/engine.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>
#include <cstdio>
#include <map>

#include "messenger.h"
#include "software_texture_cache.h"
#include "texture_registrar_impl.h"
#include "texture_view.h"

namespace vextro {

// Hosts the app: a view controller owns one engine, which ties together the Qt Quick window, the
// texture registrar, the two-sided messenger and the plug-ins. The constructor sets up the view,
// then run() loads the app library, lets it register plug-ins and calls its entry point. Plug-ins
// reach the engine through a registrar kept per name, which hands out the host side of the
// messenger and the shared texture registrar. shutdown() takes all this down in a fixed order and
// is also run by the destructor.
EngineProject EngineProject::fromDataFolder(const std::string& folder) {
  EngineProject project;
  project.dataFolder = folder;
  project.assetsPath = folder + "/vextro_assets";
  project.icuDataPath = folder + "/icudtl.dat";
  project.appLibraryPath = folder + "/app.so";
  return project;
}

// Relative paths are taken from the executable's folder, not the working directory: with the
// program in /opt/demo, "data/app.so" becomes "/opt/demo/data/app.so".
std::string EngineProject::resolve(const std::string& path) {
  QString qpath = QString::fromStdString(path);
  if (QDir::isAbsolutePath(qpath)) return path;
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(qpath).toStdString();
}

// Physical DPI: 96 logical at a pixel ratio of 1.5 gives 144. No screen or a non-positive result
// falls back to 96.
double dpiForScreen(QScreen* screen) {
  if (!screen) return 96.0;
  double dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
  return dpi > 0 ? dpi : 96.0;
}

namespace {

class EngineImpl;

class PluginRegistrarImpl : public PluginRegistrar {
 public:
  explicit PluginRegistrarImpl(EngineImpl& engine) : engine_(engine) {}
  channels::BinaryMessenger& messenger() override;
  TextureRegistrar* textureRegistrar() override;
  void addPlugin(std::unique_ptr<Plugin> plugin) override { plugins_.push_back(std::move(plugin)); }
  // Popping from the back destroys the plug-in added last first, an order that clear() does not
  // promise.
  void destroyPlugins() {
    while (!plugins_.empty()) plugins_.pop_back();
  }

 private:
  EngineImpl& engine_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
};

class EngineImpl : public Engine {
 public:
  EngineImpl(int width, int height, EngineProject project) : project_(std::move(project)) {
    // Comes before the QML type is registered, because a TextureView looks up the registrar in its
    // constructor and connects to it only there.
    registrar_ = std::make_unique<TextureRegistrarImpl>();
    qmlRegisterType<TextureView>("Vextro.Engine", 1, 0, "TextureView");
    view_ = std::make_unique<QQuickView>();
    view_->setColor(Qt::black);
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->resize(width, height);
    // The scene graph is fixed per process before the first window; the view
    // reports it before it is shown.
    QSGRendererInterface* renderer = view_->rendererInterface();
    // Any other scene graph keeps the registrar's default, kRgbx.
    if (renderer && renderer->graphicsApi() == QSGRendererInterface::Software)
      registrar_->setPixelBufferOrder(PixelOrder::kBgrx);
    freeSoftwareTexturesOnInvalidate(view_.get());
    QObject::connect(
        view_.get(), &QQuickWindow::frameSwapped, &messenger_,
        [this] {
          // A frame before the app has set its scene (it may first prepare what
          // the scene will show) is not the app's first frame.
          if (!nextFrame_ || view_->status() == QQuickView::Null) return;
          // The member is emptied before the call, so a callback that sets the next one does not
          // have it wiped on return.
          auto callback = std::move(nextFrame_);
          nextFrame_ = nullptr;
          callback();
        },
        Qt::QueuedConnection);
  }

  ~EngineImpl() override { shutdown(); }

  channels::BinaryMessenger& hostMessenger() override { return messenger_.side(Messenger::kHost); }
  channels::BinaryMessenger& appMessenger() override { return messenger_.side(Messenger::kApp); }
  TextureRegistrar& textureRegistrar() override { return *registrar_; }

  // The same name gives the same registrar again. The map sorts by name, so the order of first
  // requests is kept apart for shutdown.
  PluginRegistrar& registrarForPlugin(const std::string& name) override {
    auto& slot = pluginRegistrars_[name];
    if (!slot) {
      slot = std::make_unique<PluginRegistrarImpl>(*this);
      pluginOrder_.push_back(slot.get());
    }
    return *slot;
  }

  // Replaces a callback still waiting. The redraw is needed because an idle scene swaps no frame.
  void setNextFrameCallback(std::function<void()> callback) override {
    nextFrame_ = std::move(callback);
    forceRedraw();
  }
  void forceRedraw() override {
    if (view_) view_->update();
  }

  QQuickView* view() override { return view_.get(); }
  QQmlEngine* qmlEngine() override { return view_ ? view_->engine() : nullptr; }
  const EngineProject& project() const override { return project_; }
  QString assetsPath() const override {
    return QString::fromStdString(EngineProject::resolve(project_.assetsPath));
  }

  bool run() override {
    if (app_) return true;
    std::string path = EngineProject::resolve(project_.appLibraryPath);
    // RTLD_NOW makes an unresolved function fail here, with a message, instead of at its first
    // call.
    app_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!app_) {
      std::fprintf(stderr, "Failed to load app library %s: %s\n", path.c_str(), dlerror());
      return false;
    }
    auto registerPlugins =
        reinterpret_cast<VextroAppRegisterPluginsFn>(dlsym(app_, VEXTRO_APP_REGISTER_PLUGINS_SYMBOL));
    auto entry = reinterpret_cast<VextroAppMainFn>(dlsym(app_, VEXTRO_APP_MAIN_SYMBOL));
    appShutdown_ = reinterpret_cast<VextroAppShutdownFn>(dlsym(app_, VEXTRO_APP_SHUTDOWN_SYMBOL));
    if (!entry) {
      std::fprintf(stderr, "App library %s has no entry %s\n", path.c_str(), VEXTRO_APP_MAIN_SYMBOL);
      return false;
    }
    // Runs before the entry point, so handlers that plug-ins set are in place when the app starts.
    // This hook and the shutdown one are optional.
    if (registerPlugins) registerPlugins(this);
    entry(this, &project_.entryArguments);
    return true;
  }

  void shutdown() override {
    if (shutDown_) return;
    // Set first, so a nested call from the app's hook, or the later one from the destructor,
    // returns at once.
    shutDown_ = true;
    if (appShutdown_) appShutdown_(this);
    nextFrame_ = nullptr;
    // Unloads the scene while the plug-ins that may feed it still exist.
    if (view_) view_->setSource({});
    // Plug-ins go in the reverse order of their registration, before the view.
    for (auto it = pluginOrder_.rbegin(); it != pluginOrder_.rend(); ++it) (*it)->destroyPlugins();
    messenger_.clear();
    view_.reset();
    // The app library stays mapped: objects it made may still be queued for deletion.
  }

  TextureRegistrarImpl* registrar() { return registrar_.get(); }

 private:
  EngineProject project_;
  Messenger messenger_;
  std::unique_ptr<TextureRegistrarImpl> registrar_;
  std::unique_ptr<QQuickView> view_;
  std::map<std::string, std::unique_ptr<PluginRegistrarImpl>> pluginRegistrars_;
  // Not owning; the registrars live on the heap, so these pointers hold as the map grows.
  std::vector<PluginRegistrarImpl*> pluginOrder_;
  std::function<void()> nextFrame_;
  void* app_ = nullptr;
  VextroAppShutdownFn appShutdown_ = nullptr;
  bool shutDown_ = false;
};

// Defined down here because EngineImpl is only declared where the class stands.
channels::BinaryMessenger& PluginRegistrarImpl::messenger() { return engine_.hostMessenger(); }
TextureRegistrar* PluginRegistrarImpl::textureRegistrar() { return engine_.registrar(); }

class ViewControllerImpl : public ViewController {
 public:
  ViewControllerImpl(int width, int height, const EngineProject& project) : engine_(width, height, project) {}
  Engine& engine() override { return engine_; }
  QQuickView* view() override { return engine_.view(); }

 private:
  EngineImpl engine_;
};

}  // namespace

// Gives null unless both sides are positive, so 800 by 0 creates no engine.
std::unique_ptr<ViewController> ViewController::create(int width, int height, const EngineProject& project) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::make_unique<ViewControllerImpl>(width, height, project);
}

}  // namespace vextro
