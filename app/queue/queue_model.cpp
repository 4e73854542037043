// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/queue_model.h"

#include <string>

#include "chrome/screen_chrome.h"
#include "chrome/shortened_text.h"

namespace app {

// Turns the play queue into keyed rows for QML, rebuilding them when the queue's revision differs
// from the last one seen and announcing the current index apart from the rows.
QueueModel::QueueModel(QObject* parent) : KeyedListModel({"name", "duration", "playing", "failed"}, parent) {}

void QueueModel::follow(const PlayQueue& queue) {
  if (seen_ == queue.revision()) return;
  seen_ = queue.revision();
  const std::optional<std::size_t> current = queue.current();
  std::vector<Row> rows;
  rows.reserve(queue.size());
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const QueueRow& row = queue.rows()[i];
    QString duration =
        row.duration > 0 ? QString::fromStdString(ScreenChrome::fmtTime(row.duration)) : QString();
    // With no current row the empty optional equals no index, so no row is marked as playing.
    rows.push_back(
        {std::to_string(row.id), {shortenedText(row.displayName), duration, current == i, row.failed}});
  }
  // The rows go in before the index signal, so its handlers do not meet the new index with the old
  // rows.
  update(std::move(rows));
  const int index = current ? static_cast<int>(*current) : -1;
  if (index == current_) return;
  current_ = index;
  emit currentIndexChanged();
}

}  // namespace app
