// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/media_tags.h"

#include "chrome/one_line_text.h"

namespace app {

namespace {

// Turns raw metadata values into lines fit to show. Each value passes through tag(), where a
// missing key becomes an empty string; the artist value is then split at ';' into at most
// kMostArtists names, which artistLine() joins again for shownTitle().
constexpr std::size_t kMostArtists = 16;

std::string tag(const std::function<std::optional<std::string>(const std::string&)>& read, const char* key) {
  std::optional<std::string> value = read(std::string("metadata/by-key/") + key);
  return value ? oneLineText(*value, kTagTextLimit) : std::string();
}

}  // namespace

MediaTags mediaTagsFrom(const std::function<std::optional<std::string>(const std::string& key)>& read) {
  MediaTags tags;
  tags.title = tag(read, "title");
  tags.album = tag(read, "album");
  std::string artists = tag(read, "artist");
  if (artists.empty()) artists = tag(read, "album_artist");
  size_t from = 0;
  // from can reach size() but not pass it, so substr stays in range; a trailing ';' gives one last
  // empty piece, which is dropped. "A;;B;" yields A and B.
  while (from <= artists.size() && tags.artists.size() < kMostArtists) {
    size_t end = artists.find(';', from);
    std::string one =
        oneLineText(artists.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (!one.empty()) tags.artists.push_back(std::move(one));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return tags;
}

std::string artistLine(const MediaTags& tags) {
  std::string line;
  for (const std::string& artist : tags.artists) line += (line.empty() ? "" : ", ") + artist;
  // Cut again because ", " is longer than the ';' it replaces, so the joined line can outgrow the
  // limit.
  return oneLineText(line, kTagTextLimit);
}

std::string shownTitle(const NowPlaying& record) {
  if (record.tags.title.empty()) return record.source.displayName;
  const std::string artists = artistLine(record.tags);
  return artists.empty() ? record.tags.title : record.tags.title + " - " + artists;
}

}  // namespace app
