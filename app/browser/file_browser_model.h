// SPDX-License-Identifier: GPL-3.0-or-later
// The file browser of the panel's "此电脑" tab as QML sees it: the current
// folder's rows (an up entry, subfolders, video files), its path, and an
// inline message when a folder cannot be read. Folders are read on a worker
// thread; the result comes back to the UI thread as a queued call, and only
// the newest request is applied.
#pragma once

#include <QPointer>
#include <QString>
#include <string>

#include "browser/folder_rows_model.h"
#include "screen/video_player_screen_model.h"

namespace app {

class FileBrowserModel : public FolderRowsModel {
  Q_OBJECT
  // The screen that plays what is chosen here.
  Q_PROPERTY(app::VideoPlayerScreenModel* screen READ screen WRITE setScreen NOTIFY screenChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, IsFolderRole, IsUpRole };

  explicit FileBrowserModel(QObject* parent = nullptr);
  ~FileBrowserModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  VideoPlayerScreenModel* screen() const { return screen_; }
  void setScreen(VideoPlayerScreenModel* screen);

  // Reads `folder` (file-system bytes); the rows change once it has been read.
  void openFolderBytes(const std::string& folder);
  // The same for a path given as text (the standard folders).
  Q_INVOKABLE void openFolder(const QString& folder);
  // A click on a row: the up entry goes to the parent, a folder is entered.
  Q_INVOKABLE void activate(int row);
  // A double click on a video row plays it, as a drop of that file does.
  Q_INVOKABLE void play(int row);

  // The full path of a row's file.
  std::string pathOfRow(int row) const;

 signals:
  void screenChanged();

 private:
  QString cannotOpenText(const QString& folder, const QString& reason) const override;
  bool hasUpRow() const { return !folder_.empty() && folder_ != "/"; }
  const FolderEntry* entryOfRow(int row) const;

  QPointer<VideoPlayerScreenModel> screen_;
};

}  // namespace app
