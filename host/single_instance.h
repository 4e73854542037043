// One window for "Open with": a start that names items while a player runs on
// the same session bus hands them to it (the first plays, the rest join its
// queue, its window comes up) instead of opening a second window.
#pragma once

#include <string>
#include <vector>

namespace single_instance {

// How long a start waits for the running player's answer, and how much of that
// the player has to take the items: the call carries the end of that time (on
// CLOCK_MONOTONIC, which every process of the machine shares) and the player
// refuses a call it reads after it. The second between them is for the answer's
// way back, so that a call taken just in time is answered before this start
// gives up and plays the items itself: the items play in one window only.
inline constexpr int kAnswerTimeoutMs = 5000;
inline constexpr int kTakeWithinMs = 4000;

// True when a running player took `items` (absolute paths or addresses); false
// without a session bus, without a running player, or when it refused them or did
// not answer in time (then this start goes on as usual). Needs the Qt application.
bool HandToRunningPlayer(const std::vector<std::string>& items);

}  // namespace single_instance
