// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/platform_plugins.h"

#include <QQmlEngine>
#include <QStandardPaths>
#include <QVariantMap>
#include <functional>
#include <map>
#include <string>

#include "async/error_scope.h"
#include "browser/file_picker.h"

namespace app {

namespace {

// Registers the app's platform plug-ins and answers standard-folder lookups by name.
// registerPlatformPlugins runs each registration through this guard, which turns a std::exception
// into a printed warning, so a failure in the first still lets the second run. The folder lookup
// is called later, through an object the QML engine makes.
void registerGuarded(const std::string& name, const std::function<void()>& registration) {
  try {
    registration();
  } catch (const std::exception& e) {
    async::printLine("Plugin " + name + " threw an error during registration: " + e.what() +
                     ". The app may not work as expected until you remove this plugin from the project's "
                     "package list.");
  }
}

}  // namespace

QString StandardFolders::path(const QString& name) const {
  static const std::map<QString, QStandardPaths::StandardLocation> kNames = {
      {"home", QStandardPaths::HomeLocation},       {"documents", QStandardPaths::DocumentsLocation},
      {"movies", QStandardPaths::MoviesLocation},   {"downloads", QStandardPaths::DownloadLocation},
      {"desktop", QStandardPaths::DesktopLocation}, {"temp", QStandardPaths::TempLocation}};
  auto it = kNames.find(name);
  // The match is exact and case-sensitive: "movies" gives the movies folder, "Movies" gives an
  // empty string.
  return it == kNames.end() ? QString() : QStandardPaths::writableLocation(it->second);
}

void registerPlatformPlugins() {
  registerGuarded("file_picker", [] { FilePicker::registerPlugin(); });
  // Only the type is registered here. The engine runs the factory on first use from QML and then
  // owns the object, hence the bare new.
  registerGuarded("standard_paths", [] {
    // Registered for the app's use; nothing calls it yet.
    qmlRegisterSingletonType<StandardFolders>(
        "Morvelo.Platform", 1, 0, "StandardFolders",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new StandardFolders; });
  });
}

}  // namespace app
