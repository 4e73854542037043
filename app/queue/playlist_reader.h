// SPDX-License-Identifier: GPL-3.0-or-later
// What opened items bring to the queue: folders become their videos in natural
// order, playlist files their entries, anything else one row. Reads the file
// system (a playlist, what its entries name, folders): runs off the UI thread.
//
// A playlist's entry that names nothing playable (a missing file, a folder, a
// device) is a struck-out row under its own name, so the user sees which line is
// wrong where it stands; a list that names nothing playable at all brings no
// rows, only a notice. A list inside a list is read up to kMaxPlaylistDepth
// deep, and never one that is already being read (a list naming itself, two
// naming each other): such an entry is struck out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "queue/play_queue.h"

namespace app {

inline constexpr int kMaxPlaylistDepth = 3;
// Larger files are no playlist a person made; they are refused unread.
inline constexpr std::size_t kMaxPlaylistBytes = 16u << 20;
// Entries taken from the lists of one open; the rest is left out with a notice
// (a queue of more rows is no list anyone goes through, and each row costs the
// panel).
inline constexpr std::size_t kMaxPlaylistEntries = 10000;

struct OpenedRows {
  std::vector<QueueRow> rows;
  // What the user is told (English error texts), one per list at most.
  std::vector<std::string> notices;
};

// Items named on the command line, over the desktop session or from the recent
// list: each address and file is a row (opened by content, whatever its name),
// a folder brings its videos, a playlist file its entries.
OpenedRows rowsOfNamedItems(const std::vector<std::string>& items);
// Dropped items, the file dialog's and the browser's: the same, but of the
// files only videos and playlists are taken (the caller refuses the rest).
OpenedRows rowsOfDroppedFiles(const std::vector<std::string>& files);
// The entries of one playlist file as rows (what is read for rowsOf...).
OpenedRows rowsOfPlaylist(const std::string& path);

// The dropped items with each folder replaced by its video files, in natural order.
std::vector<std::string> expandFolders(const std::vector<std::string>& paths);

}  // namespace app
