// SPDX-License-Identifier: GPL-3.0-or-later
// Why a source could not be opened, or stopped playing, in the words of the
// error text: only what the core and FFmpeg reported (an HTTP status, a refused
// connection, an unknown host, the network timeout that ran out, a page address
// without yt-dlp); when they named nothing, the plain failure text.
#pragma once

#include <optional>
#include <string>

#include "playback/now_playing.h"
#include "services/mpv_service.h"

namespace app {

// The cause the report names ("HTTP 404 Not Found", "connection refused", "host
// not found", "connection timed out", ...), or none.
std::optional<std::string> failureCause(const LoadReport& report);

// The error text for `source` that could not be opened: its cause and the
// source, or the plain "Failed to load url: "/"Failed to load video file: " text.
std::string failureText(const MediaSource& source, const LoadReport& report);

// The error text for a network source whose connection went with its picture
// at `seconds`.
std::string lostText(const MediaSource& source, double seconds);

}  // namespace app
