// SPDX-License-Identifier: GPL-3.0-or-later
// A track's language as people read it: the common languages' names, each
// written in its own language (so they need no translation), from the two- and
// three-letter codes files carry ("en", "eng"; "zh", "chi", "zho"; "pt-BR").
#pragma once

#include <string>
#include <string_view>

namespace app {

// The language's name for `code` (any case; a region or script after '-' or '_'
// is left out). An unknown code comes back as the file gives it (trimmed); an
// empty one and "und" (undetermined) give "".
std::string languageName(std::string_view code);

}  // namespace app
