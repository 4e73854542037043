// One window for "Open with": a start that names items while a player runs on
// the same session bus hands them to it (the first plays, the rest join its
// queue, its window comes up) instead of opening a second window.
#pragma once

#include <string>
#include <vector>

namespace single_instance {

// True when a running player took `items`; false without a session bus, without
// a running player, or when it did not answer (then this start goes on as usual).
// Needs the Qt application.
bool HandToRunningPlayer(const std::vector<std::string>& items);

}  // namespace single_instance
