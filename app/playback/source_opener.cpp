// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/source_opener.h"

#include <algorithm>
#include <filesystem>

#include "async/background.h"
#include "async/error_scope.h"
#include "browser/address_check.h"
#include "browser/folder_listing.h"
#include "queue/queue_rules.h"

namespace app {

namespace {

std::string toLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string extensionOf(const std::string& path) {
  std::string lower = toLower(path);
  size_t dot = lower.rfind('.');
  return dot == std::string::npos ? lower : lower.substr(dot + 1);
}

// The dropped items with each folder replaced by its video files, in natural
// order. Reads the file system: runs off the UI thread.
std::vector<std::string> expandDroppedFolders(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
      files.push_back(path);
      continue;
    }
    for (const FolderEntry& entry : listFolder(path).entries)
      if (!entry.isFolder) files.push_back(joinPath(path, entry.name));
  }
  return files;
}

QueueRow rowOfPath(const std::string& path) { return QueueRow{path, displayNameOfPath(path), false}; }
QueueRow rowOfUrl(const std::string& url) { return QueueRow{url, displayNameOfUrl(url), true}; }

}  // namespace

SourceOpener::SourceOpener(ScreenContext& context, MediaSession& session, RenderTargets& targets,
                           ScreenChrome& chrome, MediaTracks& tracks, const PlaybackOptions& options)
    : ctx_(context),
      session_(session),
      targets_(targets),
      chrome_(chrome),
      tracks_(tracks),
      options_(options) {
  session_.setListener(MediaSession::Listener{
      [this](const MediaSource& source) { onOpenFailed(source); },
      [this] { onEndReached(); },
      [this](double seconds) { queue_.setCurrentDuration(seconds); },
  });
}

// ---------------------------------------------------------------- the one path

async::Task<void> SourceOpener::appendAndOpen(std::vector<QueueRow> rows) {
  auto alive = ctx_.keepAlive();
  if (rows.empty()) co_return;
  size_t first = queue_.append(std::move(rows));
  co_await openRow(first);
}

async::Task<void> SourceOpener::openRow(std::size_t index) {
  auto alive = ctx_.keepAlive();
  if (!ctx_.mounted || !queue_.setCurrent(index)) co_return;
  QueueRow row = queue_.rows()[index];
  ctx_.rebuild();
  if (!row.isUrl) ctx_.focus.requestFocus();
  co_await targets_.clearErrorBeforeOpen();
  MediaSource source{row.source, row.displayName, row.isUrl};
  co_await session_.open(std::move(source), LoadOptions{std::nullopt, false}, OpenOrigin::newItem);
}

// A row that cannot be opened is marked and skipped; the error text shows only
// when no later row plays.
void SourceOpener::onOpenFailed(const MediaSource& source) {
  queue_.markCurrentFailed();
  if (std::optional<size_t> next = rowAfterFailure(queue_)) {
    ctx_.rebuild();
    async::detach(openRow(*next));
    return;
  }
  std::string text = (source.isUrl ? "Failed to load url: " : "Failed to load video file: ") + source.source;
  ctx_.rebuild([&] { ctx_.errorMessage = text; });
  session_.forget();
}

void SourceOpener::onEndReached() {
  if (std::optional<size_t> next = rowAfterEnd(queue_, options_.loop() == LoopMode::queue)) {
    async::detach(openRow(*next));
    return;
  }
  session_.holdAtEnd();
}

void SourceOpener::refuse(const std::string& text) {
  // Over media that plays, the refusal must not hide it: a notice that leaves by itself.
  if (session_.hasMedia() && !ctx_.errorMessage)
    chrome_.showNotice(text);
  else
    ctx_.showError(text);
}

// ---------------------------------------------------------------- sources

async::Task<void> SourceOpener::openFileDialog() {
  auto alive = ctx_.keepAlive();
  try {
    std::vector<std::string> paths = co_await ctx_.dialogs->pickVideoFiles();
    if (paths.empty() || !ctx_.mounted) co_return;
    // The first chosen file plays; all of them join the queue.
    std::vector<QueueRow> rows;
    for (const std::string& chosen : paths) rows.push_back(rowOfPath(chosen));
    co_await appendAndOpen(std::move(rows));
  } catch (...) {
    std::string text = async::errorText(std::current_exception());
    ctx_.showError("Error opening file picker: " + text);
  }
}

async::Task<void> SourceOpener::openUrlDialog() {
  auto alive = ctx_.keepAlive();
  std::optional<std::string> text = co_await ctx_.dialogs->askUrl(lastUrl_);
  if (!ctx_.mounted || !text) co_return;
  std::string url = sourceOfTypedAddress(*text);
  if (url.empty()) co_return;
  lastUrl_ = url;
  std::vector<QueueRow> rows{rowOfUrl(url)};
  co_await appendAndOpen(std::move(rows));
}

async::Task<void> SourceOpener::openDropped(std::vector<std::string> paths) {
  auto alive = ctx_.keepAlive();
  // Named, not temporaries in the co_await: GCC 12 destroys those twice.
  std::function<std::vector<std::string>()> work = [paths = std::move(paths)] {
    return expandDroppedFolders(paths);
  };
  auto listing = async::inBackground<std::vector<std::string>>(std::move(work));
  std::vector<std::string> files = co_await listing;
  if (files.empty() || !ctx_.mounted) co_return;
  if (MediaTracks::isSubtitleFile(files.front())) {
    if (!session_.hasMedia() || session_.isStopped()) {
      refuse("Open a video before its subtitles: " + displayNameOfPath(files.front()));
      co_return;
    }
    for (const std::string& file : files)
      if (MediaTracks::isSubtitleFile(file)) co_await tracks_.addSubtitleFile(file);
    co_return;
  }
  if (!hasVideoExtension(files.front())) {
    refuse("Unsupported file type: ." + extensionOf(files.front()));
    co_return;
  }
  std::vector<QueueRow> rows;
  for (const std::string& file : files)
    if (hasVideoExtension(file)) rows.push_back(rowOfPath(file));
  co_await appendAndOpen(std::move(rows));
}

async::Task<void> SourceOpener::openCommandLine(std::vector<std::string> items) {
  auto alive = ctx_.keepAlive();
  std::vector<QueueRow> rows;
  for (const std::string& item : items) {
    if (MpvService::isAddress(item)) {
      std::string url = trimWhiteSpace(item);
      if (!url.empty()) rows.push_back(rowOfUrl(url));
    } else if (!item.empty()) {
      rows.push_back(rowOfPath(item));
    }
  }
  co_await appendAndOpen(std::move(rows));
}

// ---------------------------------------------------------------- the queue

async::Task<void> SourceOpener::playRow(std::size_t index) {
  auto alive = ctx_.keepAlive();
  co_await openRow(index);
}

async::Task<void> SourceOpener::playNext() {
  auto alive = ctx_.keepAlive();
  if (std::optional<size_t> row = rowForNext(queue_)) co_await openRow(*row);
}

async::Task<void> SourceOpener::playPrevious() {
  auto alive = ctx_.keepAlive();
  if (std::optional<size_t> row = rowForPrevious(queue_)) co_await openRow(*row);
}

void SourceOpener::removeRow(std::size_t index) {
  ctx_.rebuild([&] { queue_.remove(index); });
}

void SourceOpener::clearQueue() {
  ctx_.rebuild([&] { queue_.clear(); });
}

}  // namespace app
