// SPDX-License-Identifier: GPL-3.0-or-later
// The chapters of the loaded file as the core lists them (`chapter-list`), and
// the questions the seek bar, the menus and the keys ask of them. Pure: the list
// is read through a property reader, so tests give it any content.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Chapter {
  double start = 0;   // seconds from the beginning, finite, at least 0
  std::string title;  // any bytes the file holds; may be empty
  friend bool operator==(const Chapter&, const Chapter&) = default;
};

using PropertyReader = std::function<std::optional<std::string>(const std::string& name)>;

// More chapters than any real file has; a broken or hostile file lists no more.
inline constexpr std::size_t kMaxChapters = 10000;

// The list from "chapter-list/count" and "chapter-list/N/{time,title}", in the
// order of their starts. Chapters without a usable start are left out.
std::vector<Chapter> chaptersFromProperties(const PropertyReader& read);

// The chapter playing at `position`: the last that starts at or before it
// (a seek to a start may land a little before it); none before the first.
std::optional<std::size_t> chapterAt(const std::vector<Chapter>& chapters, double position);

// Where "next chapter" goes from `position`: the start of the first chapter that
// starts after it, within `duration` when that is known; none after the last.
std::optional<double> nextChapterStart(const std::vector<Chapter>& chapters, double position,
                                       double duration);
// Where "previous chapter" goes: the current chapter's start when playback is
// more than a moment into it, else the one before's (the first's at most).
std::optional<double> previousChapterStart(const std::vector<Chapter>& chapters, double position);

// The chapters that get a mark on a track `width` pixels wide for `duration`
// seconds: those that start after the beginning and within the file, each at least `minGap` pixels right
// of the last kept one (the earliest always stays). Their indexes, in order.
std::vector<std::size_t> thinnedMarks(const std::vector<Chapter>& chapters, double duration, double width,
                                      double minGap);

}  // namespace app
