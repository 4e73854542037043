// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what the core logged about a network source. FFmpeg's own words are
// English; the system's error texts inside them ("... failed: Connection
// refused") follow the user's language, so they are matched both ways.
#pragma once

#include <string>
#include <vector>

namespace app::network_log {

// Whether `line` holds the system's text for `code` (an errno value), in English
// or in the language the process runs in.
bool namesError(const std::string& line, int code);

// Whether the lines tell of a connection that failed or went while the stream
// was read (FFmpeg's "Stream ends prematurely", "Will reconnect", a refused,
// reset or timed-out connection, an unknown host).
bool connectionTrouble(const std::vector<std::string>& log);

}  // namespace app::network_log
