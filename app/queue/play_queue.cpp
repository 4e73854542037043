// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/play_queue.h"

namespace app {

std::size_t PlayQueue::append(std::vector<QueueRow> rows) {
  std::size_t first = rows_.size();
  for (QueueRow& row : rows) {
    // Overwrites whatever id the caller set. nextId_ goes on counting through remove() and
    // clear(), so a later row does not get the id of an earlier one.
    row.id = nextId_++;
    rows_.push_back(std::move(row));
  }
  if (rows_.size() > first) ++revision_;
  return first;
}

bool PlayQueue::setCurrent(std::size_t index) {
  if (index >= rows_.size()) return false;
  ++revision_;
  current_ = index;
  gap_.reset();
  rows_[index].failed = false;
  return true;
}

void PlayQueue::remove(std::size_t index) {
  if (index >= rows_.size()) return;
  ++revision_;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  if (current_) {
    if (*current_ == index) {
      current_.reset();
      gap_ = index;
    } else if (*current_ > index) {
      // The rows behind the erased one slide down: with current 5, removing row 2 makes it 4.
      --*current_;
    }
  } else if (gap_ && *gap_ > index) {
    // Strictly greater: when the row at the gap itself goes, the one behind it slides into that
    // same index, so the gap stays right.
    --*gap_;
  }
}

void PlayQueue::clear() {
  // An empty queue may still hold a gap; dropping that is a change too.
  if (!rows_.empty() || hasPlace()) ++revision_;
  rows_.clear();
  current_.reset();
  gap_.reset();
}

void PlayQueue::markCurrentFailed() {
  if (!current_ || rows_[*current_].failed) return;
  rows_[*current_].failed = true;
  ++revision_;
}

void PlayQueue::setCurrentDuration(double seconds) {
  if (!current_ || seconds <= 0 || rows_[*current_].duration == seconds) return;
  rows_[*current_].duration = seconds;
  ++revision_;
}

std::optional<std::size_t> PlayQueue::nextPlayable() const {
  if (!hasPlace()) return std::nullopt;
  // The row that followed a removed current row now has the gap's index, so the search starts at
  // the gap itself.
  for (std::size_t i = current_ ? *current_ + 1 : *gap_; i < rows_.size(); ++i)
    if (!rows_[i].failed) return i;
  return std::nullopt;
}

std::optional<std::size_t> PlayQueue::firstPlayable() const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!rows_[i].failed) return i;
  return std::nullopt;
}

std::optional<std::size_t> PlayQueue::previousPlayable() const {
  if (!hasPlace()) return std::nullopt;
  // Tests before it decrements: from 3 it looks at 2, 1, 0, and from 0 it stops without wrapping
  // the unsigned index.
  for (std::size_t i = current_ ? *current_ : *gap_; i-- > 0;)
    if (!rows_[i].failed) return i;
  return std::nullopt;
}

}  // namespace app
