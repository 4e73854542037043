// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/queue_saving.h"

#include <QCoreApplication>
#include <functional>

#include "async/background.h"
#include "async/error_scope.h"
#include "browser/folder_listing.h"
#include "queue/playlist_file.h"
#include "queue/playlist_writer.h"

namespace app {

// Saves the queue in one coroutine that asks for a path, completes its extension, writes the
// playlist on a worker and shows a notice with the result.
std::string QueueSaving::offeredName() {
  return QCoreApplication::translate("Queue", "播放列表").toStdString() + ".m3u8";
}

std::string QueueSaving::withPlaylistExtension(std::string path) {
  // The extension is appended, not swapped: when "mix.txt" is not taken as a playlist name it
  // becomes "mix.txt.m3u8".
  if (!isPlaylistName(path)) path += ".m3u8";
  return path;
}

async::Task<void> QueueSaving::save() {
  // Held across the waits below, so the screen that owns these parts is not freed while the dialog
  // or the worker is pending.
  auto alive = ctx_.keepAlive();
  if (queue_.empty()) {
    chrome_.showNotice("The queue is empty: there is nothing to save");
    co_return;
  }
  std::vector<std::string> chosen;
  try {
    chosen = co_await ctx_.dialogs->pickSaveFile(offeredName());
  } catch (...) {
    chrome_.showNotice("Error opening file picker: " + async::errorText(std::current_exception()));
    co_return;
  }
  // keepAlive() keeps only the memory: the screen may have been disposed while the dialog was
  // open.
  if (chosen.empty() || !ctx_.mounted) co_return;
  const std::string path = withPlaylistExtension(chosen.front());
  // The rows as they are when the file was chosen; later changes are not in it.
  std::function<std::string()> work = [path, rows = queue_.rows()] {
    return writeFileAtomically(path, m3u8Of(rows, parentFolder(path)));
  };
  auto writing = async::inBackground<std::string>(std::move(work));
  std::string error = co_await writing;
  if (!ctx_.mounted) co_return;
  if (!error.empty()) {
    chrome_.showNotice("Cannot save the playlist " + path + ": " + error);
    co_return;
  }
  chrome_.showNotice(QCoreApplication::translate("Queue", "已保存播放列表：%1")
                         .arg(QString::fromStdString(displayNameOfPath(path)))
                         .toStdString());
}

}  // namespace app
