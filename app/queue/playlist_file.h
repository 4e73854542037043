// SPDX-License-Identifier: GPL-3.0-or-later
// Playlist files (.m3u, .m3u8, .pls) as text: what each entry names and what it
// is called. Pure functions over the file's bytes; reading the file and what
// its entries name is playlist_reader's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class PlaylistFormat { m3u, pls };

struct PlaylistEntry {
  std::string location;  // as written: a path (bytes), a file: URI or an address
  std::string title;     // from #EXTINF or TitleN, empty when none
  double duration = 0;   // seconds from #EXTINF or LengthN, 0 when unknown
};

struct ParsedPlaylist {
  bool ok = false;
  std::string error;  // why the bytes are no playlist, when not ok
  std::vector<PlaylistEntry> entries;
};

// The format a file name's extension says, in any case; none for other names.
std::optional<PlaylistFormat> playlistFormatOf(const std::string& name);
inline bool isPlaylistName(const std::string& name) { return playlistFormatOf(name).has_value(); }

// The entries of a playlist file, in order. A UTF-8 byte-order mark, CR line
// ends, blank lines and comments are skipped; binary content (NUL or other
// control bytes) is refused whole. Entries keep their bytes as written.
ParsedPlaylist parsePlaylist(std::string_view bytes, PlaylistFormat format);

// What an entry names, made absolute: an address stays as written, a file: URI
// becomes its path's bytes (percent-decoded), a relative path is taken from
// `listFolder`. Empty when it names no local file of this machine (a file on
// another host).
std::string resolvePlaylistEntry(const std::string& location, const std::string& listFolder);

// A title fit to show: control characters dropped, white space at the ends trimmed.
std::string cleanTitle(std::string_view title);

}  // namespace app
