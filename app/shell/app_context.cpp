#include "shell/app_context.h"

namespace app {

namespace {
AppContext g_context;
}

AppContext* appContext() { return g_context.engine || g_context.messenger ? &g_context : nullptr; }
void setAppContext(AppContext* context) { g_context = context ? *context : AppContext{}; }

}  // namespace app
