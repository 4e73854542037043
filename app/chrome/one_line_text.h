// SPDX-License-Identifier: GPL-3.0-or-later
// Text a file carries about itself (tags, track titles) as one line the screen,
// the window title and the desktop can show: shortened as shortened_text.h does
// (valid UTF-8, bounded), control characters and line breaks turned into spaces,
// runs of spaces made one, and the ends trimmed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "chrome/shortened_text.h"

namespace app {

std::string oneLineText(std::string_view text, std::size_t limit = kShownTextLimit);

}  // namespace app
