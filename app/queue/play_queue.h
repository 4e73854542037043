// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of what the user opened, kept in memory for the session: every open
// adds to its end, the row that plays is marked, the end of a file moves on to
// the next row, and rows that could not be opened are marked and skipped.
// Pure bookkeeping; the screen does the opening.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct QueueRow {
  std::string source;       // path bytes or URL, as it is opened
  std::string displayName;  // what the row and the title show
  bool isUrl = false;       // opened as an address (its failure text names a URL)
  double duration = 0;      // seconds once known, 0 before
  bool failed = false;      // could not be opened
  std::uint64_t id = 0;     // given by the queue when the row joins it, unique within it
  // Names nothing that can be played (a playlist's entry naming a folder, a
  // device or a missing file, or a list that could not be read): struck out
  // and never handed to the core, not even when chosen again.
  bool unplayable = false;
};

class PlayQueue {
 public:
  const std::vector<QueueRow>& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }
  std::size_t size() const { return rows_.size(); }
  // The row that plays (or was opened last), if it is still in the queue.
  std::optional<std::size_t> current() const { return current_; }
  const QueueRow* currentRow() const { return current_ ? &rows_[*current_] : nullptr; }
  // Goes up with every change to the rows or to the current one: a reader that
  // saw this revision has seen the queue as it is.
  std::uint64_t revision() const { return revision_; }

  // Adds rows at the end; gives the index of the first one added.
  std::size_t append(std::vector<QueueRow> rows);
  // Makes `index` the row that plays (tried again, so no longer failed); false
  // when there is no such row.
  bool setCurrent(std::size_t index);
  // Removes a row; the current row stays current. When the current row itself
  // goes, no row is current, but the queue keeps its place: the next row is
  // the one that followed it and the previous one the one before it.
  void remove(std::size_t index);
  void clear();

  void markCurrentFailed();
  void setCurrentDuration(double seconds);

  // The first row after the current one (or after the place of a removed
  // current row) that has not failed; none at the end, and none before any row
  // has been current.
  std::optional<std::size_t> nextPlayable() const;
  // The first row that has not failed; none in an empty or all-failed queue.
  std::optional<std::size_t> firstPlayable() const;
  // The last row before the current one (or before the place of a removed
  // current row) that has not failed; none at the start.
  std::optional<std::size_t> previousPlayable() const;
  // Whether the queue has a place to go on from: a current row, or the place
  // of a removed one. False before anything played and after clear().
  bool hasPlace() const { return current_ || gap_; }

 private:
  std::vector<QueueRow> rows_;
  std::optional<std::size_t> current_;
  // With no current row: the index the removed current row had, which is now
  // the index of the row that followed it (size() when it was the last).
  std::optional<std::size_t> gap_;
  std::uint64_t revision_ = 0;
  std::uint64_t nextId_ = 1;
};

}  // namespace app
