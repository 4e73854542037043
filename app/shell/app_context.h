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

struct AppContext {
  vextro::Engine* engine = nullptr;
  channels::BinaryMessenger* messenger = nullptr;  // the app side
  QQuickWindow* window = nullptr;
  // The files and URLs named on the command line, in order, as the bytes given (not
  // necessarily UTF-8); file:// URIs are already local paths. Empty when none.
  std::vector<std::string> commandLineItems;
};

// Null until the entry ran (and in unit tests that set their own).
AppContext* appContext();
void setAppContext(AppContext* context);

}  // namespace app
