// The queue's bookkeeping: rows added at the end, the current row kept through
// removals, failed rows skipped in both directions.
#include "screen/play_queue.h"

#include <gtest/gtest.h>

namespace {

using app::PlayQueue;
using app::QueueRow;

PlayQueue queueOf(std::initializer_list<const char*> names) {
  PlayQueue queue;
  std::vector<QueueRow> rows;
  for (const char* name : names) rows.push_back({std::string("/v/") + name, name, false});
  queue.append(rows);
  return queue;
}

TEST(PlayQueue, AppendGivesTheFirstNewRowAndKeepsTheOrder) {
  PlayQueue queue = queueOf({"a.mp4", "b.mp4"});
  EXPECT_EQ(queue.append({{"/v/c.mp4", "c.mp4"}, {"/v/d.mp4", "d.mp4"}}), 2u);
  ASSERT_EQ(queue.size(), 4u);
  EXPECT_EQ(queue.rows()[3].displayName, "d.mp4");
  EXPECT_FALSE(queue.current());
  EXPECT_FALSE(queue.nextPlayable()) << "nothing plays: nothing comes next";
  EXPECT_FALSE(queue.setCurrent(4));
}

TEST(PlayQueue, RemovalsKeepTheCurrentRow) {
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

TEST(PlayQueue, FailedRowsAreSkippedUntilTriedAgain) {
  PlayQueue queue = queueOf({"a", "b", "c", "d"});
  queue.setCurrent(1);
  queue.markCurrentFailed();
  queue.setCurrent(2);
  queue.markCurrentFailed();
  queue.setCurrent(0);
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
