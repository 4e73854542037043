// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tavix_player: its own options, Qt's options, and the files
// and URLs handed to the UI application's entry. Read before the Qt application
// exists, because Qt needs a display to start and takes out the options it knows
// wherever they stand, even after "--".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace commandline {

enum class Action {
  kRun,       // start the player with `items`
  kHelp,      // print UsageText(), exit 0
  kVersion,   // print VersionText(), exit 0
  kBadUsage,  // print `error` (one line) to standard error, exit 2
};

struct CommandLine {
  Action action = Action::kRun;
  // The files and URLs in order, as the bytes given; file:// URIs decoded to paths.
  std::vector<std::string> items;
  // The program name followed by Qt's own options (with their values), in order:
  // the only arguments the Qt application gets.
  std::vector<std::string> qtArguments;
  // The value of -geometry (or -qwindowgeometry): the host places its window by it
  // itself, so it is not among `qtArguments`. Empty when not given.
  std::string geometry;
  // The platform plug-in named with -platform; empty when not given.
  std::string platform;
  // The platform theme named with -platformtheme; empty when not given.
  std::string platformTheme;
  // The X display named with -display; empty when not given.
  std::string display;
  std::string error;
  // --new-window: start a player of its own even when one runs.
  bool newWindow = false;
};

inline constexpr int kBadUsageExitCode = 2;

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The local path named by a file: URI ("file:///p", "file://localhost/p" or
// "file:/p"), percent-decoded to raw bytes; `argument` unchanged when it is not
// such a URI or cannot be decoded to an absolute path (a remote host, a query or
// fragment, a broken or NUL escape), so that the UI's checks see what was given.
std::string DecodeFileUri(std::string_view argument);

std::string UsageText(std::string_view program);
std::string VersionText();

}  // namespace commandline
