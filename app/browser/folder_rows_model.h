// SPDX-License-Identifier: GPL-3.0-or-later
// What the file browser and the file dialog share: a list model over one
// folder's entries, read off the UI thread (only the newest request is
// applied), with the folder's path, whether a read is under way and the message
// of the last read that failed. A failed read keeps the rows and the path.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "browser/folder_listing.h"
#include "browser/folder_reader.h"

namespace app {

class FolderRowsModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(QString currentPath READ currentPath NOTIFY folderChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

 public:
  QString currentPath() const { return displayNameOfBytes(folder_); }
  QString errorText() const { return errorText_; }
  bool loading() const { return reader_.busy(); }
  // The folder shown, as file-system bytes.
  const std::string& folderBytes() const { return folder_; }

 signals:
  void folderChanged();
  void errorTextChanged();
  void loadingChanged();

 protected:
  explicit FolderRowsModel(QObject* parent);

  // Starts reading `folder` (file-system bytes); `isWanted` picks the files
  // listed (all when empty). The rows change once it has been read.
  void readFolder(const std::string& folder, std::function<bool(const std::string&)> isWanted = {});
  // The message for a folder that could not be read, `reason` saying why.
  virtual QString cannotOpenText(const QString& folder, const QString& reason) const = 0;
  // Runs inside the model reset that shows a new folder, its entries in place.
  virtual void clearForNewFolder() {}
  // Shows `text` (shortened: it can name a long path), or no message when empty.
  void setError(const QString& text);

  std::string folder_;
  std::vector<FolderEntry> entries_;

 private:
  void applyListing(const std::string& folder, FolderListing listing);

  QString errorText_;
  FolderReader reader_{this, [this](const std::string& folder, FolderListing listing) {
                         applyListing(folder, std::move(listing));
                       }};
};

}  // namespace app
