// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrome/keyed_list_model.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace app {

// Brings the held rows to a new list in place, matching them by key, so that views hear of each
// step. update() first drops the rows whose key is gone, then walks the new list from the front,
// and the rows before its index already equal the new ones. Going from A B C to C A D removes B,
// moves C to the top and appends D.
KeyedListModel::KeyedListModel(std::vector<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)) {}

int KeyedListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
  // Role numbers start at Qt::UserRole + 1, so Qt::UserRole + 3 is column 2. Built-in roles such
  // as Qt::DisplayRole come out negative and get an invalid value.
  const int column = role - (Qt::UserRole + 1);
  if (!index.isValid() || index.row() >= count() || column < 0 || column >= static_cast<int>(roles_.size()))
    return {};
  return rows_[static_cast<size_t>(index.row())].values[static_cast<size_t>(column)];
}

QHash<int, QByteArray> KeyedListModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (size_t i = 0; i < roles_.size(); ++i) names.insert(Qt::UserRole + 1 + static_cast<int>(i), roles_[i]);
  return names;
}

QVariant KeyedListModel::value(int row, const QByteArray& role) const {
  auto it = std::find(roles_.begin(), roles_.end(), role);
  if (row < 0 || row >= count() || it == roles_.end()) return {};
  return rows_[static_cast<size_t>(row)].values[static_cast<size_t>(it - roles_.begin())];
}

void KeyedListModel::update(std::vector<Row> next) {
  const int before = count();
  removeAbsent(next);
  std::unordered_set<std::string> present;
  present.reserve(rows_.size());
  // Taken after the removal, so each key in here is also in `next`. A key that is missing here is
  // new, and placeRow() can count on finding the others at or below its index.
  for (const Row& row : rows_) present.insert(row.key);
  size_t i = 0;
  while (i < next.size()) {
    if (present.count(next[i].key)) {
      placeRow(static_cast<int>(i), next[i]);
      ++i;
      continue;
    }
    // A run of new rows goes in as one insertion.
    size_t end = i + 1;
    while (end < next.size() && !present.count(next[end].key)) ++end;
    beginInsertRows({}, static_cast<int>(i), static_cast<int>(end - 1));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), std::make_move_iterator(next.begin() + i),
                 std::make_move_iterator(next.begin() + end));
    endInsertRows();
    i = end;
  }
  if (count() != before) emit countChanged();
}

// Rows whose key is gone, in runs from the end so the indexes before stay valid.
void KeyedListModel::removeAbsent(const std::vector<Row>& next) {
  std::unordered_set<std::string> kept;
  kept.reserve(next.size());
  for (const Row& row : next) kept.insert(row.key);
  int end = count();
  while (end > 0) {
    if (kept.count(rows_[static_cast<size_t>(end - 1)].key)) {
      --end;
      continue;
    }
    int first = end - 1;
    while (first > 0 && !kept.count(rows_[static_cast<size_t>(first - 1)].key)) --first;
    beginRemoveRows({}, first, end - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + end);
    endRemoveRows();
    end = first;
  }
}

// Row `at` becomes `wanted`, a row the list holds: already there (a data
// change at most) or further down (moved up to here first).
void KeyedListModel::placeRow(int at, Row& wanted) {
  if (rows_[static_cast<size_t>(at)].key != wanted.key) {
    auto found =
        std::find_if(rows_.begin() + at + 1, rows_.end(), [&](const Row& r) { return r.key == wanted.key; });
    const int from = static_cast<int>(found - rows_.begin());
    // The row always moves up, so `at` is the final position as well as the destination Qt
    // expects, with no correction for the row taken out.
    beginMoveRows({}, from, from, {}, at);
    Row moved = std::move(*found);
    rows_.erase(found);
    rows_.insert(rows_.begin() + at, std::move(moved));
    endMoveRows();
  }
  changeRow(at, wanted);
}

void KeyedListModel::changeRow(int at, Row& wanted) {
  Row& row = rows_[static_cast<size_t>(at)];
  QList<int> changed;
  for (size_t i = 0; i < roles_.size(); ++i)
    if (row.values[i] != wanted.values[i]) changed << Qt::UserRole + 1 + static_cast<int>(i);
  // An unchanged row stays silent. The comparison needs one value per role in both rows, as it
  // indexes them by roles_.
  if (changed.isEmpty()) return;
  row.values = std::move(wanted.values);
  emit dataChanged(index(at), index(at), changed);
}

}  // namespace app
