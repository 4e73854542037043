// SPDX-License-Identifier: GPL-3.0-or-later
// The screen state as QML sees it: an object per concern whose values follow
// every rebuild, and the operations the view calls. Every text that can carry a name from outside
// reaches QML shortened (shortened_text.h). QML creates it (VideoPlayerScreenModel), which
// runs the screen's initialisation; destroying it disposes the screen.
#pragma once

#include <QMap>
#include <QObject>
#include <QQmlParserStatus>
#include <QRectF>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

#include "chrome/chrome_model.h"
#include "chrome/shortened_text.h"
#include "playback/now_playing_model.h"
#include "playback/stream_model.h"
#include "playback/transport_model.h"
#include "screen/screen_lists.h"
#include "screen/video_player_screen_state.h"
#include "timeline/seek_preview.h"
#include "tracks/adjust_model.h"
#include "tracks/options_model.h"
#include "video/video_model.h"

namespace app {

class DesktopSession;
class TimelineModel;

class VideoPlayerScreenModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  // One object per concern, each value with its own change signal.
  Q_PROPERTY(app::TransportModel* transport READ transport CONSTANT)
  Q_PROPERTY(app::NowPlayingModel* nowPlaying READ nowPlaying CONSTANT)
  Q_PROPERTY(app::ChromeModel* chrome READ chrome CONSTANT)
  Q_PROPERTY(app::OptionsModel* options READ options CONSTANT)
  Q_PROPERTY(app::VideoModel* video READ video CONSTANT)
  // A network stream: connecting, buffering, the cached times.
  Q_PROPERTY(app::StreamModel* stream READ stream CONSTANT)
  // Subtitle and audio timing, the subtitle's size and place, the picture.
  Q_PROPERTY(app::AdjustModel* adjust READ adjust CONSTANT)
  // Set by the view: one of its dialogs is shown and has not started to close.
  Q_PROPERTY(bool dialogOpen READ dialogOpen WRITE setDialogOpen NOTIFY dialogOpenChanged)
  // The queue: name, duration text ("" until known), playing, failed.
  Q_PROPERTY(QAbstractListModel* queueRows READ queueRows CONSTANT)
  // The recent list: name, resume position text ("" when it starts over), watched.
  Q_PROPERTY(QAbstractListModel* recentRows READ recentRows CONSTANT)
  // Tracks of the loaded media as the core lists them: trackId, label, selected.
  Q_PROPERTY(QAbstractListModel* audioTracks READ audioTracks CONSTANT)
  Q_PROPERTY(QAbstractListModel* subtitleTracks READ subtitleTracks CONSTANT)
  // The picture under the pointer on the seek bar.
  Q_PROPERTY(app::SeekPreview* preview READ preview CONSTANT)
  // The seek bar's chapters, the time under the pointer and the A-B loop.
  Q_PROPERTY(QObject* timeline READ timeline CONSTANT)

 public:
  explicit VideoPlayerScreenModel(QObject* parent = nullptr);
  ~VideoPlayerScreenModel() override;

  void classBegin() override {}
  void componentComplete() override;

  TransportModel* transport() const { return transport_; }
  NowPlayingModel* nowPlaying() const { return nowPlaying_; }
  ChromeModel* chrome() const { return chrome_; }
  OptionsModel* options() const { return options_; }
  VideoModel* video() const { return video_; }
  StreamModel* stream() const { return stream_; }
  AdjustModel* adjust() const { return adjust_; }
  RecentModel* recentRows() const { return &lists_->recent; }
  TrackListModel* audioTracks() const { return &lists_->audio; }
  TrackListModel* subtitleTracks() const { return &lists_->subtitles; }
  QObject* timeline() const;

  // One layout pass: {areaWidth, areaHeight, boxWidth, boxHeight, left, top}.
  Q_INVOKABLE QVariantMap layout(double width, double height);
  // {narrow, compact, volumeWidth, showPlaylistButton} for a control bar given `width`.
  Q_INVOKABLE QVariantMap barClasses(double width) const;
  Q_INVOKABLE QString fmtTime(double seconds) const;

  Q_INVOKABLE void togglePlayPause();
  Q_INVOKABLE void seekStep(double seconds);
  Q_INVOKABLE void toggleFullscreen();
  Q_INVOKABLE void escapePressed();
  Q_INVOKABLE void mouseMoved();
  Q_INVOKABLE void playPauseClicked();
  Q_INVOKABLE void stopClicked();
  Q_INVOKABLE void seekDragStarted();
  Q_INVOKABLE void seekDragMoved(double value);
  Q_INVOKABLE void seekDragEnded(double value);
  Q_INVOKABLE void seekWheel(double angleDelta);
  Q_INVOKABLE void frameStep(bool forward);
  Q_INVOKABLE void volumeMoved(double value);
  Q_INVOKABLE void volumeStep(double delta);
  Q_INVOKABLE void toggleMute();
  Q_INVOKABLE void openFile();
  Q_INVOKABLE void openUrl();
  Q_INVOKABLE void togglePlaylist();
  Q_INVOKABLE void selectPlaylistTab(int index);
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void selectBackend(int backend);
  Q_INVOKABLE void toggleDebugInfo();
  Q_INVOKABLE void noticeActionClicked();
  Q_INVOKABLE void playRecent(int index);
  Q_INVOKABLE void removeRecent(int index);
  Q_INVOKABLE void clearRecent();
  // Gives the keyboard back to the screen's shortcuts (after a click in the panel,
  // as a menu closes), unless a dialog is open.
  Q_INVOKABLE void requestFocus() { s_->focus().returnFocus(); }
  // F6 moved the keys onto a control of the bar or the side panel: they stay there
  // (and in fullscreen the bar stays shown) until a dialog takes them or the view
  // gives them back to the screen. False while a dialog is open.
  Q_INVOKABLE bool enterControls();
  Q_INVOKABLE void leaveControls() { s_->focus().leaveControls(); }
  bool dialogOpen() const { return dialogOpen_; }
  void setDialogOpen(bool open);
  Q_INVOKABLE void dragEntered();
  Q_INVOKABLE void dragExited();
  Q_INVOKABLE void dropped(const QList<QUrl>& urls);
  // PageDown / PageUp: the next or previous row of the queue.
  Q_INVOKABLE void playNextInQueue();
  Q_INVOKABLE void playPreviousInQueue();
  Q_INVOKABLE void playQueueRow(int index);
  Q_INVOKABLE void removeQueueRow(int index);
  Q_INVOKABLE void clearQueue();
  Q_INVOKABLE void toggleShuffle();
  // Ctrl+S and the panel's button: the queue as an .m3u8 file, where a save dialog says.
  Q_INVOKABLE void saveQueue();

  // Tracks: an id of the list; a subtitle id of 0 turns subtitles off.
  Q_INVOKABLE void selectAudioTrack(qint64 id);
  Q_INVOKABLE void selectSubtitleTrack(qint64 id);
  Q_INVOKABLE void cycleAudioTrack();
  Q_INVOKABLE void cycleSubtitleTrack();
  Q_INVOKABLE void loadSubtitleFile();
  // A menu of tracks is about to show: read them afresh.
  Q_INVOKABLE void refreshTracks();
  Q_INVOKABLE void stepSpeed(int direction);
  Q_INVOKABLE void setSpeed(double speed);
  Q_INVOKABLE void resetSpeed();
  Q_INVOKABLE void setLoopMode(int mode);
  Q_INVOKABLE void cycleLoop();
  Q_INVOKABLE void toggleNormalize();
  Q_INVOKABLE void takeScreenshot();
  Q_INVOKABLE void quit();
  // A menu's rectangle in the scene while it is open (an empty one once it closed):
  // the native video host leaves the open menus uncovered.
  Q_INVOKABLE void setMenuArea(const QString& menu, const QRectF& area);
  // A menu or popup is about to show / starts to hide or has closed: the focus
  // owner gives the keys back to the screen when nothing else holds them.
  Q_INVOKABLE void menuOpening(const QString& menu) { s_->focus().menuOpening(menu.toStdString()); }
  Q_INVOKABLE void menuClosing(const QString& menu) { s_->focus().menuClosing(menu.toStdString()); }
  // The seek preview's rectangle in the scene while it shows (an empty one once
  // hidden): left uncovered by the native video host as a menu is, keys untouched.
  Q_INVOKABLE void setPreviewArea(const QRectF& area);
  // The buffering badge's rectangle while it shows over the video (an empty one
  // once hidden): left uncovered by the native video host, keys untouched.
  Q_INVOKABLE void setBadgeArea(const QRectF& area);
  // Why the address dialog's text is neither an address nor a path ("" when it is one).
  Q_INVOKABLE QString addressProblem(const QString& text) const;
  QueueModel* queueRows() const { return &lists_->queue; }
  // The file browser's way to play a video (path bytes).
  void openFromBrowser(const std::string& path) { s_->openFromBrowser(path); }
  // Items as a command line names them (another start's, the desktop's OpenUri).
  void openItems(std::vector<std::string> items) { s_->openItems(std::move(items)); }

  // Answers from the QML dialogs.
  Q_INVOKABLE void urlDialogClosed(bool accepted, const QString& text);
  Q_INVOKABLE void settingsDialogClosed();

  std::shared_ptr<VideoPlayerScreenState> state() const { return s_; }
  SeekPreview* preview() const { return preview_; }

 signals:
  // After every rebuild, once each object above has sent its own changes.
  void rebuilt();
  void dialogOpenChanged();
  void focusRequested();
  // The keys go back to the control of the bar or the panel that had them.
  void controlsFocusRequested();
  void urlDialogRequested(const QString& prefill);
  void settingsDialogRequested();

 public:
  struct Waiter;
  struct ViewSide;

 private:
  // Each object reads the screen state, then each sends its changes.
  void refreshConcerns();
  void applyHoles();

  std::shared_ptr<VideoPlayerScreenState> s_;
  std::unique_ptr<ViewSide> viewSide_;  // the dialogs, geometry and desktop the screen is given
  std::unique_ptr<DesktopSession> desktop_;
  std::unique_ptr<ScreenLists> lists_;
  std::unique_ptr<TimelineModel> timeline_;
  std::shared_ptr<Waiter> urlWaiter_;
  std::shared_ptr<Waiter> settingsWaiter_;
  QMap<QString, QRectF> menuAreas_;  // the open menus, by object name
  TransportModel* transport_;
  NowPlayingModel* nowPlaying_;
  ChromeModel* chrome_;
  OptionsModel* options_;
  VideoModel* video_;
  StreamModel* stream_;
  AdjustModel* adjust_ = nullptr;
  bool dialogOpen_ = false;
  SeekPreview* preview_ = nullptr;  // a child
  QRectF previewArea_;
  QRectF badgeArea_;
};

void registerScreenTypes();

}  // namespace app
