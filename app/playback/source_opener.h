// SPDX-License-Identifier: GPL-3.0-or-later
// From "the user chose something" to what plays: the file dialog, the URL
// dialog, drops, the command line, the file browser and queue rows all take one
// path that adds rows to the queue, picks the row, clears an error text and
// opens it; a row that cannot be opened is struck out and the queue moves on,
// and the error text shows only when nothing after it plays.
#pragma once

#include <string>
#include <vector>

#include "async/task.h"
#include "chrome/screen_chrome.h"
#include "playback/media_session.h"
#include "queue/play_queue.h"
#include "queue/playlist_reader.h"
#include "queue/shuffle_order.h"
#include "screen/screen_context.h"
#include "tracks/media_tracks.h"
#include "tracks/playback_options.h"
#include "video/render_targets.h"

namespace app {

class SourceOpener {
 public:
  SourceOpener(ScreenContext& context, MediaSession& session, RenderTargets& targets, ScreenChrome& chrome,
               MediaTracks& tracks, const PlaybackOptions& options);

  async::Task<void> openFileDialog();
  async::Task<void> openUrlDialog();
  // Dropped paths (bytes): folders bring their videos in natural order; the
  // first video plays. Subtitle files dropped over loaded media are added to it.
  // A refused drop over playing media is a notice only.
  async::Task<void> openDropped(std::vector<std::string> paths);
  // Files and URLs named on the command line, opened by content: whatever the
  // name, each is a row, and one that cannot be opened is struck out. A folder
  // brings its videos in natural order, a playlist file its entries (read off
  // the UI thread; the core never gets the list itself).
  async::Task<void> openCommandLine(std::vector<std::string> items);

  async::Task<void> playRow(std::size_t index);
  async::Task<void> playNext();
  async::Task<void> playPrevious();
  void removeRow(std::size_t index);
  void clearQueue();

  const PlayQueue& queue() const { return queue_; }
  // Shuffle: the queue plays in an order drawn anew each round (see ShuffleOrder).
  // Turning it on starts a round with the playing row.
  void setShuffle(bool on);
  bool shuffle() const { return shuffle_; }
  // Whether PageDown and PageUp have a row to go to, in the order that plays.
  bool hasNext() const;
  bool hasPrevious() const;
  // Tests give the shuffle a fixed random source.
  void setShuffleRandom(ShuffleOrder::Random random) { shuffleOrder_ = ShuffleOrder(std::move(random)); }
  // The URL dialog's pre-filled text: the last URL opened.
  const std::string& lastUrl() const { return lastUrl_; }
  void setLastUrl(std::string url) { lastUrl_ = std::move(url); }

 private:
  // Adds `rows` and opens the first of them that is not struck out.
  async::Task<void> appendAndOpen(std::vector<QueueRow> rows);
  // The same with what reading gave, telling its notices; a read that brought
  // no rows is a refusal (a notice over playing media).
  async::Task<void> appendAndOpen(OpenedRows opened);
  // Items by content, folders and playlists read off the UI thread.
  async::Task<void> openNamedItems(std::vector<std::string> items);
  async::Task<void> openRow(std::size_t index);
  void onOpenFailed(const MediaSource& source, const LoadReport& report);
  void onEndReached();
  // Where the queue goes next and back, shuffled or in order.
  std::optional<std::size_t> rowAfterEndNow();
  std::optional<std::size_t> rowAfterFailureNow();
  std::optional<std::size_t> rowForNextNow();
  std::optional<std::size_t> rowForPreviousNow() const;
  bool loopsQueue() const;
  // A drop or a browser pick that is not a video.
  void refuse(const std::string& text);

  ScreenContext& ctx_;
  MediaSession& session_;
  RenderTargets& targets_;
  ScreenChrome& chrome_;
  MediaTracks& tracks_;
  const PlaybackOptions& options_;
  PlayQueue queue_;
  bool shuffle_ = false;
  ShuffleOrder shuffleOrder_;
  std::string lastUrl_;
};

}  // namespace app
