// SPDX-License-Identifier: GPL-3.0-or-later
// What the running app gets from the engine, reachable from the screen's code.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vextro {
class Engine;
}
namespace channels {
class BinaryMessenger;
}
class QQuickWindow;

namespace app {

class HistoryService;
class SettingsStore;

struct AppContext {
  vextro::Engine* engine = nullptr;
  channels::BinaryMessenger* messenger = nullptr;  // the app side
  QQuickWindow* window = nullptr;
  // The files and URLs named on the command line, in order, as the bytes given (not
  // necessarily UTF-8); file:// URIs are already local paths. Empty when none.
  std::vector<std::string> commandLineItems;
  // What the player remembers between runs; null where nothing is remembered.
  std::shared_ptr<HistoryService> history;
  std::shared_ptr<SettingsStore> settings;
  // The screen offers itself on the session bus (the running app; not unit tests).
  bool desktopSession = false;
};

// Null until the entry ran (and in unit tests that set their own).
AppContext* appContext();
void setAppContext(AppContext* context);

}  // namespace app
