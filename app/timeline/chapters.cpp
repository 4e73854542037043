// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/chapters.h"

#include <algorithm>
#include <cmath>

#include "services/mpv_text.h"

namespace app {

namespace {

// A seek to a chapter's start may land up to this much before it.
constexpr double kStartSlack = 0.05;
// "Previous" goes back to the current chapter's start when more than this far in.
constexpr double kRestartThreshold = 2.0;

}  // namespace

std::vector<Chapter> chaptersFromProperties(const PropertyReader& read) {
  std::vector<Chapter> chapters;
  std::optional<double> count = mpv_text::parseDouble(read("chapter-list/count"));
  // The finite check comes before the cast below, since converting NaN or an out-of-range double
  // to an integer is undefined.
  if (!count || !std::isfinite(*count) || *count < 1) return chapters;
  const auto n = static_cast<std::size_t>(std::min(*count, static_cast<double>(kMaxChapters)));
  chapters.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string prefix = "chapter-list/" + std::to_string(i) + "/";
    std::optional<double> time = mpv_text::parseDouble(read(prefix + "time"));
    // Skipping entries, like the sort below, means an index in the result may differ from the
    // core's own chapter number.
    if (!time || !std::isfinite(*time)) continue;
    chapters.push_back(Chapter{std::max(0.0, *time), read(prefix + "title").value_or("")});
  }
  // chapterAt() searches by halves and nextChapterStart() stops at the first match, so both need
  // this order. Stable, so chapters with equal starts stay in the file's order.
  std::stable_sort(chapters.begin(), chapters.end(),
                   [](const Chapter& a, const Chapter& b) { return a.start < b.start; });
  return chapters;
}

std::optional<std::size_t> chapterAt(const std::vector<Chapter>& chapters, double position) {
  if (!std::isfinite(position)) return std::nullopt;
  // With starts 0, 60 and 120, position 59.96 searches for 60.01; the first later start is 120, so
  // the result is index 1.
  auto after = std::upper_bound(chapters.begin(), chapters.end(), position + kStartSlack,
                                [](double p, const Chapter& c) { return p < c.start; });
  if (after == chapters.begin()) return std::nullopt;
  return static_cast<std::size_t>(after - chapters.begin() - 1);
}

std::optional<double> nextChapterStart(const std::vector<Chapter>& chapters, double position,
                                       double duration) {
  for (const Chapter& c : chapters) {
    // A duration of 0 or less counts as unknown and sets no limit.
    if (duration > 0 && c.start >= duration) break;
    // The same slack as in chapterAt(): from 59.96 the chapter at 60 already counts as current, so
    // the next one is 120.
    if (c.start > position + kStartSlack) return c.start;
  }
  return std::nullopt;
}

std::optional<double> previousChapterStart(const std::vector<Chapter>& chapters, double position) {
  std::optional<std::size_t> current = chapterAt(chapters, position);
  if (!current) return chapters.empty() ? std::nullopt : std::optional<double>(0.0);
  const double start = chapters[*current].start;
  // With starts 0, 60 and 120, position 63 goes back to 60, while 61 goes to 0. The test for index
  // 0 keeps the subtraction below from wrapping.
  if (position - start > kRestartThreshold || *current == 0) return start;
  return chapters[*current - 1].start;
}

std::vector<std::size_t> thinnedMarks(const std::vector<Chapter>& chapters, double duration, double width,
                                      double minGap) {
  std::vector<std::size_t> kept;
  // Written as negations so that NaN is refused as well.
  if (!(duration > 0) || !(width > 0)) return kept;
  double lastX = 0;
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    if (chapters[i].start > duration) break;
    if (chapters[i].start <= 0) continue;  // the beginning of the file needs no mark
    const double x = chapters[i].start / duration * width;
    // The gap is measured from the last kept mark, not the last chapter. With duration 100, width
    // 200 and minGap 10, starts 10, 12 and 20 fall at 20, 24 and 40; only 24 is dropped.
    if (!kept.empty() && x - lastX < minGap) continue;
    kept.push_back(i);
    lastX = x;
  }
  return kept;
}

}  // namespace app
