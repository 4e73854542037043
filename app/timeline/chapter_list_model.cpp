// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/chapter_list_model.h"

#include <QCoreApplication>

#include "chrome/screen_chrome.h"
#include "chrome/shortened_text.h"
#include "settings/language_switch.h"

namespace app {

// Titles made up for chapters without one are in the screen's language.
ChapterListModel::ChapterListModel(QObject* parent) : QAbstractListModel(parent) {
  // A language change alters no row count, so the titles are replaced in place and announced with
  // dataChanged, without a model reset.
  connect(&LanguageSwitch::instance(), &LanguageSwitch::changed, this, [this] {
    for (std::size_t i = 0; i < chapters_.size(); ++i) titles_[i] = shownTitle(chapters_[i], i);
    // With no rows, count() - 1 would be -1 and give an invalid index.
    if (!titles_.empty()) emit dataChanged(index(0), index(count() - 1), {TitleRole});
  });
}

// The list is flat: a valid parent is itself a row, and rows have no children.
int ChapterListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ChapterListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case TitleRole:
      return titles_[row];
    case StartRole:
      return chapters_[row].start;
    case StartTextRole:
      return QString::fromStdString(ScreenChrome::fmtTime(chapters_[row].start));
    case CurrentRole:
      // An empty current_ compares unequal to every row, so nothing is ticked then.
      return current_ == row;
    default:
      return {};
  }
}

QHash<int, QByteArray> ChapterListModel::roleNames() const {
  return {{TitleRole, "title"}, {StartRole, "start"}, {StartTextRole, "startText"}, {CurrentRole, "current"}};
}

QString ChapterListModel::shownTitle(const Chapter& chapter, std::size_t index) {
  QString title = shortenedText(chapter.title).trimmed();
  // The index counts from 0 and the shown number from 1: an untitled chapter at index 2 is
  // numbered 3.
  return title.isEmpty() ? QCoreApplication::translate("Chapters", "第 %1 章").arg(index + 1) : title;
}

void ChapterListModel::setChapters(const std::vector<Chapter>& chapters) {
  // An equal list leaves current_ as it was, too.
  if (chapters == chapters_) return;
  const int before = count();
  beginResetModel();
  chapters_ = chapters;
  titles_.clear();
  titles_.reserve(chapters_.size());
  for (std::size_t i = 0; i < chapters_.size(); ++i) titles_.push_back(shownTitle(chapters_[i], i));
  // The old index means nothing in the new list, so the caller has to call setCurrent() again
  // after a change.
  current_.reset();
  endResetModel();
  if (count() != before) emit countChanged();
}

void ChapterListModel::setCurrent(std::optional<std::size_t> current) {
  // An index past the end counts as no chapter: with 3 chapters, 3 becomes none. This keeps
  // current_ a valid row.
  if (current && *current >= chapters_.size()) current.reset();
  if (current == current_) return;
  const std::optional<std::size_t> was = current_;
  current_ = current;
  // Going from row 1 to row 2 signals both; going from none to row 2 signals only row 2.
  for (std::optional<std::size_t> row : {was, current_}) {
    if (!row) continue;
    const QModelIndex at = index(static_cast<int>(*row));
    emit dataChanged(at, at, {CurrentRole});
  }
}

}  // namespace app
