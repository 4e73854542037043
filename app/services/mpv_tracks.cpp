// SPDX-License-Identifier: GPL-3.0-or-later
// The loaded file's tracks: read from the core's track list, a cheap signature
// of them for the polling tick, and choosing or cycling the current one.
#include <algorithm>

#include "services/corvane.h"
#include "services/mpv_service.h"
#include "services/mpv_text.h"

namespace app {

using mpv_text::parseDouble;

namespace {
// The video case leaves the switch for the last return, so a value outside the enumerators also
// gives "vid" instead of running off the end.
const char* trackProperty(TrackKind kind) {
  switch (kind) {
    case TrackKind::audio:
      return "aid";
    case TrackKind::subtitle:
      return "sid";
    case TrackKind::video:
      break;
  }
  return "vid";
}
}  // namespace

// An empty `id` writes "no", which turns that kind of track off; an id of zero or below is refused
// before anything is set. Choosing subtitle 3 writes "3" to `sid`. The result is true when the
// property call returns zero or more.
async::Task<bool> MpvService::selectTrack(TrackKind kind, std::optional<int64_t> id) {
  if (!isReady() || (id && *id <= 0)) co_return false;
  try {
    co_return Corvane::setProperty(_handle, trackProperty(kind), id ? std::to_string(*id) : "no") >= 0;
  } catch (...) {
    // An exception becomes the same false as a refused value, so the awaiting caller has one
    // failure to handle.
    co_return false;
  }
}

// The command takes its own words for the kinds ("sub"), not the property names `trackProperty`
// gives ("sid").
async::Task<bool> MpvService::cycleTrack(TrackKind kind) {
  switch (kind) {
    case TrackKind::audio:
      co_return _command("cycle audio");
    case TrackKind::subtitle:
      co_return _command("cycle sub");
    case TrackKind::video:
      break;
  }
  co_return _command("cycle video");
}

std::vector<MediaTrack> MpvService::tracks() {
  if (!isReady()) return {};
  return _tracksFromProperties([this](const std::string& name) { return getProperty(name); });
}

// Five tracks with audio 1 and subtitle 2 give "5/1/2". A property without a value leaves its
// place empty while the slashes stay, so the parts cannot run together; a player that is not ready
// gives an empty string.
std::string MpvService::trackSignature() {
  if (!isReady()) return {};
  return getProperty("track-list/count").value_or("") + "/" + getProperty("aid").value_or("") + "/" +
         getProperty("sid").value_or("");
}

// Every value comes through `read`, so the list can be built from any source of properties, not
// just the live player.
std::vector<MediaTrack> MpvService::_tracksFromProperties(
    const std::function<std::optional<std::string>(const std::string& name)>& read) {
  std::vector<MediaTrack> tracks;
  std::optional<double> count = parseDouble(read("track-list/count"));
  if (!count || *count <= 0) return tracks;
  // A stream cannot hold more; a bogus count must not make the reads run away.
  const int n = static_cast<int>(std::min(*count, 4096.0));
  for (int i = 0; i < n; ++i) {
    const std::string prefix = "track-list/" + std::to_string(i) + "/";
    auto field = [&](const char* name) { return read(prefix + name); };
    // A property that cannot be read compares unequal to "yes" and so counts as false.
    auto flag = [&](const char* name) { return field(name) == std::optional<std::string>("yes"); };
    std::optional<double> id = parseDouble(field("id"));
    std::optional<std::string> type = field("type");
    // An entry without a readable id or type is left out, as is one of an unknown type below, so
    // the result can be shorter than the count.
    if (!id || !type) continue;
    MediaTrack track;
    if (*type == "audio")
      track.kind = TrackKind::audio;
    else if (*type == "sub")
      track.kind = TrackKind::subtitle;
    else if (*type == "video")
      track.kind = TrackKind::video;
    else
      continue;
    // The id was parsed as a double: "2" is read as 2.0 and stored as 2.
    track.id = static_cast<int64_t>(*id);
    track.lang = field("lang").value_or("");
    track.title = field("title").value_or("");
    track.codec = field("codec").value_or("");
    track.externalFile = field("external-filename").value_or("");
    track.selected = flag("selected");
    track.isDefault = flag("default");
    track.external = flag("external");
    track.albumArt = flag("albumart");
    tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace app
