// SPDX-License-Identifier: GPL-3.0-or-later
// The file browser of the panel's "此电脑" tab as QML sees it: the current
// folder's rows (an up entry, subfolders, video files), its path, and an
// inline message when a folder cannot be read. Folders are read on a worker
// thread; the result comes back to the UI thread as a queued call, and only
// the newest request is applied.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "browser/folder_listing.h"
#include "browser/folder_reader.h"
#include "screen/video_player_screen_model.h"

namespace app {

class FileBrowserModel : public QAbstractListModel {
  Q_OBJECT
  // The screen that plays what is chosen here.
  Q_PROPERTY(app::VideoPlayerScreenModel* screen READ screen WRITE setScreen NOTIFY screenChanged)
  Q_PROPERTY(QString currentPath READ currentPath NOTIFY folderChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, IsFolderRole, IsUpRole };

  explicit FileBrowserModel(QObject* parent = nullptr);
  ~FileBrowserModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  VideoPlayerScreenModel* screen() const { return screen_; }
  void setScreen(VideoPlayerScreenModel* screen);
  QString currentPath() const { return displayNameOfBytes(folder_); }
  QString errorText() const { return errorText_; }
  bool loading() const { return reader_.busy(); }

  // Reads `folder` (file-system bytes); the rows change once it has been read.
  void openFolderBytes(const std::string& folder);
  // The same for a path given as text (the standard folders).
  Q_INVOKABLE void openFolder(const QString& folder);
  // A click on a row: the up entry goes to the parent, a folder is entered.
  Q_INVOKABLE void activate(int row);
  // A double click on a video row plays it, as a drop of that file does.
  Q_INVOKABLE void play(int row);

  // The folder shown (bytes), and the full path of a row's file.
  const std::string& folderBytes() const { return folder_; }
  std::string pathOfRow(int row) const;

 signals:
  void screenChanged();
  void folderChanged();
  void errorTextChanged();
  void loadingChanged();

 private:
  void applyListing(const std::string& folder, FolderListing listing);
  bool hasUpRow() const { return !folder_.empty() && folder_ != "/"; }
  const FolderEntry* entryOfRow(int row) const;

  QPointer<VideoPlayerScreenModel> screen_;
  std::string folder_;
  std::vector<FolderEntry> entries_;
  QString errorText_;
  FolderReader reader_{this, [this](const std::string& folder, FolderListing listing) {
                         applyListing(folder, std::move(listing));
                       }};
};

}  // namespace app
