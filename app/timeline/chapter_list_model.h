// SPDX-License-Identifier: GPL-3.0-or-later
// The chapters as the menus list them: a row per chapter with its shown title
// (shortened, valid text; "第 N 章" when the file gives none), its start as text
// and whether it plays now.
#pragma once

#include <QAbstractListModel>
#include <optional>
#include <vector>

#include "timeline/chapters.h"

namespace app {

class ChapterListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { TitleRole = Qt::UserRole + 1, StartRole, StartTextRole, CurrentRole };

  explicit ChapterListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return static_cast<int>(titles_.size()); }

  // A new list: the rows are made again (only when it differs from the shown one).
  void setChapters(const std::vector<Chapter>& chapters);
  // Moves the tick; only the two rows concerned change.
  void setCurrent(std::optional<std::size_t> current);
  // The title a chapter is shown with.
  static QString shownTitle(const Chapter& chapter, std::size_t index);

 signals:
  void countChanged();

 private:
  std::vector<Chapter> chapters_;
  std::vector<QString> titles_;
  std::optional<std::size_t> current_;
};

}  // namespace app
