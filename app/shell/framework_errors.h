// SPDX-License-Identifier: GPL-3.0-or-later
// The framework error hook: errors the QML engine reports (bindings, handlers,
// building of items) are printed as "VextroError: " and the description, then
// the location as the stack line ("null" when the report carries none).
#pragma once

#include <QList>
#include <QQmlError>

class QQuickView;

namespace app {

void reportFrameworkErrors(const QList<QQmlError>& errors);
// Replaces the engine's own printing of warnings with the report above.
void installFrameworkErrorHook(QQuickView* view);

}  // namespace app
