// SPDX-License-Identifier: GPL-3.0-or-later
// A file's tags as the core reads them (`metadata/by-key/...`, whatever case the
// file writes its keys in) made fit to show: each a clean line, several artists
// (a tag may list them separated by ';') apart; and the name the title bar, the
// sound-only view and the desktop give what plays.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "playback/now_playing.h"

namespace app {

// Longest a tag is shown (in code points); a title of 10 kB is cut, not laid out.
inline constexpr std::size_t kTagTextLimit = 200;

MediaTags mediaTagsFrom(const std::function<std::optional<std::string>(const std::string& key)>& read);

// The title from the tags (with the artists after it), else the item's name.
std::string shownTitle(const NowPlaying& record);
// The artists as one line ("A, B"), as long as one tag may be.
std::string artistLine(const MediaTags& tags);

}  // namespace app
