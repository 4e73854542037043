// SPDX-License-Identifier: GPL-3.0-or-later
// The order of a shuffled queue, by row id: each row is drawn once a round from
// those not played in it yet; going back walks through what this round played,
// and going forward again replays that walk before anything new is drawn. Pure:
// the random source is given (tests give a fixed one), and the queue's rows as
// they are now are passed in with each question (removed rows simply stop
// being candidates).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace app {

class ShuffleOrder {
 public:
  // A number in [0, bound), bound > 0.
  using Random = std::function<std::size_t(std::size_t bound)>;
  // Without a source, a seeded Mersenne twister.
  explicit ShuffleOrder(Random random = {});

  // A new round in which only `current` (if any) has played.
  void restart(std::optional<std::uint64_t> current);
  // The row `id` has become the one that plays (drawn, gone back to, or picked
  // by the user).
  void moved(std::uint64_t id);

  // The row to play next among `candidates` (the ids that can play now, in
  // queue order): the one played after this one when the user went back, else
  // one drawn from those not played this round. When all have played: with
  // `loop` a new round begins (not with the row that just played, where others
  // exist), without it nothing.
  std::optional<std::uint64_t> next(const std::vector<std::uint64_t>& candidates, bool loop);
  // Whether next() would give a row (without drawing).
  bool hasNext(const std::vector<std::uint64_t>& candidates, bool loop) const;
  // The row played before this one in this round that is still a candidate.
  std::optional<std::uint64_t> previous(const std::vector<std::uint64_t>& candidates) const;

  // This round's rows in the order they played (for tests and the statistics).
  const std::vector<std::uint64_t>& history() const { return history_; }

 private:
  std::optional<std::uint64_t> forward(const std::vector<std::uint64_t>& candidates) const;
  std::optional<std::uint64_t> draw(const std::vector<std::uint64_t>& candidates);

  Random random_;
  std::vector<std::uint64_t> history_;  // this round, in the order played
  std::size_t at_ = 0;                  // where in history_ the playing row is
  std::unordered_set<std::uint64_t> played_;
};

}  // namespace app
