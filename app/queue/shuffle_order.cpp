// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/shuffle_order.h"

#include <algorithm>
#include <memory>
#include <random>

namespace app {

namespace {

// Keeps one shuffled round as a list of played ids with a cursor on the playing row, and the same
// ids in a set for lookup. next() and previous() only choose an id; moved() must then report the
// row that plays, or the same row can be drawn again. Ids missing from the candidates are passed
// over but stay in the history.
bool contains(const std::vector<std::uint64_t>& ids, std::uint64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

ShuffleOrder::ShuffleOrder(Random random) : random_(std::move(random)) {
  if (random_) return;
  // The engine is shared, so copies of the function continue one sequence instead of repeating it.
  auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
  random_ = [engine](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(*engine);
  };
}

void ShuffleOrder::restart(std::optional<std::uint64_t> current) {
  history_.clear();
  played_.clear();
  at_ = 0;
  if (current) moved(*current);
}

void ShuffleOrder::moved(std::uint64_t id) {
  auto it = std::find(history_.begin(), history_.end(), id);
  // A row already in this round only moves the cursor, so what lies ahead can still be replayed.
  if (it != history_.end()) {
    at_ = static_cast<std::size_t>(it - history_.begin());
    return;
  }
  // A new row: it follows the playing one, and what was ahead of it (after
  // going back) gives way.
  if (!history_.empty()) history_.resize(at_ + 1);
  // With history 1, 2, 3 and the cursor on 1, moving to 9 leaves 1, 9; 2 and 3 stay in played_ and
  // are not drawn again this round.
  history_.push_back(id);
  at_ = history_.size() - 1;
  played_.insert(id);
}

std::optional<std::uint64_t> ShuffleOrder::forward(const std::vector<std::uint64_t>& candidates) const {
  for (std::size_t i = at_ + 1; i < history_.size(); ++i)
    if (contains(candidates, history_[i])) return history_[i];
  return std::nullopt;
}

std::optional<std::uint64_t> ShuffleOrder::draw(const std::vector<std::uint64_t>& candidates) {
  std::vector<std::uint64_t> fresh;
  for (std::uint64_t id : candidates)
    if (!played_.count(id)) fresh.push_back(id);
  if (fresh.empty()) return std::nullopt;
  // The modulo keeps the index in range even if a given source returns bound or more.
  return fresh[random_(fresh.size()) % fresh.size()];
}

std::optional<std::uint64_t> ShuffleOrder::next(const std::vector<std::uint64_t>& candidates, bool loop) {
  if (std::optional<std::uint64_t> ahead = forward(candidates)) return ahead;
  if (std::optional<std::uint64_t> drawn = draw(candidates)) return drawn;
  if (!loop || candidates.empty()) return std::nullopt;
  // A new round. The row that just played comes again only when it is the only one.
  std::optional<std::uint64_t> last;
  if (!history_.empty()) last = history_[at_];
  history_.clear();
  played_.clear();
  at_ = 0;
  if (last && candidates.size() > 1) played_.insert(*last);
  std::optional<std::uint64_t> drawn = draw(candidates);
  // The last row was barred for this one draw only; cleared here, it can come later in the new
  // round.
  played_.clear();
  return drawn;
}

bool ShuffleOrder::hasNext(const std::vector<std::uint64_t>& candidates, bool loop) const {
  if (forward(candidates)) return true;
  if (loop && !candidates.empty()) return true;
  return std::any_of(candidates.begin(), candidates.end(),
                     [&](std::uint64_t id) { return !played_.count(id); });
}

std::optional<std::uint64_t> ShuffleOrder::previous(const std::vector<std::uint64_t>& candidates) const {
  if (history_.empty()) return std::nullopt;
  // The test comes before the decrement, so a cursor at 0 ends the loop without wrapping.
  for (std::size_t i = at_; i-- > 0;)
    if (contains(candidates, history_[i])) return history_[i];
  return std::nullopt;
}

}  // namespace app
