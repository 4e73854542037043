// SPDX-License-Identifier: GPL-3.0-or-later
// The player screen: the front that the screen's QML (through its model) and
// the tests talk to. Each concern lives in a unit of its own behind it:
//   MediaSession   the media that plays, the only code that tells the core to load
//   SourceOpener   dialogs, drops, command line, browser and queue rows → opens
//   RenderTargets  backends, texture targets, the native video host, switches
//   ScreenChrome   fullscreen controls, statistics overlay, notices, time format
//   SidePanel      the queue and browser panel with the window's width
//   MediaTracks    audio and subtitle tracks, subtitle files
//   PlaybackOptions speed, loop, screenshots
//   Adjustments    subtitle and audio timing, subtitle size and place, the picture
//   layoutVideo    the video box's geometry (pure)
// This class starts and stops the screen and hands each operation to its unit.
#pragma once

#include <QSizeF>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"
#include "chrome/screen_chrome.h"
#include "history/remembering.h"
#include "playback/media_session.h"
#include "playback/source_opener.h"
#include "playback/stream_watch.h"
#include "queue/play_queue.h"
#include "queue/queue_saving.h"
#include "queue/side_panel.h"
#include "screen/screen_context.h"
#include "services/mpv_service.h"
#include "services/render_backend.h"
#include "services/window_service.h"
#include "sound/cover_art.h"
#include "tracks/adjustments.h"
#include "tracks/media_tracks.h"
#include "tracks/playback_options.h"
#include "video/covered_dialogs.h"
#include "video/render_targets.h"
#include "video/rgba_renderer.h"
#include "video/video_layout.h"

namespace app {

class VideoPlayerScreenState : public std::enable_shared_from_this<VideoPlayerScreenState> {
 public:
  static constexpr int64_t kRgbaTextureKey = RenderTargets::kRgbaTextureKey;

  VideoPlayerScreenState(ScreenEnvironment environment, std::unique_ptr<WindowService> windowService,
                         std::unique_ptr<RgbaRenderer> rgbaRenderer,
                         std::function<std::unique_ptr<MpvService>()> makeMpvService);
  ~VideoPlayerScreenState();

  // Called after every rebuild.
  void setOnRebuild(std::function<void()> callback) { ctx_.onRebuild = std::move(callback); }

  // Lifecycle: initState starts the core, the texture and, after the first
  // frame, the automatic native switch and the command line's items.
  void initState();
  void dispose();

  // Opening media.
  async::Task<void> _openVideoFile() { return opener_.openFileDialog(); }
  async::Task<void> _openNetworkUrl() { return opener_.openUrlDialog(); }
  async::Task<void> _onFilesDropped(std::vector<std::string> paths) {
    return opener_.openDropped(std::move(paths));
  }
  void onDragEntered();
  void onDragExited();
  void onDrop(std::vector<std::string> paths);
  // A video chosen in the file browser (path bytes): opened the way a drop opens a file.
  void openFromBrowser(std::string path);
  // The recent list: a row plays (and resumes) as a command-line item does.
  void playRecent(size_t index);
  // Items as a command line names them: the first plays, the rest join the queue.
  void openItems(std::vector<std::string> items) { async::detach(opener_.openCommandLine(std::move(items))); }
  Remembering& remembering() { return remembering_; }
  const Remembering& remembering() const { return remembering_; }

  // The queue of opened items.
  async::Task<void> playQueueRow(size_t index) { return opener_.playRow(index); }
  async::Task<void> playNextInQueue() { return opener_.playNext(); }
  async::Task<void> playPreviousInQueue() { return opener_.playPrevious(); }
  void removeQueueRow(size_t index) { opener_.removeRow(index); }
  void clearQueue() { opener_.clearQueue(); }
  void setShuffle(bool on) { opener_.setShuffle(on); }
  void toggleShuffle() { opener_.setShuffle(!opener_.shuffle()); }
  async::Task<void> saveQueue() { return saving_.save(); }
  SourceOpener& opener() { return opener_; }
  const SourceOpener& opener() const { return opener_; }

  // Controls and input.
  async::Task<void> _togglePlayPause() { return session_.togglePlayPause(); }
  async::Task<void> _seekStep(double seconds) { return session_.seekStep(seconds); }
  async::Task<void> _toggleFullscreen() { return chrome_.toggleFullscreen(); }
  void _onMouseMove() { chrome_.onMouseMove(); }
  // Escape gives up an address still being reached, and leaves fullscreen.
  void onEscape();
  async::Task<void> playPauseButton() { return session_.playPauseButton(); }
  async::Task<void> stopButton() { return session_.stop(); }
  void seekDragStart() { session_.seekDragStart(); }
  void seekDragUpdate(double value) { session_.seekDragUpdate(value); }
  async::Task<void> seekDragEnd(double value) { return session_.seekDragEnd(value); }
  async::Task<void> volumeChanged(double value) { return session_.setVolume(value); }
  async::Task<void> volumeStep(double delta) { return session_.volumeStep(delta); }
  async::Task<void> toggleMute() { return session_.toggleMute(); }
  void selectPlaylistTab(int index) { panel_.selectTab(index); }

  // Tracks, speed, loop, screenshots.
  async::Task<void> selectTrack(TrackKind kind, std::optional<int64_t> id) {
    return tracks_.select(kind, id);
  }
  async::Task<void> cycleTrack(TrackKind kind) { return tracks_.cycle(kind); }
  async::Task<void> pickSubtitleFile() { return tracks_.pickSubtitleFile(); }
  async::Task<void> stepSpeed(int direction) { return options_.stepSpeed(direction); }
  async::Task<void> setSpeed(double speed) { return options_.setSpeed(speed); }
  async::Task<void> resetSpeed() { return options_.resetSpeed(); }
  async::Task<void> setLoop(LoopMode mode) { return options_.setLoop(mode); }
  async::Task<void> cycleLoop() { return options_.cycleLoop(); }
  void toggleNormalize() { options_.toggleNormalize(); }
  async::Task<void> takeScreenshot();
  // Ctrl+Q: closes the window, as its close button does.
  void quit();
  async::Task<void> _togglePlaylist() { return panel_.toggle(); }

  // Video box and render targets.
  VideoLayout computeLayout(double maxWidth, double maxHeight);
  async::Task<void> _maybeResizeTarget(QSizeF size) { return targets_.maybeResizeTarget(size); }
  ControlBarClasses controlBarClasses(double maxWidth) const {
    return app::controlBarClasses(maxWidth, panel_.shown());
  }
  static std::string _fmtTime(double seconds) { return ScreenChrome::fmtTime(seconds); }

  // Settings and debug overlay.
  async::Task<void> _openSettings() { return dialogs_.showSettings(); }
  async::Task<void> selectBackend(RenderBackend chosen) {
    remembering_.backendPicked(chosen);
    return targets_.selectBackend(chosen);
  }
  void _toggleDebugInfo() { chrome_.toggleDebugInfo(); }
  // Without a GL scene graph the GPU texture backend is refused.
  void setGpuTextureAvailable(bool available) { targets_.setGpuTextureAvailable(available); }

  // What the view shows.
  bool isInitialized() const { return ctx_.initialized; }
  const std::optional<std::string>& errorMessage() const { return ctx_.errorMessage; }
  bool isPlaying() const { return session_.isPlaying(); }
  // A network address opens and shows nothing yet (derived in stream_status.h).
  bool connecting() const;
  const StreamCache& streamCache() const { return streams_.cache(); }
  bool readingStreamCache() const { return streams_.reading(); }

  // The units, for the view's model and for tests.
  MediaSession& session() { return session_; }
  const MediaSession& session() const { return session_; }
  RenderTargets& targets() { return targets_; }
  const RenderTargets& targets() const { return targets_; }
  ScreenChrome& chrome() { return chrome_; }
  const ScreenChrome& chrome() const { return chrome_; }
  SidePanel& panel() { return panel_; }
  MediaTracks& tracks() { return tracks_; }
  const MediaTracks& tracks() const { return tracks_; }
  const PlaybackOptions& options() const { return options_; }
  Adjustments& adjustments() { return adjust_; }
  const Adjustments& adjustments() const { return adjust_; }
  const SidePanel& panel() const { return panel_; }
  const PlayQueue& queue() const { return opener_.queue(); }
  MpvService& mpv() { return session_.mpv(); }
  bool isDragging() const { return dragging_; }
  FocusOwner& focus() { return ctx_.focus; }
  // What every unit shares; tests of the layout mark a screen shown and ready through it.
  ScreenContext& context() { return ctx_; }

 private:
  async::Task<void> initializeMpv();
  // After the first frame: the automatic switch to the native backend, then the
  // command line's items.
  async::Task<void> startUp();
  std::pair<int, int> nativeInsets() const;

  ScreenContext ctx_;
  MediaSession session_;
  RenderTargets targets_;
  CoveredDialogs dialogs_;
  ScreenChrome chrome_;
  SidePanel panel_;
  MediaTracks tracks_;
  PlaybackOptions options_;
  CoverArt covers_;
  Adjustments adjust_;
  SourceOpener opener_;
  QueueSaving saving_;
  StreamWatch streams_;
  Remembering remembering_;
  std::unique_ptr<RgbaRenderer> rgbaRenderer_;
  bool dragging_ = false;
};

}  // namespace app
