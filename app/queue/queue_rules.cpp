// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/queue_rules.h"

namespace app {

namespace {

// Picks the row to play next or before, by asking PlayQueue in queue order or ShuffleOrder in
// shuffled play. The shuffled functions hand over the ids of the rows that have not failed and
// turn the id they get back into a row index. None of them changes the queue.
std::vector<std::uint64_t> playableIds(const PlayQueue& queue) {
  std::vector<std::uint64_t> ids;
  for (const QueueRow& row : queue.rows())
    if (!row.failed) ids.push_back(row.id);
  return ids;
}

std::optional<std::size_t> indexOfId(const PlayQueue& queue, std::optional<std::uint64_t> id) {
  // No id means the order had nothing to give, which passes through as no row.
  if (!id) return std::nullopt;
  for (std::size_t i = 0; i < queue.size(); ++i)
    if (queue.rows()[i].id == *id) return i;
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> rowAfterEnd(const PlayQueue& queue, bool loopQueue) {
  if (std::optional<std::size_t> next = queue.nextPlayable()) return next;
  // A queue without a place does not wrap here, even when looping.
  if (loopQueue && queue.hasPlace()) return queue.firstPlayable();
  return std::nullopt;
}

std::optional<std::size_t> rowAfterFailure(const PlayQueue& queue) { return queue.nextPlayable(); }

std::optional<std::size_t> rowForNext(const PlayQueue& queue) {
  if (std::optional<std::size_t> next = queue.nextPlayable()) return next;
  // Only where nothing has played yet: after the playing row was removed the
  // queue keeps its place there.
  if (!queue.hasPlace() && !queue.empty()) return std::size_t{0};
  return std::nullopt;
}

std::optional<std::size_t> rowForPrevious(const PlayQueue& queue) { return queue.previousPlayable(); }

std::optional<std::size_t> shuffledNext(const PlayQueue& queue, ShuffleOrder& order, bool loopQueue) {
  // Looping may clear the order's round here, but the drawn row is not recorded until moved() is
  // called with its id.
  return indexOfId(queue, order.next(playableIds(queue), loopQueue));
}

std::optional<std::size_t> shuffledPrevious(const PlayQueue& queue, const ShuffleOrder& order) {
  return indexOfId(queue, order.previous(playableIds(queue)));
}

bool shuffledHasNext(const PlayQueue& queue, const ShuffleOrder& order, bool loopQueue) {
  return order.hasNext(playableIds(queue), loopQueue);
}

}  // namespace app
