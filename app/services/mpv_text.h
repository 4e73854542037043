// SPDX-License-Identifier: GPL-3.0-or-later
// Text conversions shared by the service's units: reading the core's numbers
// and quoting a command argument so it reaches the core byte for byte.
#pragma once

#include <optional>
#include <string>

namespace app::mpv_text {

// The whole text as a double (surrounding white space allowed), or nothing.
std::optional<double> parseDouble(const std::optional<std::string>& text);

// A command-line argument that reaches the core byte for byte: between double
// quotes, with the quote, the backslash and every control byte escaped.
std::string quoteArgument(const std::string& text);

}  // namespace app::mpv_text
