// The app context outside a running engine: unit tests have none. Weak, so a
// definition that the app's core library brings takes precedence.
#include "shell/app_context.h"

namespace app {

namespace {
AppContext* g_testContext = nullptr;
}

__attribute__((weak)) AppContext* appContext() { return g_testContext; }
__attribute__((weak)) void setAppContext(AppContext* context) { g_testContext = context; }

}  // namespace app
