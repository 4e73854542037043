// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/source_opener.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>

#include "async/background.h"
#include "async/error_scope.h"
#include "browser/address_check.h"
#include "browser/folder_listing.h"
#include "playback/load_failure.h"
#include "queue/playlist_file.h"
#include "queue/playlist_reader.h"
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
  MediaSession::Listener listener;
  listener.openFailed = [this](const MediaSource& source, const LoadReport& report) {
    onOpenFailed(source, report);
  };
  listener.endReached = [this] { onEndReached(); };
  listener.durationKnown = [this](double seconds) { queue_.setCurrentDuration(seconds); };
  // A lost connection is no end: the queue stays on the row, which Play resumes.
  listener.connectionLost = [this](const MediaSource&, double, const std::string& text) {
    async::printLine(text);
    ctx_.showError(text);
  };
  listener.retrying = [this] { async::detach(targets_.clearErrorBeforeOpen()); };
  listener.faltering = [this] {
    if (!ctx_.errorMessage)
      chrome_.showNotice(
          QCoreApplication::translate("SourceOpener", "网络连接中断，正在播放已缓存的部分").toStdString());
  };
  session_.setListener(std::move(listener));
}

// ---------------------------------------------------------------- the one path

async::Task<void> SourceOpener::appendAndOpen(std::vector<QueueRow> rows) {
  auto alive = ctx_.keepAlive();
  if (rows.empty()) co_return;
  size_t first = queue_.append(std::move(rows));
  // Rows struck out as they come (a playlist's dead entries) are passed over.
  while (first + 1 < queue_.size() && queue_.rows()[first].unplayable) ++first;
  co_await openRow(first);
}

async::Task<void> SourceOpener::appendAndOpen(OpenedRows opened) {
  auto alive = ctx_.keepAlive();
  if (!ctx_.mounted) co_return;
  std::string notice;
  for (const std::string& text : opened.notices) notice += (notice.empty() ? "" : "\n") + text;
  if (opened.rows.empty()) {
    if (!notice.empty()) refuse(notice);
    co_return;
  }
  if (!notice.empty()) chrome_.showNotice(notice);
  co_await appendAndOpen(std::move(opened.rows));
}

async::Task<void> SourceOpener::openNamedItems(std::vector<std::string> items) {
  auto alive = ctx_.keepAlive();
  // Addresses need no file system: they open at once, as typed ones do.
  if (std::all_of(items.begin(), items.end(),
                  [](const std::string& item) { return MpvService::isAddress(item); })) {
    co_await appendAndOpen(rowsOfNamedItems(items));
    co_return;
  }
  // Named, not temporaries in the co_await: GCC 12 destroys those twice.
  std::function<OpenedRows()> work = [items = std::move(items)] { return rowsOfNamedItems(items); };
  auto reading = async::inBackground<OpenedRows>(std::move(work));
  OpenedRows opened = co_await reading;
  co_await appendAndOpen(std::move(opened));
}

async::Task<void> SourceOpener::openRow(std::size_t index) {
  auto alive = ctx_.keepAlive();
  if (!ctx_.mounted || !queue_.setCurrent(index)) co_return;
  QueueRow row = queue_.rows()[index];
  if (shuffle_) shuffleOrder_.moved(row.id);
  if (row.unplayable) {
    // Never handed to the core: a folder or a list would play as its own playlist.
    onOpenFailed(MediaSource{row.source, row.displayName, row.isUrl}, LoadReport{});
    co_return;
  }
  ctx_.rebuild();
  if (!row.isUrl) ctx_.focus.requestFocus();
  co_await targets_.clearErrorBeforeOpen();
  MediaSource source{row.source, row.displayName, row.isUrl};
  co_await session_.open(std::move(source), LoadOptions{std::nullopt, false}, OpenOrigin::newItem);
}

// A row that cannot be opened is marked and skipped; the error text shows only
// when no later row plays.
void SourceOpener::onOpenFailed(const MediaSource& source, const LoadReport& report) {
  queue_.markCurrentFailed();
  if (std::optional<size_t> next = rowAfterFailureNow()) {
    ctx_.rebuild();
    async::detach(openRow(*next));
    return;
  }
  std::string text = failureText(source, report);
  // The cause, whole, where a shortened error text leaves part of it out.
  if (failureCause(report)) async::printLine(text);
  ctx_.rebuild([&] { ctx_.errorMessage = text; });
  session_.forget();
}

void SourceOpener::onEndReached() {
  if (std::optional<size_t> next = rowAfterEndNow()) {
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
    // The first chosen file plays; all of them join the queue (a playlist with its entries).
    co_await openNamedItems(std::move(paths));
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

namespace {

// A drop as read off the UI thread: the files (folders replaced by their
// videos) and the rows that the videos and playlists among them bring.
struct DropReading {
  std::vector<std::string> files;
  OpenedRows opened;
};

}  // namespace

async::Task<void> SourceOpener::openDropped(std::vector<std::string> paths) {
  auto alive = ctx_.keepAlive();
  // Named, not temporaries in the co_await: GCC 12 destroys those twice.
  std::function<DropReading()> work = [paths = std::move(paths)] {
    DropReading drop{expandFolders(paths), {}};
    if (!drop.files.empty() && !MediaTracks::isSubtitleFile(drop.files.front()))
      drop.opened = rowsOfDroppedFiles(drop.files);
    return drop;
  };
  auto listing = async::inBackground<DropReading>(std::move(work));
  DropReading drop = co_await listing;
  const std::vector<std::string>& files = drop.files;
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
  if (!hasVideoExtension(files.front()) && !isPlaylistName(files.front())) {
    refuse("Unsupported file type: ." + extensionOf(files.front()));
    co_return;
  }
  co_await appendAndOpen(std::move(drop.opened));
}

async::Task<void> SourceOpener::openCommandLine(std::vector<std::string> items) {
  auto alive = ctx_.keepAlive();
  co_await openNamedItems(std::move(items));
}

// ---------------------------------------------------------------- the queue

async::Task<void> SourceOpener::playRow(std::size_t index) {
  auto alive = ctx_.keepAlive();
  co_await openRow(index);
}

async::Task<void> SourceOpener::playNext() {
  auto alive = ctx_.keepAlive();
  if (std::optional<size_t> row = rowForNextNow()) co_await openRow(*row);
}

async::Task<void> SourceOpener::playPrevious() {
  auto alive = ctx_.keepAlive();
  if (std::optional<size_t> row = rowForPreviousNow()) co_await openRow(*row);
}

void SourceOpener::removeRow(std::size_t index) {
  ctx_.rebuild([&] { queue_.remove(index); });
}

void SourceOpener::clearQueue() {
  ctx_.rebuild([&] {
    queue_.clear();
    shuffleOrder_.restart(std::nullopt);
  });
}

// ---------------------------------------------------------------- shuffle

void SourceOpener::setShuffle(bool on) {
  if (on == shuffle_) return;
  std::optional<std::uint64_t> current;
  if (const QueueRow* row = queue_.currentRow()) current = row->id;
  ctx_.rebuild([&] {
    shuffle_ = on;
    shuffleOrder_.restart(current);
  });
  chrome_.showNotice(on ? QCoreApplication::translate("Queue", "随机播放：开").toStdString()
                        : QCoreApplication::translate("Queue", "随机播放：关").toStdString());
}

bool SourceOpener::loopsQueue() const { return options_.loop() == LoopMode::queue; }

std::optional<std::size_t> SourceOpener::rowAfterEndNow() {
  return shuffle_ ? shuffledNext(queue_, shuffleOrder_, loopsQueue()) : rowAfterEnd(queue_, loopsQueue());
}

std::optional<std::size_t> SourceOpener::rowAfterFailureNow() {
  return shuffle_ ? shuffledNext(queue_, shuffleOrder_, false) : rowAfterFailure(queue_);
}

// PageDown goes on into a new round when looping, as the end of a file does.
std::optional<std::size_t> SourceOpener::rowForNextNow() {
  if (!shuffle_) return rowForNext(queue_);
  return shuffledNext(queue_, shuffleOrder_, loopsQueue());
}

std::optional<std::size_t> SourceOpener::rowForPreviousNow() const {
  return shuffle_ ? shuffledPrevious(queue_, shuffleOrder_) : rowForPrevious(queue_);
}

bool SourceOpener::hasNext() const {
  return shuffle_ ? shuffledHasNext(queue_, shuffleOrder_, loopsQueue()) : queue_.nextPlayable().has_value();
}

bool SourceOpener::hasPrevious() const {
  return shuffle_ ? shuffledPrevious(queue_, shuffleOrder_).has_value()
                  : queue_.previousPlayable().has_value();
}

}  // namespace app
