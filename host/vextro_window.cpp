// SPDX-License-Identifier: GPL-3.0-or-later
#include "vextro_window.h"

#include <QMetaObject>
#include <QQuickView>

#include "channels/contracts.h"
#include "diagnostics.h"
#include "gpu_texture_plugin.h"
#include "remembered_window.h"
#include "rgba_texture_plugin.h"
#include "x11_support.h"

namespace {

constexpr const char* kRgbaTexturePluginName = "RgbaTexturePlugin";
// The GPU texture plug-in registers under this name, after the outside plug-ins.
constexpr const char* kGpuTexturePluginName = "GpuTexturePlugin";

}  // namespace

VextroWindow::VextroWindow(vextro::EngineProject project)
    : project_(std::move(project)), videoHost_(*this), handler_(*this, videoHost_) {}

VextroWindow::~VextroWindow() {
  Destroy();
  channel_.reset();
  controller_.reset();
}

bool VextroWindow::OnCreated() {
  if (!TopLevelWindow::OnCreated()) return false;

  controller_.reset();
  controller_ = vextro::ViewController::create(width(), height(), project_);
  if (!controller_ || !controller_->view()) return false;
  vextro::Engine& engine = controller_->engine();

  RegisterPlugins(engine);
  SetContent(controller_->view());

  engine.setNextFrameCallback([this] {
    RunnerLog("next frame callback");
    Show();
  });

  RegisterGpuTexturePlugin(engine);

  channel_.reset();
  channel_ = std::make_unique<channels::MethodChannel>(engine.hostMessenger(), channels::window::kChannel);
  channel_->setMethodCallHandler(
      [this](const channels::MethodCall& call, std::unique_ptr<channels::MethodResponder> reply) {
        handler_.HandleWindowChannelCall(call, std::move(reply));
      });

  sizeMove_ = std::make_unique<SizeMoveDetector>(
      x11::Connection(), [this] { OnEnterSizeMove(); }, [this] { OnExitSizeMove(); });
  sizeMove_->SetWindow(GetWindowHandle());

  // The app's screen runs from here; its channel calls arrive through the event loop.
  if (!engine.run()) return false;

  engine.forceRedraw();
  return true;
}

void VextroWindow::RegisterPlugins(vextro::Engine& engine) {
  // File drops are built into the toolkit; the one outside plug-in library is the
  // RGBA pixel-buffer texture renderer.
  RgbaTexturePluginRegisterWithRegistrar(engine.registrarForPlugin(kRgbaTexturePluginName));
}

void VextroWindow::RegisterGpuTexturePlugin(vextro::Engine& engine) {
  // The GPU texture plug-in (video path): after the outside plug-ins, before the
  // window channel.
  GpuTexturePlugin::RegisterWithRegistrar(engine.registrarForPlugin(kGpuTexturePluginName));
}

void VextroWindow::OnDestroying() {
  // The next run starts where this one ends.
  if (handle()) remembered_window::Save(RestorablePlace());
  if (sizeMove_) sizeMove_->SetWindow(XCB_WINDOW_NONE);
  // The engine goes first: disposing the app's screen destroys the player core, and
  // a core that still draws into the video host dies with BadWindow when that window
  // vanishes before it.
  if (controller_) controller_->engine().shutdown();
  videoHost_.Destroy();
  if (channel_) {
    channel_->setMethodCallHandler({});
    channel_.reset();
  }
  DetachContent();
  controller_.reset();
  sizeMove_.reset();
}

void VextroWindow::OnProgrammaticGeometryChange() {
  if (sizeMove_) sizeMove_->ExpectProgrammaticChange();
}

void VextroWindow::SendWindowEvent(const char* type) {
  if (!channel_) return;
  channel_->invokeMethod(
      channels::window::kWindowEvent,
      channels::Value(channels::ValueMap{{channels::window::kType, channels::Value(type)}}));
}

void VextroWindow::OnEnterSizeMove() { SendWindowEvent(channels::window::kEnterSizeMove); }

void VextroWindow::OnExitSizeMove() {
  SendWindowEvent(channels::window::kExitSizeMove);

  QQuickView* view = controller_ ? controller_->view() : nullptr;
  xcb_window_t viewWindow = XCB_WINDOW_NONE;
  if (view && view->handle()) {
    FitContent();
    const QRect client = GetClientRectangle();
    const double ratio = view->devicePixelRatio() > 0 ? view->devicePixelRatio() : 1.0;
    RunnerLogf("vextro_view resize (%s): client=%dx%d => vextro_view_client=%dx%d", "WM_EXITSIZEMOVE",
               client.width(), client.height(), static_cast<int>(view->width() * ratio + 0.5),
               static_cast<int>(view->height() * ratio + 0.5));
    viewWindow = static_cast<xcb_window_t>(view->winId());
  }
  if (controller_) {
    RunnerLog("WM_EXITSIZEMOVE: ForceRedraw()");
    controller_->engine().forceRedraw();
  }
  diagnostics::LogChildWindows(x11::Connection(), GetWindowHandle(), viewWindow, videoHost_.Handle(),
                               "WM_EXITSIZEMOVE");
  // Fit once more after the events queued meanwhile.
  QMetaObject::invokeMethod(
      this, [this] { FitContent(); }, Qt::QueuedConnection);
}
