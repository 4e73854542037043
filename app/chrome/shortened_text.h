// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside the player (names and addresses from the command line, a second
// start, the desktop, drops and dialogs; the core's titles and errors) as the screen,
// the window title and the desktop show it. A name may be a megabyte long; laid out
// whole it stalls the UI for seconds. Shown text is valid UTF-8 of at most
// kShownTextLimit code points: longer text keeps its start and its end (where a
// file's extension is) around "…", cut between characters, never inside a UTF-8
// sequence, a surrogate pair or (where one lies near) a grapheme cluster. What the
// player reports on standard output stays whole.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// More than a file name's 255 bytes can hold, so a real file's name is never
// shortened here (only elided to the width it is shown in).
inline constexpr std::size_t kShownTextLimit = 256;

// `text` is bytes that are meant to be UTF-8; bytes that are not become U+FFFD.
// Costs the same for a megabyte as for a line: only the two ends are decoded.
QString shortenedText(std::string_view text, std::size_t limit = kShownTextLimit);
QString shortenedText(const QString& text, std::size_t limit = kShownTextLimit);
// The same as UTF-8.
std::string shortenedUtf8(std::string_view text, std::size_t limit = kShownTextLimit);

}  // namespace app
