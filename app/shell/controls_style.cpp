// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/controls_style.h"

#include <QQuickStyle>
#include <QtGlobal>

namespace app {

void useControlsStyle() {
  QQuickStyle::setStyle(QStringLiteral("Material"));
  // Written to the process environment, replacing any accent the user had set there.
  qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", kAccentColour);
}

}  // namespace app
