// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/scene_graph.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <atomic>

#include "gl_renderer/software_rasteriser.h"
#include "shell/app_context.h"

namespace app {

bool sceneGraphIsSoftware() {
  AppContext* context = appContext();
  if (context && context->window && context->window->rendererInterface())
    return context->window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
  // Without the app's window (the screen on its own in tests): the process-wide
  // request, made before any window.
  return QQuickWindow::sceneGraphBackend() == QLatin1String("software");
}

namespace {
std::atomic<bool> g_openGlOnCpu{false};
}

void watchSceneGraphRenderer(QQuickWindow* window) {
  if (!window) return;
  // Emitted on the render thread with the scene graph's context current.
  QObject::connect(
      window, &QQuickWindow::sceneGraphInitialized, window,
      [] {
        QOpenGLContext* context = QOpenGLContext::currentContext();
        if (!context) return;  // another graphics API
        const auto* renderer = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
        if (gl_renderer::IsSoftwareRasteriser(renderer)) g_openGlOnCpu = true;
      },
      Qt::DirectConnection);
}

bool openGlRendersOnCpu() { return g_openGlOnCpu; }

}  // namespace app
