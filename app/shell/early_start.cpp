// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/early_start.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QQuickWindow>
#include <cmath>

#include "history/history_service.h"
#include "history/remembering.h"
#include "history/settings_store.h"
#include "queue/playlist_file.h"
#include "screen/screen_context.h"
#include "services/corvane.h"
#include "services/mpv_service.h"
#include "services/window_service.h"
#include "shell/app_context.h"
#include "shell/scene_graph.h"
#include "video/render_targets.h"
#include "video/video_layout.h"

namespace app {

namespace {

std::unique_ptr<MpvService> g_earlyPlayer;

// A playlist file is read by the player into queue rows, never handed to the core.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return !MpvService::isAddress(path) && !isPlaylistName(path) && ::stat(path.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

// Where the host found hardware OpenGL it chose hardware decoding; the windowed
// GL core then needs nothing the scene graph would tell later.
bool hardwareOpenGl() {
  QCoreApplication* application = QCoreApplication::instance();
  return application && application->property("morvelo.hwdec").toString() == QStringLiteral("auto-safe");
}

}  // namespace

std::optional<RenderBackend> earlyStartBackend(const EarlyStartInputs& inputs) {
  std::optional<RenderBackend> picked = inputs.picked;
  if (picked == RenderBackend::gpuExternalTexture && !inputs.gpuTextureAvailable) picked.reset();
  if (!picked || picked == RenderBackend::nativeWindow) {
    if (!inputs.windowedOutputKnown) return std::nullopt;
    return RenderBackend::nativeWindow;
  }
  if (picked == RenderBackend::swRgba && inputs.firstItemIsFile) return RenderBackend::swRgba;
  return std::nullopt;
}

async::Task<void> openFirstItemEarly(AppContext context) {
  EarlyStartInputs inputs;
  inputs.firstItemIsFile =
      !context.commandLineItems.empty() && isRegularFile(context.commandLineItems.front());
  inputs.picked = context.settings ? context.settings->backend() : std::nullopt;
  inputs.gpuTextureAvailable = !sceneGraphIsSoftware();
  inputs.windowedOutputKnown = sceneGraphIsSoftware() || hardwareOpenGl();
  const std::optional<RenderBackend> backend = earlyStartBackend(inputs);
  if (!backend) co_return;

  auto player = std::make_unique<MpvService>(context.messenger);
  player->softwareWindowedOutput = sceneGraphIsSoftware();
  int64_t window = 0;
  if (*backend == RenderBackend::nativeWindow) {
    // The host window first, sized as the screen will place it (the whole client
    // area above the control bar), so the core's video output starts at its size.
    WindowService host(context.messenger);
    window = co_await host.ensureVideoHost();
    // The app shut down meanwhile (the window was closed): its host window goes.
    if (window == 0 || !appContext()) co_return;
    const double ratio = context.window ? context.window->devicePixelRatio() : 1.0;
    co_await host.setNativeVideoMode(true, static_cast<int>(std::round(kControlBarHeight * ratio)));
    if (!appContext()) co_return;
  }
  if (!player->createEarly(window)) co_return;
  if (window != 0) RenderTargets::enableWindowedCoreInput(player->handle());
  // Heard as the last session left it, from the first sample on.
  if (context.settings) {
    if (std::optional<double> volume = context.settings->volume()) co_await player->setVolume(*volume);
    if (context.settings->muted().value_or(false)) co_await player->setMute(true);
  }
  if (inputs.firstItemIsFile) {
    // From where the item was left, as the screen's open would start it.
    std::optional<double> start;
    if (context.history)
      start = resumePoint(co_await context.history->find(context.commandLineItems.front()));
    if (!appContext() || !player->loadEarly(context.commandLineItems.front(), start)) co_return;
  }
  g_earlyPlayer = std::move(player);
}

std::unique_ptr<MpvService> takeEarlyPlayer() { return std::move(g_earlyPlayer); }

void dropEarlyPlayer() { g_earlyPlayer.reset(); }

}  // namespace app
