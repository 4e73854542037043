// SPDX-License-Identifier: GPL-3.0-or-later
// When the queue moves, and to which row: pure rules over PlayQueue, apart
// from the opening that the screen does.
#pragma once

#include <cstddef>
#include <optional>

#include "queue/play_queue.h"
#include "queue/shuffle_order.h"

namespace app {

// The end of a file plays the next row that has not failed; at the last one
// the queue stops (the file stays held at its end), or, looping the queue,
// goes on from the first row that has not failed.
std::optional<std::size_t> rowAfterEnd(const PlayQueue& queue, bool loopQueue = false);
// A row that could not be opened is skipped for the next playable one.
std::optional<std::size_t> rowAfterFailure(const PlayQueue& queue);
// PageDown: the next playable row; where nothing has played yet, the first row.
std::optional<std::size_t> rowForNext(const PlayQueue& queue);
// PageUp: the playable row before.
std::optional<std::size_t> rowForPrevious(const PlayQueue& queue);

// Shuffled, the next row (the end of a file, PageDown, a failure) is the one
// `order` gives among the rows that have not failed: each once a round, a new
// round only when looping the queue; PageUp goes back through this round.
std::optional<std::size_t> shuffledNext(const PlayQueue& queue, ShuffleOrder& order, bool loopQueue);
std::optional<std::size_t> shuffledPrevious(const PlayQueue& queue, const ShuffleOrder& order);
bool shuffledHasNext(const PlayQueue& queue, const ShuffleOrder& order, bool loopQueue);

}  // namespace app
