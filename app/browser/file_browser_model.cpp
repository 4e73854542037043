// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/file_browser_model.h"

#include <QFile>

#include "queue/playlist_file.h"
#include "screen/video_player_screen_model.h"

namespace app {

FileBrowserModel::FileBrowserModel(QObject* parent) : FolderRowsModel(parent) {}

FileBrowserModel::~FileBrowserModel() = default;

// The list is flat, so a valid parent has no children. Three entries in "/home" make four rows
// with the up row, but three in "/".
int FileBrowserModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(entries_.size()) + (hasUpRow() ? 1 : 0);
}

// Null for the up row as well as for rows out of range: with an up row, row 0 becomes index -1 and
// row 1 becomes entry 0. The pointer goes into entries_, so it must not be kept across a change of
// the list.
const FolderEntry* FileBrowserModel::entryOfRow(int row) const {
  int index = row - (hasUpRow() ? 1 : 0);
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[index];
}

QVariant FileBrowserModel::data(const QModelIndex& index, int role) const {
  bool up = hasUpRow() && index.row() == 0;
  const FolderEntry* entry = entryOfRow(index.row());
  // Past this check, entry is null only when up is true, which is why the cases test up first.
  if (!up && !entry) return {};
  switch (role) {
    case NameRole:
      return up ? QStringLiteral("..") : entry->displayName;
    case IsFolderRole:
      return up || entry->isFolder;
    case IsUpRole:
      return up;
    default:
      return {};
  }
}

QHash<int, QByteArray> FileBrowserModel::roleNames() const {
  return {{NameRole, "name"}, {IsFolderRole, "isFolder"}, {IsUpRole, "isUp"}};
}

void FileBrowserModel::setScreen(VideoPlayerScreenModel* screen) {
  if (screen_ == screen) return;
  screen_ = screen;
  emit screenChanged();
}

void FileBrowserModel::openFolder(const QString& folder) {
  if (folder.isEmpty()) return;
  openFolderBytes(QFile::encodeName(folder).toStdString());
}

// Videos and playlist files: a playlist plays as its entries.
void FileBrowserModel::openFolderBytes(const std::string& folder) {
  readFolder(folder, [](const std::string& name) { return hasVideoExtension(name) || isPlaylistName(name); });
}

QString FileBrowserModel::cannotOpenText(const QString& folder, const QString& reason) const {
  return QStringLiteral("Cannot open folder: ") + folder + QStringLiteral(": ") + reason;
}

void FileBrowserModel::activate(int row) {
  // The up row has to be handled first, since entryOfRow returns null for it.
  if (hasUpRow() && row == 0) {
    openFolderBytes(parentFolder(folder_));
    return;
  }
  if (const FolderEntry* entry = entryOfRow(row); entry && entry->isFolder)
    openFolderBytes(joinPath(folder_, entry->name));
}

void FileBrowserModel::play(int row) {
  const FolderEntry* entry = entryOfRow(row);
  // screen_ is a QPointer and turns null when the screen is destroyed; a double click then does
  // nothing.
  if (!entry || entry->isFolder || !screen_) return;
  // The path is built from name; displayName is only what the view shows.
  screen_->openFromBrowser(joinPath(folder_, entry->name));
}

// Gives the parent folder for the up row and an empty string for a row out of range.
std::string FileBrowserModel::pathOfRow(int row) const {
  if (hasUpRow() && row == 0) return parentFolder(folder_);
  const FolderEntry* entry = entryOfRow(row);
  return entry ? joinPath(folder_, entry->name) : std::string();
}

}  // namespace app
