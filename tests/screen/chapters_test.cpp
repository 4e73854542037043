// SPDX-License-Identifier: GPL-3.0-or-later
// The chapter list as the core may report it, whatever a file holds: many
// chapters, empty or broken titles, starts past the end or missing, counts that
// lie; and the marks the bar keeps of them.
#include "timeline/chapters.h"

#include <gtest/gtest.h>

#include <map>

#include "timeline/chapter_list_model.h"

namespace {

using app::Chapter;
using Properties = std::map<std::string, std::string>;

// The lambda captures its own copy of the map, so a reader made from a temporary, as in
// Reader(Many(500, 1.0)), stays valid. An absent key gives nullopt, which differs from a key
// present with an empty value.
app::PropertyReader Reader(const Properties& properties) {
  return [properties](const std::string& name) -> std::optional<std::string> {
    auto it = properties.find(name);
    if (it == properties.end()) return std::nullopt;
    return it->second;
  };
}

// Builds a consistent list: the count equals the number of pairs, and each index from 0 has both a
// time and a title. Tests that need a lying count write the map by hand, and those that need a gap
// erase a key afterwards.
Properties Listed(const std::vector<std::pair<std::string, std::string>>& timesAndTitles) {
  Properties p{{"chapter-list/count", std::to_string(timesAndTitles.size())}};
  for (size_t i = 0; i < timesAndTitles.size(); ++i) {
    const std::string prefix = "chapter-list/" + std::to_string(i) + "/";
    p[prefix + "time"] = timesAndTitles[i].first;
    p[prefix + "title"] = timesAndTitles[i].second;
  }
  return p;
}

// Starts are i * step written by std::to_string with six decimals, so Many(500, 1.0) runs from
// "0.000000" to "499.000000".
Properties Many(size_t n, double step) {
  std::vector<std::pair<std::string, std::string>> list;
  for (size_t i = 0; i < n; ++i) list.emplace_back(std::to_string(i * step), "Part " + std::to_string(i));
  return Listed(list);
}

struct ListCase {
  const char* name;
  Properties properties;
  std::vector<double> starts;  // as listed, in order
};

// An unusable entry is skipped without ending the list, so "3" is still read after "nan", "inf"
// and "abc". A start of -4 is kept but moved to 0, and the result is sorted by start. The 1e300
// case also requires that reading doesn't go through every index the count claims.
TEST(ChapterList, ReadsWhatTheCoreListsAndLeavesOutWhatCannotBeShown) {
  Properties missingTime = Listed({{"0", "a"}, {"5", "b"}});
  // Only the key goes; the count stays 2, so entry 1 is announced but has no start.
  missingTime.erase("chapter-list/1/time");
  Properties noTitles = Listed({{"0", "a"}, {"5", "b"}});
  noTitles.erase("chapter-list/0/title");
  const ListCase cases[] = {
      {"no file", {}, {}},
      {"none", {{"chapter-list/count", "0"}}, {}},
      {"a count that is no number", {{"chapter-list/count", "many"}}, {}},
      {"a negative count", {{"chapter-list/count", "-3"}}, {}},
      {"a count past the listed ones", {{"chapter-list/count", "3"}, {"chapter-list/0/time", "1"}}, {1}},
      {"a huge count", {{"chapter-list/count", "1e300"}, {"chapter-list/0/time", "2"}}, {2}},
      {"a start missing", missingTime, {0}},
      {"broken starts", Listed({{"nan", "x"}, {"inf", "y"}, {"abc", "z"}, {"3", "ok"}}), {3}},
      {"a start before the beginning", Listed({{"-4", "x"}, {"3", "y"}}), {0, 3}},
      {"out of order", Listed({{"30", "c"}, {"10", "a"}, {"20", "b"}}), {10, 20, 30}},
      {"no titles", noTitles, {0, 5}},
  };
  for (const ListCase& c : cases) {
    std::vector<double> starts;
    for (const Chapter& chapter : app::chaptersFromProperties(Reader(c.properties)))
      starts.push_back(chapter.start);
    EXPECT_EQ(starts, c.starts) << c.name;
  }
  EXPECT_EQ(app::chaptersFromProperties(Reader(Many(500, 1.0))).size(), 500u);
}

// An empty `shown` means the exact text is left open; such a case is checked only for being
// non-empty and valid.
struct TitleCase {
  const char* name;
  std::string title;
  std::string shown;
};

// The second argument of shownTitle is a zero-based index, so 2 gives the fallback "第 3 章".
TEST(ChapterList, TitlesAreShownAsValidShortenedTextOrByNumber) {
  const std::string longTitle = std::string(100000, 'x') + ".end";
  const TitleCase cases[] = {
      {"plain", "Opening 开场", "Opening 开场"},
      {"empty", "", "第 3 章"},
      {"white space only", "   ", "第 3 章"},
      {"invalid UTF-8", "bad\xff\xfe title", "bad\xef\xbf\xbd\xef\xbf\xbd title"},
      {"a cut sequence", "end\xe5\xbc", ""},  // some replacement characters after "end"
  };
  for (const TitleCase& c : cases) {
    const QString shown = app::ChapterListModel::shownTitle(Chapter{1, c.title}, 2);
    if (!c.shown.empty()) EXPECT_EQ(shown.toStdString(), c.shown) << c.name;
    EXPECT_FALSE(shown.isEmpty()) << c.name;
    // A lone half of a surrogate pair would not survive the trip through UTF-8, so this catches
    // text cut in the middle of a character.
    EXPECT_EQ(QString::fromUtf8(shown.toUtf8()), shown) << c.name << ": valid text";
  }
  const QString cut = app::ChapterListModel::shownTitle(Chapter{1, "end\xe5\xbc"}, 0);
  EXPECT_TRUE(cut.startsWith("end") && cut.contains(QChar(0xFFFD))) << cut.toStdString();
  const QString shortened = app::ChapterListModel::shownTitle(Chapter{1, longTitle}, 0);
  // The 100004-character title must fit in 300 and still end in ".end", so shortening has to drop
  // text before the end.
  EXPECT_LE(shortened.size(), 300);
  EXPECT_TRUE(shortened.endsWith(".end"));
}

TEST(ChapterList, RowsFollowTheListAndTheTick) {
  app::ChapterListModel model;
  model.setChapters({{0, "a"}, {10, ""}, {20, "c"}});
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(model.index(1), app::ChapterListModel::TitleRole).toString(), "第 2 章");
  EXPECT_EQ(model.data(model.index(2), app::ChapterListModel::StartTextRole).toString(), "00:20");
  model.setCurrent(1);
  EXPECT_TRUE(model.data(model.index(1), app::ChapterListModel::CurrentRole).toBool());
  model.setCurrent(7);  // past the list: nothing ticked
  EXPECT_FALSE(model.data(model.index(1), app::ChapterListModel::CurrentRole).toBool());
  model.setChapters({});
  EXPECT_EQ(model.rowCount(), 0);
  // With no rows left, asking for row 0 must give an invalid QVariant, not a stale title.
  EXPECT_FALSE(model.data(model.index(0), app::ChapterListModel::TitleRole).isValid());
}

// Going back depends on how far the chapter has played: at 11, one second into the chapter from
// 10, it goes to 0, but at 15 it goes to 10. At 9.98 the chapter from 10 already counts as
// playing, so the next start is 20; answering 10 would keep a repeated jump in place.
TEST(ChapterList, PlayingChapterAndTheJumps) {
  const std::vector<Chapter> chapters{{0, "a"}, {10, "b"}, {20, "c"}, {30, "d"}};
  struct Case {
    double position;
    std::optional<size_t> at;
    std::optional<double> next, previous;
  };
  const Case cases[] = {
      {0, 0, 10, 0},  {5, 0, 10, 0},   {9.98, 1, 20, 0},  // a seek lands a little before
      {11, 1, 20, 0}, {15, 1, 20, 10}, {31, 3, std::nullopt, 20}, {35, 3, std::nullopt, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::chapterAt(chapters, c.position), c.at) << c.position;
    EXPECT_EQ(app::nextChapterStart(chapters, c.position, 40), c.next) << c.position;
    EXPECT_EQ(app::previousChapterStart(chapters, c.position), c.previous) << c.position;
  }
  // Starts past the end of the file are no place to go.
  EXPECT_EQ(app::nextChapterStart({{0, "a"}, {50, "late"}}, 1, 40), std::nullopt);
  EXPECT_EQ(app::chapterAt({}, 5), std::nullopt);
  // Before the first chapter, going back leads to the beginning of the file although no chapter
  // starts there.
  EXPECT_EQ(app::previousChapterStart({{10, "a"}}, 3), 0.0);
}

// The results are indices into the chapter list, not times or pixels. The fixed 20 is the least
// distance between marks in pixels.
TEST(ChapterList, MarksAreThinnedAndStayWithinTheFile) {
  auto marks = [](const std::vector<Chapter>& chapters, double duration, double width) {
    return app::thinnedMarks(chapters, duration, width, 20);
  };
  const std::vector<Chapter> quarters{{0, "a"}, {10, "b"}, {20, "c"}, {30, "d"}};
  // On this track 10 s is 200 px, so nothing is thinned; index 0 is missing because a chapter
  // starting at 0 gets no mark.
  EXPECT_EQ(marks(quarters, 40, 800), (std::vector<size_t>{1, 2, 3}));
  EXPECT_EQ(marks(quarters, 0, 800), std::vector<size_t>{}) << "no duration yet";
  EXPECT_EQ(marks(quarters, 40, 0), std::vector<size_t>{}) << "no track";
  EXPECT_EQ(marks({{10, "in"}, {45, "past the end"}}, 40, 800), std::vector<size_t>{0});
  // 500 chapters on 800 px: one mark per 20 px at most, spread over the track.
  std::vector<Chapter> many;
  // At 20 px per second, starts 0.08 s apart lie 1.6 px apart. Every 13th fits the spacing (20.8
  // px), which gives about 38 marks; 41 is the ceiling of 800 / 20 + 1.
  for (int i = 0; i < 500; ++i) many.push_back({i * 0.08, ""});
  const std::vector<size_t> kept = marks(many, 40, 800);
  EXPECT_GE(kept.size(), 30u);
  EXPECT_LE(kept.size(), 41u);
  // Converts neighbouring kept starts back to pixels; the 1e-9 allows for floating-point rounding.
  for (size_t i = 1; i < kept.size(); ++i)
    EXPECT_GE((many[kept[i]].start - many[kept[i - 1]].start) / 40 * 800, 20 - 1e-9);
}

}  // namespace
