// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask a program to end: SIGTERM and SIGHUP, which a desktop
// session sends at logout (systemd sends both at once), and SIGINT (Ctrl+C in a
// terminal). Once the window exists they close it as its close button does, so
// the resume point and the settings are saved and the player exits with 0.
#pragma once

#include <functional>

namespace shutdown_signals {

// Repeats of a signal within this time of the first are the same request; one
// after it, while the close still runs (it hangs), ends the process at once.
inline constexpr int kRepeatEndsAfterMs = 1000;

// Installs the handlers (async-signal-safe: they write the signal's number to a
// pipe). Until CloseOnSignal() runs, a signal ends the process at once with its
// usual status, as there is nothing to save yet. Call it in main before any other
// thread starts; the crash filter's signals are left alone.
void Install();

// From now on the first signal calls `close` with its number on the UI thread,
// through the event loop. Needs the Qt application.
void CloseOnSignal(std::function<void(int)> close);

}  // namespace shutdown_signals
