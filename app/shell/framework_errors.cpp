// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/framework_errors.h"

#include <QQmlEngine>
#include <QQuickView>

#include "async/error_scope.h"

namespace app {

// Has two callers: the engine's warnings signal, and start-up when the main QML file fails to
// load.
void reportFrameworkErrors(const QList<QQmlError>& errors) {
  for (const QQmlError& error : errors) {
    async::printLine("VextroError: " + error.description().toStdString());
    async::printLine(error.url().isValid() ? QStringLiteral("at %1:%2:%3")
                                                 .arg(error.url().toString())
                                                 .arg(error.line())
                                                 .arg(error.column())
                                                 .toStdString()
                                           : std::string("null"));
  }
}

void installFrameworkErrorHook(QQuickView* view) {
  // Without this, each warning would be printed twice, once by the engine and once by the report.
  view->engine()->setOutputWarningsToStandardError(false);
  // The view is the context object, so the connection ends when the view is destroyed.
  QObject::connect(view->engine(), &QQmlEngine::warnings, view, reportFrameworkErrors);
}

}  // namespace app
