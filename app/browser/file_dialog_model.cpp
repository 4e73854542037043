// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/file_dialog_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace app {

FileDialogModel::FileDialogModel(QObject* parent) : FolderRowsModel(parent) {
  // A new folder starts with nothing selected (clearForNewFolder); the count is
  // told with the folder.
  connect(this, &FolderRowsModel::folderChanged, this, &FileDialogModel::selectionChanged);
}

FileDialogModel::~FileDialogModel() = default;

int FileDialogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

// There is no up row here, so a row is directly an index into entries_; goUp does the work of that
// row.
const FolderEntry* FileDialogModel::entryOfRow(int row) const {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[row];
}

// Also false for a row out of range, so select can pass the anchor's -1 to it.
bool FileDialogModel::isFileRow(int row) const {
  const FolderEntry* entry = entryOfRow(row);
  return entry && !entry->isFolder;
}

QVariant FileDialogModel::data(const QModelIndex& index, int role) const {
  const FolderEntry* entry = entryOfRow(index.row());
  if (!entry) return {};
  switch (role) {
    case NameRole:
      return entry->displayName;
    case IsFolderRole:
      return entry->isFolder;
    case SelectedRole:
      return selected_.count(index.row()) > 0;
    default:
      return {};
  }
}

QHash<int, QByteArray> FileDialogModel::roleNames() const {
  return {{NameRole, "name"}, {IsFolderRole, "isFolder"}, {SelectedRole, "selected"}};
}

// The expressions match the whole name in any case: "*.srt" takes "A.SRT" but not "a.srt.bak". The
// rows shown stay as they are until a folder is read again.
void FileDialogModel::setPatterns(const QStringList& patterns) {
  patterns_.clear();
  for (const QString& pattern : patterns)
    patterns_.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                           QRegularExpression::CaseInsensitiveOption);
}

void FileDialogModel::openFolder(const QVariant& folder) {
  QString path = folder.userType() == QMetaType::QUrl ? folder.toUrl().toLocalFile() : folder.toString();
  if (path.startsWith(QStringLiteral("file:"))) path = QUrl(path).toLocalFile();
  // Also reached by a URL that is not a local file, because toLocalFile returns an empty string
  // for it.
  if (path.isEmpty()) path = QDir::homePath();
  openFolderBytes(QFile::encodeName(QDir::cleanPath(path)).toStdString());
}

void FileDialogModel::openFolderBytes(const std::string& folder) {
  // The filter holds its own copy of the patterns, so a later setPatterns cannot change a read
  // already requested. With no patterns it accepts no name.
  readFolder(folder, [patterns = patterns_](const std::string& name) {
    const QString text = displayNameOfBytes(name);
    for (const QRegularExpression& pattern : patterns)
      if (pattern.match(text).hasMatch()) return true;
    return false;
  });
}

QString FileDialogModel::cannotOpenText(const QString& folder, const QString& reason) const {
  return QCoreApplication::translate("FileDialog", "无法打开文件夹：%1：%2").arg(folder, reason);
}

// The selection and the anchor are row numbers, which mean nothing in another folder's list.
// Forgetting replaceAsked_ makes confirmReplace ask again after a change of folder.
void FileDialogModel::clearForNewFolder() {
  replaceAsked_.clear();
  selected_.clear();
  anchor_ = -1;
}

void FileDialogModel::goUp() { openFolderBytes(parentFolder(folder_)); }

void FileDialogModel::activate(int row) {
  if (const FolderEntry* entry = entryOfRow(row); entry && entry->isFolder)
    openFolderBytes(joinPath(folder_, entry->name));
}

void FileDialogModel::select(int row, int modifiers) {
  if (!isFileRow(row)) return;
  std::set<int> rows = selected_;
  // Without a file row as anchor, Shift is ignored and the click counts as a Ctrl or plain click.
  if (modifiers & Qt::ShiftModifier && isFileRow(anchor_)) {
    if (!(modifiers & Qt::ControlModifier)) rows.clear();
    // With the anchor at 2 and a click on 5, rows 2 to 5 are taken except folders. The anchor
    // stays, so a following Shift click on 1 selects 1 to 2.
    for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r)
      if (isFileRow(r)) rows.insert(r);
  } else if (modifiers & Qt::ControlModifier) {
    // erase returns 0 when the row was not selected, and the row is then added. The anchor moves
    // here in both cases.
    if (!rows.erase(row)) rows.insert(row);
    anchor_ = row;
  } else {
    rows = {row};
    anchor_ = row;
  }
  setSelection(std::move(rows));
}

void FileDialogModel::setSelection(std::set<int> rows) {
  if (rows == selected_) return;
  // Rows that lose the selection need a repaint too, so the old and new sets are merged: {1,2} to
  // {2,3} signals 1, 2 and 3.
  std::set<int> changed = selected_;
  changed.insert(rows.begin(), rows.end());
  // Assigned before the signals, because views answer them by calling data, which reads selected_.
  selected_ = std::move(rows);
  for (int row : changed) emit dataChanged(index(row), index(row), {SelectedRole});
  emit selectionChanged();
}

// The set is ordered, so the files come in row order, not in the order they were clicked.
QList<QUrl> FileDialogModel::selectedFiles() const {
  QList<QUrl> files;
  for (int row : selected_) files << fileUrl(row);
  return files;
}

QUrl FileDialogModel::fileUrl(int row) const {
  const FolderEntry* entry = entryOfRow(row);
  if (!entry) return {};
  return QUrl::fromLocalFile(QFile::decodeName(joinPath(folder_, entry->name).c_str()));
}

QString FileDialogModel::typedPath(const QString& text) const {
  QString path = text.trimmed();
  if (path.isEmpty()) return {};
  if (path.startsWith(QStringLiteral("file:"))) path = QUrl(path).toLocalFile();
  if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
    path = QDir::homePath() + path.mid(1);
  // A relative name is taken from the folder shown, not from the process's working directory: with
  // "/media/tv" open, "../a.srt" becomes "/media/a.srt" after cleanPath.
  if (QDir::isRelativePath(path)) path = QFile::decodeName(folder_.c_str()) + QLatin1Char('/') + path;
  return QDir::cleanPath(path);
}

// An empty URL means there is nothing to save to: the text was blank, named a folder, which is
// opened instead, or lies in a folder that does not exist, which sets the error.
QUrl FileDialogModel::saveTarget(const QString& text, const QString& extension) {
  QString path = typedPath(text);
  if (path.isEmpty()) return {};
  QFileInfo info(path);
  if (info.isDir()) {
    openFolderBytes(QFile::encodeName(path).toStdString());
    return {};
  }
  if (!info.absoluteDir().exists()) {
    setError(QCoreApplication::translate("FileDialog", "找不到：%1").arg(info.absolutePath()));
    return {};
  }
  const QString name = info.fileName();
  const bool matches = std::any_of(patterns_.begin(), patterns_.end(),
                                   [&](const QRegularExpression& p) { return p.match(name).hasMatch(); });
  // The extension is appended as given, so it must bring its own dot: with "*.srt" and ".srt", "a"
  // becomes "a.srt" and "a.srt" stays.
  return QUrl::fromLocalFile(matches ? path : path + extension);
}

bool FileDialogModel::confirmReplace(const QUrl& target) {
  const QFileInfo info(target.toLocalFile());
  // The first call for an existing target sets the message and returns false; a second call with
  // the same target returns true. Another existing target asks anew. It needs the URL from
  // saveTarget, since an added extension can change which file is hit.
  if (!info.exists() || replaceAsked_ == target) return true;
  replaceAsked_ = target;
  setError(tr("“%1”已存在：再次保存将替换它").arg(info.fileName()));
  return false;
}

// Returns one URL for an existing file. A folder is opened and gives an empty list, as does a path
// that is not found, which also sets the error.
QList<QUrl> FileDialogModel::enterPath(const QString& text) {
  QString path = typedPath(text);
  if (path.isEmpty()) return {};
  QFileInfo info(path);
  if (info.isDir()) {
    openFolderBytes(QFile::encodeName(path).toStdString());
    return {};
  }
  if (info.isFile()) return {QUrl::fromLocalFile(path)};
  setError(QCoreApplication::translate("FileDialog", "找不到：%1").arg(path));
  return {};
}

}  // namespace app
