// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/file_browser_model.h"

#include <QFile>
#include <QThreadPool>
#include <mutex>

#include "screen/video_player_screen_model.h"

namespace app {

// The worker's way back to the model: cleared when the model goes, so a
// listing that ends later posts to nothing.
struct FileBrowserModel::Link {
  // Held by the worker from its check of model until the call is posted, and by the destructor
  // while it clears model, so the model cannot go in between.
  std::mutex mutex;
  FileBrowserModel* model = nullptr;
};

FileBrowserModel::FileBrowserModel(QObject* parent)
    : QAbstractListModel(parent), link_(std::make_shared<Link>()) {
  link_->model = this;
}

FileBrowserModel::~FileBrowserModel() {
  std::lock_guard lock(link_->mutex);
  link_->model = nullptr;
}

int FileBrowserModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  if (parent.isValid()) return 0;
  return static_cast<int>(entries_.size()) + (hasUpRow() ? 1 : 0);
}

const FolderEntry* FileBrowserModel::entryOfRow(int row) const {
  // With an up row, row 0 gives -1 and so no entry, and row 1 is entries_[0]; without one, rows
  // and entries share their index.
  int index = row - (hasUpRow() ? 1 : 0);
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[index];
}

QVariant FileBrowserModel::data(const QModelIndex& index, int role) const {
  bool up = hasUpRow() && index.row() == 0;
  const FolderEntry* entry = entryOfRow(index.row());
  // Past this check entry is null only for the up row, so the cases below must test up before they
  // use entry.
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
  // Text becomes file name bytes here; folders reached through the rows skip this and stay bytes
  // throughout.
  openFolderBytes(QFile::encodeName(folder).toStdString());
}

void FileBrowserModel::openFolderBytes(const std::string& folder) {
  // Only the latest number is accepted by applyListing(). If A is request 1 and B is request 2,
  // A's listing is dropped whichever ends first.
  int request = ++lastRequest_;
  // Read before pending_ is set, so a request made while another is running does not announce
  // loading again.
  bool wasLoading = loading();
  pending_ = request;
  if (!wasLoading) emit loadingChanged();
  std::shared_ptr<Link> link = link_;
  // The task holds the link, not the model, and lists the folder without the lock, so a slow
  // folder does not hold up the model's destruction.
  QThreadPool::globalInstance()->start([link, request, folder] {
    FolderListing listing = listFolder(folder);
    std::lock_guard lock(link->mutex);
    if (!link->model) return;
    // Posted to the model's (UI) thread; dropped with the model if it goes first.
    QMetaObject::invokeMethod(
        link->model,
        [model = link->model, request, folder, listing = std::move(listing)]() mutable {
          model->applyListing(request, folder, std::move(listing));
        },
        Qt::QueuedConnection);
  });
}

void FileBrowserModel::applyListing(int request, const std::string& folder, FolderListing listing) {
  if (request != lastRequest_) return;  // a newer request is on its way
  pending_ = 0;
  emit loadingChanged();
  if (!listing.ok) {
    // The rows and the path stay as they were; only the message tells.
    errorText_ = QStringLiteral("Cannot open folder: ") + displayNameOfBytes(folder) + QStringLiteral(": ") +
                 QString::fromStdString(listing.error);
    emit errorTextChanged();
    return;
  }
  // Path and entries change inside the same reset, so a view that reads the rows again finds the
  // two matching.
  beginResetModel();
  folder_ = folder;
  entries_ = std::move(listing.entries);
  endResetModel();
  emit folderChanged();
  if (!errorText_.isEmpty()) {
    errorText_.clear();
    emit errorTextChanged();
  }
}

// folder_ is still the folder whose rows are shown while another one loads, so a row is joined to
// the path it belongs to. A file row does nothing here.
void FileBrowserModel::activate(int row) {
  if (hasUpRow() && row == 0) {
    openFolderBytes(parentFolder(folder_));
    return;
  }
  if (const FolderEntry* entry = entryOfRow(row); entry && entry->isFolder)
    openFolderBytes(joinPath(folder_, entry->name));
}

void FileBrowserModel::play(int row) {
  const FolderEntry* entry = entryOfRow(row);
  // The up row has no entry, so this check turns it away along with folders and rows out of range.
  if (!entry || entry->isFolder || !screen_) return;
  screen_->openFromBrowser(joinPath(folder_, entry->name));
}

std::string FileBrowserModel::pathOfRow(int row) const {
  if (hasUpRow() && row == 0) return parentFolder(folder_);
  const FolderEntry* entry = entryOfRow(row);
  // A row out of range gives an empty path.
  return entry ? joinPath(folder_, entry->name) : std::string();
}

}  // namespace app
