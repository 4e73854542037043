// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/recent_model.h"

#include <algorithm>

#include "chrome/screen_chrome.h"
#include "chrome/shortened_text.h"

namespace app {

namespace {

// Shows the recent history as keyed rows for QML, rebuilding them only when an entry's source,
// name, position or watched mark differs from the copy kept from the last call.
bool sameRow(const HistoryEntry& a, const HistoryEntry& b) {
  return a.source == b.source && a.displayName == b.displayName && a.position == b.position &&
         a.watched == b.watched;
}

}  // namespace

RecentModel::RecentModel(QObject* parent) : KeyedListModel({"name", "position", "watched"}, parent) {}

void RecentModel::follow(const std::vector<HistoryEntry>& recent) {
  // Passing both ends makes the lengths count too, so an added or dropped entry is a change.
  if (std::equal(recent.begin(), recent.end(), seen_.begin(), seen_.end(), sameRow)) return;
  seen_ = recent;
  std::vector<Row> rows;
  rows.reserve(recent.size());
  for (const HistoryEntry& e : recent) {
    QString position =
        e.watched || e.position <= 0 ? QString() : QString::fromStdString(ScreenChrome::fmtTime(e.position));
    // The source is the row's key and also stands in as its name when there is no display name.
    rows.push_back(
        {e.source, {shortenedText(e.displayName.empty() ? e.source : e.displayName), position, e.watched}});
  }
  update(std::move(rows));
}

}  // namespace app
