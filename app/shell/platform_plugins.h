// SPDX-License-Identifier: GPL-3.0-or-later
// The platform plug-ins the app registers before its entry runs.
#pragma once

#include <QObject>
#include <QString>

namespace app {

// The user's standard folders by name ("home", "documents", "movies", ...).
class StandardFolders : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const;
};

// Registers the file-open dialog and the standard-folders lookup, in that order.
// A registration that fails prints a warning line; start-up goes on.
void registerPlatformPlugins();
}  // namespace app
