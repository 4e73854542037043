// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/folder_rows_model.h"

#include <utility>

#include "chrome/shortened_text.h"

namespace app {

// Takes a folder from request to visible rows: readFolder() passes it to the reader, whose listing
// comes back through applyListing() and either replaces the rows in one model reset or sets the
// error message.
FolderRowsModel::FolderRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void FolderRowsModel::readFolder(const std::string& folder,
                                 std::function<bool(const std::string&)> isWanted) {
  // Taken before read() makes loading() true, so a request made during another read emits no
  // second signal.
  bool wasLoading = loading();
  reader_.read(folder, std::move(isWanted));
  if (!wasLoading) emit loadingChanged();
}

void FolderRowsModel::applyListing(const std::string& folder, FolderListing listing) {
  // The reader clears its pending request before calling here, so loading() is already false.
  emit loadingChanged();
  if (!listing.ok) {
    // The rows and the path stay as they were; only the message tells.
    setError(cannotOpenText(displayNameOfBytes(folder), QString::fromStdString(listing.error)));
    return;
  }
  beginResetModel();
  folder_ = folder;
  entries_ = std::move(listing.entries);
  clearForNewFolder();
  endResetModel();
  emit folderChanged();
  setError({});
}

void FolderRowsModel::setError(const QString& text) {
  const QString shown = shortenedText(text);
  if (errorText_ == shown) return;
  errorText_ = shown;
  emit errorTextChanged();
}

}  // namespace app
