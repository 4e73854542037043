// SPDX-License-Identifier: GPL-3.0-or-later
// The screen state as QML sees it: properties that follow every rebuild, and
// the operations the view calls. Every text that can carry a name from outside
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

#include "chrome/shortened_text.h"
#include "screen/video_player_screen_state.h"

namespace app {

class DesktopSession;
class TimelineModel;

class VideoPlayerScreenModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int revision READ revision NOTIFY changed)
  Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY changed)
  Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY changed)
  Q_PROPERTY(bool showControls READ showControls NOTIFY changed)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  // A short message over the video that leaves by itself (a refused drop while media plays).
  Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY changed)
  Q_PROPERTY(QString notice READ notice NOTIFY changed)
  Q_PROPERTY(QString noticeAction READ noticeAction NOTIFY changed)  // a button's label, "" for none
  // The recent list: name, resume position text ("" when it starts over), watched.
  Q_PROPERTY(QVariantList recentRows READ recentRows NOTIFY changed)
  Q_PROPERTY(double duration READ duration NOTIFY changed)
  Q_PROPERTY(double position READ position NOTIFY changed)
  Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
  Q_PROPERTY(bool playing READ playing NOTIFY changed)
  Q_PROPERTY(bool isStopped READ isStopped NOTIFY changed)
  Q_PROPERTY(bool isSeeking READ isSeeking NOTIFY changed)
  Q_PROPERTY(double seekValue READ seekValue NOTIFY changed)
  Q_PROPERTY(double volume READ volume NOTIFY changed)
  Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
  Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY changed)
  Q_PROPERTY(int renderBackend READ renderBackend NOTIFY changed)
  Q_PROPERTY(bool showPlaylist READ showPlaylist NOTIFY changed)
  Q_PROPERTY(int playlistTabIndex READ playlistTabIndex NOTIFY changed)
  Q_PROPERTY(double videoAspect READ videoAspect NOTIFY changed)
  Q_PROPERTY(qint64 rgbaTextureId READ rgbaTextureId NOTIFY changed)
  Q_PROPERTY(qint64 gpuTextureId READ gpuTextureId NOTIFY changed)
  Q_PROPERTY(bool isDragging READ isDragging NOTIFY changed)
  Q_PROPERTY(bool showDebugInfo READ showDebugInfo NOTIFY changed)
  Q_PROPERTY(QVariantList debugInfo READ debugInfo NOTIFY changed)
  Q_PROPERTY(double videoLogicalWidth READ videoLogicalWidth NOTIFY changed)
  Q_PROPERTY(double videoLogicalHeight READ videoLogicalHeight NOTIFY changed)
  Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
  Q_PROPERTY(bool switchInProgress READ switchInProgress NOTIFY changed)
  // Rows of the queue: name, duration text ("" until known), playing, failed.
  Q_PROPERTY(QVariantList queueRows READ queueRows NOTIFY changed)
  Q_PROPERTY(bool gpuTextureAvailable READ gpuTextureAvailable NOTIFY changed)
  // Set by the view: one of its dialogs is shown and has not started to close.
  Q_PROPERTY(bool dialogOpen READ dialogOpen WRITE setDialogOpen NOTIFY dialogOpenChanged)
  // Tracks of the loaded media: {id, label, selected} each, as the core lists them.
  Q_PROPERTY(QVariantList audioTracks READ audioTracks NOTIFY changed)
  Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY changed)
  Q_PROPERTY(bool audioOnly READ audioOnly NOTIFY changed)
  Q_PROPERTY(double speed READ speed NOTIFY changed)
  // "1.5×" next to the time; "" at normal speed.
  Q_PROPERTY(QString speedText READ speedText NOTIFY changed)
  Q_PROPERTY(QVariantList speedSteps READ speedSteps CONSTANT)
  // 0 off, 1 this file, 2 the whole queue.
  Q_PROPERTY(int loopMode READ loopMode NOTIFY changed)
  Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
  // The seek bar's chapters, the time under the pointer and the A-B loop.
  Q_PROPERTY(QObject* timeline READ timeline CONSTANT)

 public:
  explicit VideoPlayerScreenModel(QObject* parent = nullptr);
  ~VideoPlayerScreenModel() override;

  void classBegin() override {}
  void componentComplete() override;

  int revision() const { return revision_; }
  bool isInitialized() const { return s_->isInitialized(); }
  bool isFullscreen() const { return s_->chrome().isFullscreen(); }
  bool showControls() const { return s_->chrome().showControls(); }
  bool hasError() const { return s_->errorMessage().has_value(); }
  QString errorMessage() const {
    const std::optional<std::string>& message = s_->errorMessage();
    return message ? shortenedText(*message) : QString();
  }
  bool hasNotice() const { return s_->chrome().notice().has_value(); }
  QString notice() const { return shortenedText(s_->chrome().notice().value_or("")); }
  QString noticeAction() const { return QString::fromStdString(s_->chrome().noticeAction()); }
  QVariantList recentRows() const;
  double duration() const { return s_->session().duration(); }
  double position() const { return s_->session().position(); }
  bool isPaused() const { return s_->session().isPaused(); }
  bool playing() const { return s_->isPlaying(); }
  bool isStopped() const { return s_->session().isStopped(); }
  bool isSeeking() const { return s_->session().isSeeking(); }
  double seekValue() const { return s_->session().seekValue(); }
  double volume() const { return s_->session().volume(); }
  bool isMuted() const { return s_->session().isMuted(); }
  bool hasMedia() const { return s_->session().hasMedia(); }
  int renderBackend() const { return static_cast<int>(s_->targets().backend()); }
  bool showPlaylist() const { return s_->panel().shown(); }
  int playlistTabIndex() const { return s_->panel().tabIndex(); }
  double videoAspect() const { return s_->session().videoAspect(); }
  qint64 rgbaTextureId() const { return s_->targets().rgbaTextureId(); }
  qint64 gpuTextureId() const { return s_->targets().gpuTextureId(); }
  bool isDragging() const { return s_->isDragging(); }
  bool showDebugInfo() const { return s_->chrome().showDebugInfo(); }
  QVariantList debugInfo() const;
  double videoLogicalWidth() const { return s_->targets().videoLogicalSize().width(); }
  double videoLogicalHeight() const { return s_->targets().videoLogicalSize().height(); }
  QString timeText() const;
  bool switchInProgress() const { return s_->targets().switchInProgress(); }
  bool gpuTextureAvailable() const { return s_->targets().gpuTextureAvailable(); }
  QVariantList audioTracks() const { return trackRows(TrackKind::audio); }
  QVariantList subtitleTracks() const { return trackRows(TrackKind::subtitle); }
  bool audioOnly() const { return s_->tracks().audioOnly(); }
  double speed() const { return s_->options().speed(); }
  QString speedText() const;
  QVariantList speedSteps() const;
  int loopMode() const { return static_cast<int>(s_->options().loop()); }
  QString displayName() const { return shortenedText(s_->session().displayName()); }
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
  Q_INVOKABLE void takeScreenshot();
  Q_INVOKABLE void quit();
  // A menu's rectangle in the scene while it is open (an empty one once it closed):
  // the native video host leaves the open menus uncovered.
  Q_INVOKABLE void setMenuArea(const QString& menu, const QRectF& area);
  QVariantList queueRows() const;
  // The file browser's way to play a video (path bytes).
  void openFromBrowser(const std::string& path) { s_->openFromBrowser(path); }
  // Items as a command line names them (another start's, the desktop's OpenUri).
  void openItems(std::vector<std::string> items) { s_->openItems(std::move(items)); }

  // Answers from the QML dialogs.
  Q_INVOKABLE void urlDialogClosed(bool accepted, const QString& text);
  Q_INVOKABLE void settingsDialogClosed();

  std::shared_ptr<VideoPlayerScreenState> state() const { return s_; }

 signals:
  void changed();
  void dialogOpenChanged();
  void focusRequested();
  void urlDialogRequested(const QString& prefill);
  void settingsDialogRequested();

 public:
  struct Waiter;
  struct ViewSide;

 private:
  QVariantList trackRows(TrackKind kind) const;

  std::shared_ptr<VideoPlayerScreenState> s_;
  std::unique_ptr<ViewSide> viewSide_;  // the dialogs, geometry and desktop the screen is given
  std::unique_ptr<DesktopSession> desktop_;
  std::unique_ptr<TimelineModel> timeline_;
  std::shared_ptr<Waiter> urlWaiter_;
  std::shared_ptr<Waiter> settingsWaiter_;
  QMap<QString, QRectF> menuAreas_;  // the open menus, by object name
  int revision_ = 0;
  bool dialogOpen_ = false;
};

void registerScreenTypes();

}  // namespace app
