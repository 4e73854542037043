// SPDX-License-Identifier: GPL-3.0-or-later
// The queue's rows as QML lists them: name, duration text ("" until known),
// playing, failed. It follows the queue by its revision, so a rebuild that left
// the queue alone (a position tick) costs one comparison and announces nothing;
// the playing row moving on is a data change of the two rows concerned.
#pragma once

#include <cstdint>
#include <optional>

#include "chrome/keyed_list_model.h"
#include "queue/play_queue.h"

namespace app {

class QueueModel : public KeyedListModel {
  Q_OBJECT
  // The playing row, -1 for none.
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)

 public:
  explicit QueueModel(QObject* parent = nullptr);

  void follow(const PlayQueue& queue);
  int currentIndex() const { return current_; }

 signals:
  void currentIndexChanged();

 private:
  std::optional<std::uint64_t> seen_;
  int current_ = -1;
};

}  // namespace app
