// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/queue_rules.h"

namespace app {

std::optional<std::size_t> rowAfterEnd(const PlayQueue& queue, bool loopQueue) {
  if (std::optional<std::size_t> next = queue.nextPlayable()) return next;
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

}  // namespace app
