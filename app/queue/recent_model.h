// SPDX-License-Identifier: GPL-3.0-or-later
// The recent list as QML lists it, newest first: name, resume position text
// ("" when it starts over), watched. A row is the item it names (its source), so
// an item played again moves to the top instead of every row changing.
#pragma once

#include <vector>

#include "chrome/keyed_list_model.h"
#include "history/history_store.h"

namespace app {

class RecentModel : public KeyedListModel {
  Q_OBJECT

 public:
  explicit RecentModel(QObject* parent = nullptr);

  // Cheap while `recent` is as it was last time (a short list, compared as it is).
  void follow(const std::vector<HistoryEntry>& recent);

 private:
  std::vector<HistoryEntry> seen_;
};

}  // namespace app
