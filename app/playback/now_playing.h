// SPDX-License-Identifier: GPL-3.0-or-later
// What plays now, as one value. The media session replaces it whole whenever any
// of it changes (a load the core took, the new item shown, a duration the core
// reported later, the media forgotten), so a reader that keeps the record it read
// never pairs one item's source with another item's duration, name or position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct MediaSource {
  std::string source;       // path bytes or URL, as it is given to the core
  std::string displayName;  // what the title and the queue show
  bool isUrl = false;       // opened as an address (its failure text names a URL)
};

struct NowPlaying {
  // The media the core took (empty: none).
  MediaSource source;
  // As the core reported it for this load; unknown until the item is shown, and
  // until the core knows it (a stream, a file still opening on a busy machine).
  std::optional<double> duration;
  // The screen holds media: from the first item shown until the media is
  // forgotten, through the first steps of the next one.
  bool hasMedia = false;
  // This item is on the screen, with its name and duration: a new item is shown
  // 150 ms after the core took its load; until then the record names it, with
  // nothing yet known about its length.
  bool shown = false;
  // The core has shown this load's first picture (or started its sound): until
  // then a network source is still being reached.
  bool started = false;
  // The open this load came from: a position the core reports counts for this
  // record only once the core has loaded this open's file.
  int generation = 0;
  // The same for one item through its reopens (Play after Stop, a backend
  // switch) and its later reports; a new one for every new item. 0: none.
  uint64_t track = 0;

  bool empty() const { return source.source.empty(); }
};

}  // namespace app
