// SPDX-License-Identifier: GPL-3.0-or-later
// Where covers come from and where they are kept. Everything here touches the
// disk: call it on a worker, never on the UI thread.
//
// A cover beside an audio file is a file named cover, folder or front (in any
// case) with the extension jpg, jpeg or png. The picture the desktop and the
// view show is written as a PNG of at most kCoverSide pixels into
// $XDG_CACHE_HOME/morvelo/covers/, named by a hash of the source, so the same
// file finds its cover again without drawing it; the folder keeps the newest
// kKeptCovers pictures.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

inline constexpr int kKeptCovers = 200;

// The cover file beside `mediaPath`, if there is one (a regular file).
std::optional<std::string> coverBeside(const std::string& mediaPath);
// $XDG_CACHE_HOME/morvelo/covers (default ~/.cache/morvelo/covers).
std::string coverCacheFolder();
// The picture's place for `source` in `folder`.
std::string coverCachePath(const std::string& folder, const std::string& source);

// What a worker is asked for one item: the local file that plays, and whether
// it holds a cover picture of its own (a cover-art track the file embeds).
struct CoverRequest {
  std::string source;
  bool embedded = false;
  std::string cacheFolder;
};
// The cover's picture file for the request: the cached one while it is newer
// than what it was drawn from, else drawn (embedded first, then a cover file
// beside it) and written; "" when there is none. Old pictures are pruned.
std::string coverFileFor(const CoverRequest& request, const std::function<bool()>& stopping);

}  // namespace app
