// SPDX-License-Identifier: GPL-3.0-or-later
// The queue written as an .m3u8 playlist: UTF-8, "#EXTM3U", then for each row
// "#EXTINF:<seconds>,<name>" (-1 while the duration is unknown) and where it
// is: a path relative to the list's folder when it lies under it, else
// absolute, an address as it is. A path that a line cannot carry as it is (a
// line break in it, bytes that are not UTF-8) is written as a file: URI, which
// the reader decodes back to the same bytes.
#pragma once

#include <string>
#include <vector>

#include "queue/play_queue.h"

namespace app {

// The playlist's text for `rows`, to be saved in `listFolder` (an absolute path).
std::string m3u8Of(const std::vector<QueueRow>& rows, const std::string& listFolder);

// Writes `bytes` to `path` as a whole or not at all: into a new file beside it,
// synced, then renamed over it. Gives why it failed, empty when it was written.
// Blocks on the file system: runs off the UI thread.
std::string writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace app
