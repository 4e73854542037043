// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own file-open dialog as QML sees it (where the desktop offers none):
// one folder's subfolders and the files that match the dialog's name patterns, in
// natural order, and which of the files are selected. Folders are read on a
// worker thread; only the newest request is applied.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <set>
#include <string>
#include <vector>

#include "browser/folder_rows_model.h"

namespace app {

class FileDialogModel : public FolderRowsModel {
  Q_OBJECT
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, IsFolderRole, SelectedRole };

  explicit FileDialogModel(QObject* parent = nullptr);
  ~FileDialogModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int selectedCount() const { return static_cast<int>(selected_.size()); }

  // The files listed: names matching one of `patterns` ("*.srt"), in any case.
  Q_INVOKABLE void setPatterns(const QStringList& patterns);
  // Reads the folder of a file: URL or a local path; the rows change once read.
  Q_INVOKABLE void openFolder(const QVariant& folder);
  void openFolderBytes(const std::string& folder);
  // The folder above the one shown.
  Q_INVOKABLE void goUp();
  // A folder row is entered; a file row does nothing here.
  Q_INVOKABLE void activate(int row);
  // A click on a file row: alone it selects that file only; with Ctrl it adds or
  // removes the file; with Shift it selects the files from the last plain click
  // to this one. `modifiers` are Qt's keyboard modifiers.
  Q_INVOKABLE void select(int row, int modifiers);
  // The selected files as file: URLs, in the order shown.
  Q_INVOKABLE QList<QUrl> selectedFiles() const;
  Q_INVOKABLE QUrl fileUrl(int row) const;
  // A path typed in the path field (absolute, "~/...", or relative to the folder
  // shown): a folder is opened and none is given back; a file is given back, to
  // be opened. A path that is neither leaves a message.
  Q_INVOKABLE QList<QUrl> enterPath(const QString& text);
  // The same for a file to be written: a folder is opened and nothing given
  // back; any other path whose folder exists is given back, with `extension`
  // (".m3u8") added when its name has none of `patterns`.
  Q_INVOKABLE QUrl saveTarget(const QString& text, const QString& extension);
  // Whether `target` may be written: yes when no file is there, or when the same
  // file was asked for just before (the user saves again to replace it); else a
  // message says that it exists.
  Q_INVOKABLE bool confirmReplace(const QUrl& target);

 signals:
  void selectionChanged();

 private:
  // A typed path made absolute (relative to the folder shown, "~" for home).
  QString typedPath(const QString& text) const;
  QString cannotOpenText(const QString& folder, const QString& reason) const override;
  void clearForNewFolder() override;
  const FolderEntry* entryOfRow(int row) const;
  bool isFileRow(int row) const;
  void setSelection(std::set<int> rows);

  std::vector<QRegularExpression> patterns_;
  std::set<int> selected_;
  QUrl replaceAsked_;  // the existing file the user was told of
  int anchor_ = -1;
};

}  // namespace app
