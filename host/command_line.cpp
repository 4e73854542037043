// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <array>

namespace commandline {

namespace {

// One row per option. takesValue tells ParseCommandLine whether the next argv entry belongs to the
// option; a wrong flag would turn a value into a file item, or swallow a file as a value.
struct QtOption {
  const char* name;  // single-dash form; Qt also accepts it with two dashes
  bool takesValue;
};

// The options that QGuiApplication and its X11 platform plug-in read from argv.
constexpr std::array kQtOptions = {
    QtOption{"-platform", true},
    QtOption{"-platformpluginpath", true},
    QtOption{"-platformtheme", true},
    QtOption{"-plugin", true},
    QtOption{"-qwindowgeometry", true},
    QtOption{"-qwindowicon", true},
    QtOption{"-qwindowtitle", true},
    QtOption{"-geometry", true},
    QtOption{"-title", true},
    QtOption{"-icon", true},
    QtOption{"-session", true},
    QtOption{"-display", true},
    QtOption{"-name", true},
    QtOption{"-visual", true},
    QtOption{"-reverse", false},
    QtOption{"-testability", false},
    QtOption{"-sync", false},
    QtOption{"-nograb", false},
    QtOption{"-dograb", false},
};

// "-name" for both "-name" and "--name".
std::string_view SingleDash(std::string_view option) {
  // The size test leaves a bare "--" whole; "--platform" becomes "-platform".
  return option.size() > 2 && option[1] == '-' ? option.substr(1) : option;
}

// Matches whole names only, so "-platform=xcb" is not found and ends as an unknown option. The
// result points into the constant table and stays valid; null means no match.
const QtOption* FindQtOption(std::string_view option) {
  const std::string_view name = SingleDash(option);
  for (const QtOption& known : kQtOptions)
    if (name == known.name) return &known;
  return nullptr;
}

// The value is joined with '=' in the same argument, so a prefix test is needed where the table
// compares whole names.
bool IsQmlDebuggerOption(std::string_view option) {
  return SingleDash(option).starts_with("-qmljsdebugger=");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length test must come first, because std::equal reads prefix.size() characters of text.
  // Setting bit 0x20 folds ASCII letter case: 'F' (0x46) becomes 'f' (0x66).
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                    [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}

// Starts from a fresh CommandLine, so items and options gathered before the error are dropped.
CommandLine BadUsage(std::string error) {
  CommandLine result;
  result.action = Action::kBadUsage;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::string DecodeFileUri(std::string_view argument) {
  const std::string original(argument);
  if (!StartsWithNoCase(argument, "file:")) return original;
  std::string_view rest = argument.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return original;
    const std::string_view host = rest.substr(0, slash);
    const bool localHost = host.empty() || (host.size() == 9 && StartsWithNoCase(host, "localhost"));
    if (!localHost) return original;
    // Removes the host but keeps its slash, so the path stays absolute.
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with('/')) return original;
  // Tested before decoding, so a file name can still hold these characters as "%3F" and "%23".
  if (rest.find_first_of("?#") != std::string_view::npos) return original;

  std::string path;
  path.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must exist: "/a%4" has size 4 and '%' at 2, so 2 + 2 >= 4 refuses it.
    if (i + 2 >= rest.size()) return original;
    const int high = HexValue(rest[i + 1]);
    const int low = HexValue(rest[i + 2]);
    if (high < 0 || low < 0) return original;
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0') return original;
    path += byte;
    // Skips the two digits; the loop's own step passes the '%'. Decoded bytes are not scanned
    // again, so "%2541" gives "%41", not "A".
    i += 2;
  }
  return path;
}

// One pass from left to right. Help, version or the first error returns at once, so later
// arguments are not examined.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  result.qtArguments.emplace_back(argc > 0 && argv && argv[0] ? argv[0] : "tavix_player");
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    const std::string_view argument = argv[i];
    // An empty argument and a lone "-" count as items; the size test also guards the [0] access.
    // After "--", even a second "--" is an item.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      result.items.push_back(DecodeFileUri(argument));
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      result.action = Action::kHelp;
      return result;
    } else if (argument == "--version") {
      result.action = Action::kVersion;
      return result;
    } else if (argument == "--new-window") {
      result.newWindow = true;
    } else if (IsQmlDebuggerOption(argument)) {
      result.qtArguments.emplace_back(argument);
    } else if (const QtOption* option = FindQtOption(argument)) {
      if (!option->takesValue) {
        result.qtArguments.emplace_back(argument);
        continue;
      }
      // The next entry is taken as the value whatever it looks like: "-title --help" sets a title
      // and prints no help.
      if (i + 1 >= argc || !argv[i + 1])
        return BadUsage("tavix_player: option '" + std::string(argument) + "' needs a value (see --help)");
      // The table's spelling is compared, so "--platform" and "-platform" take the same branch.
      // When an option is repeated, the last value stays in its field.
      const std::string_view name = option->name;
      const char* value = argv[++i];
      if (name == "-geometry" || name == "-qwindowgeometry") {
        result.geometry = value;
        continue;
      }
      if (name == "-platform") result.platform = value;
      if (name == "-platformtheme") result.platformTheme = value;
      if (name == "-display") result.display = value;
      result.qtArguments.emplace_back(argument);
      result.qtArguments.emplace_back(value);
    } else {
      return BadUsage("tavix_player: unknown option '" + std::string(argument) + "' (see --help)");
    }
  }
  return result;
}

std::string UsageText(std::string_view program) {
  std::string text = "Usage: ";
  text += program;
  text +=
      " [OPTION]... [FILE|URL]...\n"
      "Plays a local video file or a network URL in the Morvelo player.\n"
      "\n"
      "The first FILE or URL is opened at start; the others follow it in the queue.\n"
      "file:// URIs name local files. A name that starts with '-' follows \"--\".\n"
      "\n"
      "Options:\n"
      "  -h, --help        print this text and exit\n"
      "      --version     print the version and exit\n"
      "      --new-window  start another player even when one runs (otherwise the\n"
      "                    FILEs and URLs go to the running player's queue)\n"
      "      --            end of options: every argument after it is a FILE or URL\n"
      "\n"
      "Qt's options work as in every Qt program, for example\n"
      "  -platform NAME, -display DISPLAY, -geometry WxH+X+Y, -reverse.\n";
  return text;
}

std::string VersionText() { return std::string("tavix_player (Morvelo) ") + MORVELO_VERSION + "\n"; }

}  // namespace commandline
