// SPDX-License-Identifier: GPL-3.0-or-later
// Diagnostics left in the user's temporary folder: the runner log, the plug-in log,
// the crash report and the listing of the top-level window's child windows.
//
// The folder is shared with other users: a file is written only when the opened file
// is this user's own regular file with one link (a wider mode is made 0600 first).
// Anything else there (another user's file, a link, a FIFO, a folder) is left alone
// and named in one line on standard output, once until a line is written again.
// Other failures are silent: a line that cannot be written is dropped.
#pragma once

#include <xcb/xcb.h>

#include <string>

// Appends "[pid=P tid=T] text\n" to the runner log ("(null)" for a null text).
// Each call opens, writes and closes the file; nothing is kept open.
void RunnerLog(const char* text);
// The same for the GPU texture plug-in's log. Callable from any thread.
void PluginLog(const char* text);

// printf-style front ends: the message is cut to 255 bytes before it is logged.
void RunnerLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PluginLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace diagnostics {

inline constexpr const char* kRunnerLogName = "vextro_mpv_runner.log";
inline constexpr const char* kPluginLogName = "vextro_mpv_gpu_texture_plugin.log";
inline constexpr const char* kCrashReportName = "vextro_mpv_crash.txt";
inline constexpr int kMaxFormattedMessage = 255;
inline constexpr int kMaxCrashFrames = 32;
inline constexpr int kMaxListedChildWindows = 12;

// The user's temporary folder without a trailing slash ($TMPDIR, else /tmp), as
// QDir::tempPath() gives it.
std::string TempFolder();

// Full path of `name` in the temporary folder; empty when it would not fit in PATH_MAX.
std::string TempFilePath(const char* name);

// Opens `path` for writing (O_CREAT, mode 0600, plus `extraFlags`) when it is, or
// becomes, this user's own regular file with one link, and makes its mode 0600.
// Otherwise gives -1 and sets `refusal` to why, or to null when there is nothing to
// say about the file (its folder is missing). Async-signal-safe.
int OpenOwnFile(const char* path, int extraFlags, const char** refusal);

// Installs the crash handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an
// alternate signal stack. The report path is fixed here, from the temporary folder
// at this moment. The handler writes the report with async-signal-safe calls only
// and then lets the signal's default action end the process. Call it first in main.
void InstallCrashFilter();

// Writes the child windows of `parent` (at most 12, topmost first) to the runner log,
// tagging the UI view's and the video host's windows.
void LogChildWindows(xcb_connection_t* connection, xcb_window_t parent, xcb_window_t view,
                     xcb_window_t videoHost, const char* reason);

}  // namespace diagnostics
