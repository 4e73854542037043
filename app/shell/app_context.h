// What the running app gets from the engine, reachable from the screen's code.
#pragma once

#include <memory>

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
};

// Null until the entry ran (and in unit tests that set their own).
AppContext* appContext();
void setAppContext(AppContext* context);

}  // namespace app
