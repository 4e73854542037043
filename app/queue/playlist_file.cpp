// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/playlist_file.h"

#include <QByteArray>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "browser/folder_listing.h"
#include "services/mpv_service.h"

namespace app {

namespace {

// std::tolower is undefined for negative values other than EOF, and the bytes of non-ASCII names
// are negative where char is signed; hence the casts.
bool sameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool endsWithIgnoringCase(const std::string& text, std::string_view suffix) {
  // Without this check the iterator below would start before the beginning of the text.
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    sameLetter);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), sameLetter);
}

std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Text has no control bytes but tabs and line ends; anything else is binary.
bool looksBinary(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f;
  });
}

// Splits at LF, CRLF or a lone CR; each line trimmed.
template <typename F>
void forEachLine(std::string_view text, F&& onLine) {
  size_t start = 0;
  // "<=" makes a text that ends in a line end give one more, empty line, and an empty text give
  // one empty line; both parsers skip those. On the last line end is size(), so start becomes
  // size() + 1 and the loop stops.
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    onLine(trimmed(text.substr(start, end - start)));
    // Steps over the LF of a CRLF pair: in "a\r\nb" end moves from 1 to 2 and the next line starts
    // at 3. Otherwise the pair would give an extra empty line.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

double parseSeconds(std::string_view text) {
  text = trimmed(text);
  double value = 0;
  // Reads a number at the front, whatever the locale, and ignores what follows it: "12abc" gives
  // 12. Empty text is an error and gives 0, as does "-1", so both mean an unknown length.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value) || value <= 0) return 0;
  return value;
}

// "#EXTINF:<seconds> <attributes>,<title>": the title is all after the first
// comma that is not inside an attribute's quotes.
void readExtinf(std::string_view info, PlaylistEntry& next) {
  // In `-1 name="A, B",Song` the comma after A is passed over because quoted is true there, and
  // the title is "Song".
  bool quoted = false;
  size_t comma = std::string_view::npos;
  for (size_t i = 0; i < info.size(); ++i) {
    if (info[i] == '"') quoted = !quoted;
    if (info[i] == ',' && !quoted) {
      comma = i;
      break;
    }
  }
  // With no comma, or no blank in the head, the npos makes substr take all that is there. `90
  // x="1",Song` gives the duration 90.
  std::string_view head = info.substr(0, comma);
  next.duration = parseSeconds(head.substr(0, head.find_first_of(" \t")));
  next.title = comma == std::string_view::npos ? std::string() : cleanTitle(info.substr(comma + 1));
}

ParsedPlaylist parseM3u(std::string_view text) {
  ParsedPlaylist list;
  // Holds what an #EXTINF line said until the location line that it describes. Other comment lines
  // in between leave it alone, and a second #EXTINF overwrites the first.
  PlaylistEntry next;
  forEachLine(text, [&](std::string_view line) {
    if (line.empty()) return;
    if (line.front() == '#') {
      if (startsWithIgnoringCase(line, "#extinf:")) readExtinf(line.substr(8), next);
      return;
    }
    next.location = std::string(line);
    list.entries.push_back(std::move(next));
    // The move leaves the strings unspecified and the duration as it was; without the reset, an
    // entry with no #EXTINF of its own would inherit the previous length.
    next = PlaylistEntry{};
  });
  list.ok = true;
  return list;
}

// "[playlist]", then "FileN=", "TitleN=", "LengthN=" in any order; entries by N.
ParsedPlaylist parsePls(std::string_view text) {
  ParsedPlaylist list;
  // Sorted by N, so File2 written before File1 still comes second, and gaps in the numbering do no
  // harm.
  std::map<long, PlaylistEntry> byNumber;
  bool header = false;
  forEachLine(text, [&](std::string_view line) {
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    if (line.front() == '[') {
      // The section is noted but not demanded: numbered keys count before it or without it.
      header = header || startsWithIgnoringCase(line, "[playlist]");
      return;
    }
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    std::string_view key = trimmed(line.substr(0, equals));
    std::string_view value = trimmed(line.substr(equals + 1));
    for (std::string_view field :
         {std::string_view("file"), std::string_view("title"), std::string_view("length")}) {
      if (!startsWithIgnoringCase(key, field)) continue;
      std::string_view digits = key.substr(field.size());
      long number = 0;
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
      // The rest of the key must be a number to its last character: "File12" gives 12, while
      // "File" and "File1x" are ignored.
      if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return;
      // The first key with a given N creates the entry, so a title may come before its file. One
      // that never gets a location is dropped at the end.
      PlaylistEntry& entry = byNumber[number];
      if (field == "file") entry.location = std::string(value);
      if (field == "title") entry.title = cleanTitle(value);
      if (field == "length") entry.duration = parseSeconds(value);
      return;
    }
  });
  // An error needs both signs missing: a header without entries is a valid, empty list.
  if (!header && byNumber.empty()) {
    list.error = "no [playlist] section";
    return list;
  }
  for (auto& [number, entry] : byNumber)
    if (!entry.location.empty()) list.entries.push_back(std::move(entry));
  list.ok = true;
  return list;
}

}  // namespace

std::optional<PlaylistFormat> playlistFormatOf(const std::string& name) {
  if (endsWithIgnoringCase(name, ".m3u") || endsWithIgnoringCase(name, ".m3u8")) return PlaylistFormat::m3u;
  if (endsWithIgnoringCase(name, ".pls")) return PlaylistFormat::pls;
  return std::nullopt;
}

ParsedPlaylist parsePlaylist(std::string_view bytes, PlaylistFormat format) {
  // Must go before parsing: with the mark in front, a leading "#EXTM3U" would not start with '#'
  // and would be taken for a location.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (looksBinary(bytes)) {
    ParsedPlaylist list;
    list.error = "not a text file";
    return list;
  }
  return format == PlaylistFormat::pls ? parsePls(bytes) : parseM3u(bytes);
}

// `location` must not be empty, since its first character is read below; both parsers pass on
// non-empty locations only.
std::string resolvePlaylistEntry(const std::string& location, const std::string& listFolder) {
  if (startsWithIgnoringCase(location, "file:")) {
    const QUrl url(QString::fromUtf8(location.data(), static_cast<qsizetype>(location.size())),
                   QUrl::TolerantMode);
    const QString host = url.host(QUrl::FullyEncoded);
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) return {};
    // The bytes as they were percent-encoded, not as decoded text (file names
    // need not be UTF-8).
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // Refuses a path that is not absolute, and one with an encoded NUL (%00), at which C file
    // calls would end the name early.
    if (!path.startsWith('/') || path.contains('\0')) return {};
    return path.toStdString();
  }
  if (MpvService::isAddress(location)) return location;
  if (location.front() == '/') return location;
  return joinPath(listFolder, location);
}

std::string cleanTitle(std::string_view title) {
  std::string out;
  out.reserve(title.size());
  for (char c : trimmed(title)) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up stay, as they are parts of UTF-8 characters. Tabs and line ends inside
    // the title go, which keeps it on one line.
    if (u >= 0x20 && u != 0x7f) out += c;
  }
  // Trimmed again because a dropped control byte may have shielded a blank from the first trim, as
  // in "\x01 Song".
  return std::string(trimmed(out));
}

}  // namespace app
