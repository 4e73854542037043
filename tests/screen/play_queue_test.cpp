// SPDX-License-Identifier: GPL-3.0-or-later
// The queue's bookkeeping: rows added at the end, the current row kept through
// removals, failed rows skipped in both directions.
#include "queue/play_queue.h"

#include <gtest/gtest.h>

namespace {

using app::PlayQueue;
using app::QueueRow;

// The queue comes back with its rows in the order given, none failed and none current; a test that
// needs a current row has to set it.
PlayQueue queueOf(std::initializer_list<const char*> names) {
  PlayQueue queue;
  std::vector<QueueRow> rows;
  for (const char* name : names) rows.push_back({std::string("/v/") + name, name, false});
  queue.append(rows);
  return queue;
}

TEST(PlayQueue, AppendGivesTheFirstNewRowAndKeepsTheOrder) {
  PlayQueue queue = queueOf({"a.mp4", "b.mp4"});
  // The result is the index of the first added row, which equals the old size: two rows were
  // there, so 2.
  EXPECT_EQ(queue.append({{"/v/c.mp4", "c.mp4"}, {"/v/d.mp4", "d.mp4"}}), 2u);
  ASSERT_EQ(queue.size(), 4u);
  EXPECT_EQ(queue.rows()[3].displayName, "d.mp4");
  EXPECT_FALSE(queue.current());
  EXPECT_FALSE(queue.nextPlayable()) << "nothing plays: nothing comes next";
  // With four rows the last valid index is 3, so 4 is refused.
  EXPECT_FALSE(queue.setCurrent(4));
}

TEST(PlayQueue, RemovalsKeepTheCurrentRow) {
  // A removal before the current row shifts it down by one (2 minus 0 gives 1), and one after it
  // changes nothing (2 minus 3 stays 2). Removing the current row itself leaves none, even though
  // another row slides into its index.
  struct Case {
    size_t current, removed;
    std::optional<size_t> after;
  } cases[] = {{2, 0, 1}, {2, 3, 2}, {2, 2, std::nullopt}, {0, 3, 0}, {3, 3, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " minus " + std::to_string(c.removed));
    PlayQueue queue = queueOf({"a", "b", "c", "d"});
    queue.setCurrent(c.current);
    queue.remove(c.removed);
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.current(), c.after);
  }
  PlayQueue queue = queueOf({"a", "b"});
  queue.setCurrent(1);
  queue.remove(7);  // no such row
  EXPECT_EQ(queue.current(), 1u);
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(queue.current());
}

// Removing the row that plays keeps the queue's place: the end of the clip and
// PageDown go on with the row that followed it, PageUp with the one before it.
TEST(PlayQueue, RemovingTheCurrentRowKeepsItsPlaceInTheQueue) {
  const std::optional<size_t> none;
  struct Case {
    const char* name;
    std::vector<const char*> rows;
    std::vector<size_t> failed;
    size_t current;
    // Each index counts the rows left by the removal before it. With {1, 1} on a, b, c, d the
    // first takes "b" and the second "c", leaving a, d: next is row 1, "d", and previous is row 0,
    // "a".
    std::vector<size_t> removals;  // in this order
    // Indices into the queue as it stands after all removals. The names below check that such an
    // index still means the intended row once the rows have been renumbered.
    std::optional<size_t> currentAfter, next, previous;
    std::string nextName, previousName;
  } cases[] = {
      {"current in the middle", {"a", "b", "c", "d"}, {}, 1, {1}, none, 1, 0, "c", "a"},
      {"current first", {"a", "b", "c"}, {}, 0, {0}, none, 0, none, "b", ""},
      {"current last", {"a", "b", "c"}, {}, 2, {2}, none, none, 1, "", "b"},
      {"the only row", {"a"}, {}, 0, {0}, none, none, none, "", ""},
      {"a row before the current one", {"a", "b", "c", "d"}, {}, 2, {0}, 1, 2, 0, "d", "b"},
      {"a row after the current one", {"a", "b", "c", "d"}, {}, 1, {2}, 1, 2, 0, "d", "a"},
      {"failed rows around", {"a", "b", "c", "d", "e"}, {1, 3}, 2, {2}, none, 3, 0, "e", "a"},
      {"failed rows up to the end", {"a", "b", "c", "d"}, {0, 3}, 2, {2}, none, none, 1, "", "b"},
      {"then a row before its place", {"a", "b", "c", "d"}, {}, 2, {2, 0}, none, 1, 0, "d", "b"},
      {"then the row that followed it", {"a", "b", "c", "d"}, {}, 1, {1, 1}, none, 1, 0, "d", "a"},
      {"then a row after its place", {"a", "b", "c", "d"}, {}, 1, {1, 2}, none, 1, 0, "c", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayQueue queue;
    std::vector<QueueRow> rows;
    for (const char* name : c.rows) rows.push_back({std::string("/v/") + name, name, false});
    queue.append(rows);
    // Only the current row can be marked failed, so each one is made current first. This has to
    // come before the case's own current row is set, and that row must not be among the failed
    // ones, since making a row current clears its mark.
    for (size_t f : c.failed) {
      queue.setCurrent(f);
      queue.markCurrentFailed();
    }
    queue.setCurrent(c.current);
    for (size_t r : c.removals) queue.remove(r);
    EXPECT_EQ(queue.current(), c.currentAfter);
    EXPECT_EQ(queue.nextPlayable(), c.next);
    EXPECT_EQ(queue.previousPlayable(), c.previous);
    if (c.next) EXPECT_EQ(queue.rows()[*c.next].displayName, c.nextName);
    if (c.previous) EXPECT_EQ(queue.rows()[*c.previous].displayName, c.previousName);
    // Holds even where the only row was removed and the queue is empty; clear, further down, is
    // what ends it.
    EXPECT_TRUE(queue.hasPlace());
  }
  // Playing a row again moves on from there; clearing forgets the place.
  PlayQueue queue = queueOf({"a", "b", "c", "d"});
  queue.setCurrent(1);
  queue.remove(1);
  // After "b" is gone the rows are a, c, d, so this plays "d" and replaces the place kept by the
  // removal. Previous is then row 1, "c".
  queue.setCurrent(2);
  EXPECT_EQ(queue.nextPlayable(), std::nullopt) << "d was the last row";
  EXPECT_EQ(queue.previousPlayable(), 1u);
  // Leaves a kept place at the end of the queue, so that clear has one to forget. Were it kept,
  // the row appended next could be offered as the one that follows.
  queue.remove(2);
  queue.clear();
  queue.append({{"/v/e", "e"}});
  EXPECT_FALSE(queue.hasPlace());
  EXPECT_FALSE(queue.nextPlayable());
  EXPECT_FALSE(queue.previousPlayable());
}

TEST(PlayQueue, FailedRowsAreSkippedUntilTriedAgain) {
  PlayQueue queue = queueOf({"a", "b", "c", "d"});
  queue.setCurrent(1);
  queue.markCurrentFailed();
  queue.setCurrent(2);
  queue.markCurrentFailed();
  queue.setCurrent(0);
  // From row 0 the search passes the failed rows 1 and 2 and lands on 3; from row 3 it goes back
  // over the same two to 0.
  EXPECT_EQ(queue.nextPlayable(), 3u);
  queue.setCurrent(3);
  EXPECT_EQ(queue.previousPlayable(), 0u);
  EXPECT_FALSE(queue.nextPlayable()) << "the last row has no next";
  queue.setCurrent(2);  // tried again
  EXPECT_FALSE(queue.rows()[2].failed);
  queue.setCurrentDuration(12.5);
  queue.setCurrentDuration(0);  // unknown never replaces a known duration
  EXPECT_EQ(queue.rows()[2].duration, 12.5);
}

}  // namespace
