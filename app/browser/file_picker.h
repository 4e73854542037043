// SPDX-License-Identifier: GPL-3.0-or-later
// The file-open dialog as the screen's code sees it: a wait for the chosen files.
// The dialog itself is shown by QML, which listens to openRequested and answers
// with accept() or cancel(): the desktop's own dialog where the platform theme
// offers one (nativeDialog), else the player's dialog drawn in the view.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"

namespace app {

class FilePicker : public QObject {
  Q_OBJECT
  // True when the platform theme shows a file dialog of the desktop's own.
  Q_PROPERTY(bool nativeDialog READ nativeDialog CONSTANT)
 public:
  struct Filter {
    QString label;         // shown to the user
    QStringList patterns;  // e.g. "*.mp4"; matched in any letter case
  };

  static FilePicker* instance();
  // Makes the dialog available to QML as the singleton `FilePicker` of Morvelo.Platform.
  static void registerPlugin();

  // Shows the dialog, opened in `folder` (a local path; the last folder a file was
  // chosen in when empty); gives the chosen files' local paths (file-system bytes),
  // in the dialog's order, or none when cancelled. Raises an error when no dialog
  // can be shown.
  async::Task<std::vector<std::string>> pickFiles(Filter filter, QString folder = {});
  // The same dialog asking where to write a file: the one path chosen (in the
  // dialog's own, a name typed in the folder shown), none when cancelled.
  // `name` is the file name offered.
  async::Task<std::vector<std::string>> pickSaveFile(Filter filter, QString folder, QString name);

  // Asks the platform theme (once the application exists).
  static bool nativeDialog();
  // The folder of the last file chosen in this run; empty before any.
  const QString& lastFolder() const { return lastFolder_; }

  // A glob that matches `pattern` in any letter case ("*.mp4" -> "*.[mM][pP]4").
  static QString anyCasePattern(const QString& pattern);
  // The dialog's name filter: the label, then the patterns in any case.
  static QString nameFilter(const Filter& filter);

  Q_INVOKABLE void accept(const QList<QUrl>& files);
  Q_INVOKABLE void cancel();
  Q_INVOKABLE bool isOpen() const { return static_cast<bool>(pending_); }

 signals:
  // `patterns` are the filter's globs as given (matched in any case); `folder` a
  // file: URL, empty when none is known.
  void openRequested(const QString& nameFilter, const QStringList& patterns, const QUrl& folder);
  void saveRequested(const QString& nameFilter, const QStringList& patterns, const QUrl& folder,
                     const QString& name);

 private:
  struct Pending;
  // Waits for accept() or cancel() after `request` has asked for the dialog.
  async::Task<std::vector<std::string>> answer(std::function<void()> request);
  void finish(std::vector<std::string> result);
  std::shared_ptr<Pending> pending_;
  QString lastFolder_;
};

}  // namespace app
