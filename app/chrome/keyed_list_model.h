// SPDX-License-Identifier: GPL-3.0-or-later
// A list for QML whose rows have an identity: given the rows as they are now,
// it announces what happened since the last time as rows removed, inserted,
// moved and changed, never as a reset. A view keeps its delegates (and a menu
// its items) for the rows that stayed, and its scroll position with them.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <string>
#include <vector>

namespace app {

class KeyedListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  struct Row {
    std::string key;               // the same for the same row across updates
    std::vector<QVariant> values;  // one per role, in the order of the role names
  };

  // `roles`: the QML names of the row's values, in order.
  KeyedListModel(std::vector<QByteArray> roles, QObject* parent = nullptr);

  int count() const { return static_cast<int>(rows_.size()); }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  // A row's value by role name, for C++ readers and tests; invalid when there is none.
  QVariant value(int row, const QByteArray& role) const;

 signals:
  void countChanged();

 protected:
  // Makes the rows `next`, announcing the difference. Keys are unique within a list.
  void update(std::vector<Row> next);

 private:
  void removeAbsent(const std::vector<Row>& next);
  void placeRow(int at, Row& wanted);
  void changeRow(int at, Row& wanted);

  std::vector<QByteArray> roles_;
  std::vector<Row> rows_;
};

}  // namespace app
