// SPDX-License-Identifier: GPL-3.0-or-later
#include "async/scheduler.h"

namespace async {

namespace {
Scheduler* g_current = nullptr;
}

// Requires an earlier setCurrent with a scheduler that is still alive; the pointer starts null.
Scheduler& Scheduler::current() { return *g_current; }
void Scheduler::setCurrent(Scheduler* scheduler) { g_current = scheduler; }

}  // namespace async
