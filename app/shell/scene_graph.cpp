// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/scene_graph.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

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

}  // namespace app
