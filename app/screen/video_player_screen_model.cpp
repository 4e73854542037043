// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/video_player_screen_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <coroutine>

#include "async/error_scope.h"
#include "browser/address_check.h"
#include "browser/drop_paths.h"
#include "browser/file_browser_model.h"
#include "browser/file_dialog_model.h"
#include "browser/file_picker.h"
#include "desktop_session/desktop_session.h"
#include "history/settings_store.h"
#include "playback/slider_track_shape.h"
#include "screen/screen_remote.h"
#include "settings/language_switch.h"
#include "shell/app_context.h"
#include "shell/early_start.h"
#include "shell/scene_graph.h"
#include "timeline/timeline_link.h"
#include "timeline/timeline_model.h"

namespace app {

// A dialog's answer, awaited by the screen's code.
struct VideoPlayerScreenModel::Waiter {
  // The answer, empty when the dialog was cancelled or replaced by a newer one.
  std::optional<std::string> text;
  // Null before anything awaits and again after finish(), so a second finish() resumes nobody.
  std::shared_ptr<async::ResumeOnce> resume;

  // Not ready even if text is already set: an await suspends until finish() is called after it.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { resume = std::make_shared<async::ResumeOnce>(h); }

  void finish(std::optional<std::string> answer) {
    // The text is stored before the resume, because the coroutine may run on inside resume() and
    // reads it there.
    text = std::move(answer);
    // Moved out first, so a finish() reached from the resumed coroutine finds no handle and cannot
    // resume it twice.
    if (auto r = std::move(resume)) r->resume();
  }
};

namespace {

// Suspends until the waiter's finish() is called, then returns the text stored there. The shared
// pointer in the coroutine's frame keeps the waiter alive after the model has let go of its own,
// as urlDialogClosed() does before it finishes one.
template <typename W>
async::Task<std::optional<std::string>> waitForAnswer(std::shared_ptr<W> waiter) {
  struct Await {
    std::shared_ptr<W> w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { w->await_suspend(h); }
    void await_resume() const noexcept {}
  };
  // A named awaiter: GCC 12 destroys a braced temporary awaiter twice, which
  // released the waiter once too often (use after free when the dialog closed).
  Await await{waiter};
  co_await await;
  co_return waiter->text;
}

// The folder the file dialog opens in: the last one a file was chosen in (this
// run's, else the remembered one) while it exists; before any, the Videos
// folder where it exists, else home.
QString dialogStartFolder() {
  // Checked each time a dialog opens, so a folder deleted or unmounted since falls through to the
  // next choice.
  auto isDir = [](const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); };
  QString last = FilePicker::instance()->lastFolder();
  if (isDir(last)) return last;
  AppContext* c = appContext();
  if (c && c->settings) {
    if (std::optional<std::string> remembered = c->settings->lastFolder()) {
      // The settings keep the path as file name bytes; decodeName turns them into Qt's text in the
      // platform's file name encoding.
      QString folder = QFile::decodeName(remembered->c_str());
      if (isDir(folder)) return folder;
    }
  }
  QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  // writableLocation() may name a folder that was never created, hence the test before it is used.
  return isDir(movies) ? movies : QDir::homePath();
}

// Stores the folder of a chosen file for later runs: "/media/films/a.mkv" leaves "/media/films".
// Does nothing without a context or settings.
void rememberDialogFolder(const std::string& chosenFile) {
  AppContext* c = appContext();
  if (!c || !c->settings) return;
  std::string folder =
      QFile::encodeName(QFileInfo(QFile::decodeName(chosenFile.c_str())).absolutePath()).toStdString();
  // An unchanged folder costs no write. When nothing is remembered yet, the empty optional differs
  // from any string, so the first choice is stored.
  if (c->settings->lastFolder() == folder) return;
  c->settings->setLastFolder(folder);
  c->settings->sync();
}

// Opens the file dialog and passes on what it returns. With several files chosen, the first one
// decides the remembered folder; an empty result leaves that folder as it was.
async::Task<std::vector<std::string>> pickFilesFlow(FilePicker::Filter filter) {
  std::vector<std::string> paths = co_await FilePicker::instance()->pickFiles(filter, dialogStartFolder());
  if (!paths.empty()) rememberDialogFolder(paths.front());
  co_return paths;
}

// Videos, and beside them the playlist files whose entries join the queue.
FilePicker::Filter videoFilter() {
  return {
      QCoreApplication::translate("FilePicker", "视频 (*.avi,*.flv,*.mkv,*.mov,*.mp4,*.mpeg,*.webm,*.wmv,*.m3u,*.m3u8,*.pls)"),
      {"*.avi", "*.flv", "*.mkv", "*.mov", "*.mp4", "*.mpeg", "*.webm", "*.wmv", "*.m3u", "*.m3u8", "*.pls"}};
}

FilePicker::Filter playlistFilter() {
  return {QCoreApplication::translate("Queue", "播放列表 (*.m3u8)"), {"*.m3u8", "*.m3u"}};
}

// A playlist is saved in the file dialog's last folder as well, so that it
// lands beside the videos it names.
async::Task<std::vector<std::string>> pickSaveFileFlow(std::string name) {
  std::vector<std::string> paths = co_await FilePicker::instance()->pickSaveFile(
      playlistFilter(), dialogStartFolder(), QString::fromStdString(name));
  // Remembered once a target is chosen, whether or not the later writing of the playlist succeeds.
  if (!paths.empty()) rememberDialogFolder(paths.front());
  co_return paths;
}

FilePicker::Filter subtitleFilter() {
  return {QCoreApplication::translate("FilePicker", "字幕 (*.srt,*.ass,*.ssa,*.vtt,*.sub,*.sup)"),
          {"*.srt", "*.ass", "*.ssa", "*.vtt", "*.sub", "*.sup"}};
}

// The user's pictures folder where it exists, else the home folder.
std::string picturesFolderOrHome() {
  QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (pictures.isEmpty() || !QFileInfo(pictures).isDir()) pictures = QDir::homePath();
  return QFile::encodeName(pictures).toStdString();
}

// The window the view sits in: the top-level the host made around it. Closed
// after the current event: a key handler asks for it, and closing destroys the
// view whose handler still runs.
void closeTopLevelWindow() {
  AppContext* c = appContext();
  if (!c || !c->window) return;
  QWindow* top = c->window;
  while (top->parent()) top = top->parent();
  // Queued on the window itself, so Qt drops the call if the window is destroyed before the event
  // loop gets to it.
  QMetaObject::invokeMethod(top, &QWindow::close, Qt::QueuedConnection);
}

// Turns the wait for an answer into a plain wait: closing the settings carries no text, so the
// result is dropped.
async::Task<void> waitForClose(std::shared_ptr<VideoPlayerScreenModel::Waiter> waiter) {
  co_await waitForAnswer(waiter);
}
}  // namespace

// What the screen is given by the view: its dialogs (asked for through the
// model's signals, answered by its invokables), its window's geometry and the
// desktop around it.
struct VideoPlayerScreenModel::ViewSide final : ScreenDialogs, ViewGeometry, ScreenDesktop {
  // Keeps a reference to the model that owns it, and works on the model's waiters directly.
  explicit ViewSide(VideoPlayerScreenModel& model) : m(model) {}

  async::Task<std::optional<std::string>> askUrl(std::string prefill) override {
    // A question still open ends with nothing first. Once urlWaiter_ is replaced,
    // urlDialogClosed() can no longer reach the old waiter, and its flow would hang.
    if (m.urlWaiter_) m.urlWaiter_->finish(std::nullopt);
    m.urlWaiter_ = std::make_shared<Waiter>();
    auto task = waitForAnswer(m.urlWaiter_);
    // The view shows the dialog on this signal and answers through urlDialogClosed(), which
    // finishes the waiter stored above.
    emit m.urlDialogRequested(QString::fromStdString(prefill));
    return task;
  }
  async::Task<std::vector<std::string>> pickVideoFiles() override { return pickFilesFlow(videoFilter()); }
  async::Task<std::vector<std::string>> pickSubtitleFile() override {
    return pickFilesFlow(subtitleFilter());
  }
  async::Task<std::vector<std::string>> pickSaveFile(std::string name) override {
    return pickSaveFileFlow(std::move(name));
  }
  async::Task<void> showSettings() override {
    // As in askUrl(): an earlier wait is ended before its waiter is replaced, since
    // settingsDialogClosed() finishes just the current one.
    if (m.settingsWaiter_) m.settingsWaiter_->finish(std::nullopt);
    m.settingsWaiter_ = std::make_shared<Waiter>();
    auto task = waitForClose(m.settingsWaiter_);
    emit m.settingsDialogRequested();
    return task;
  }

  double devicePixelRatio() const override {
    AppContext* c = appContext();
    // Without a window, a ratio of 1.0 leaves sizes unscaled.
    return c && c->window ? c->window->devicePixelRatio() : 1.0;
  }
  double viewWidth() const override {
    AppContext* c = appContext();
    // QWindow gives its width in device-independent pixels; devicePixelRatio() converts it to
    // physical ones. Without a window the width is 0.
    return c && c->window ? static_cast<double>(c->window->width()) : 0.0;
  }

  void closeWindow() override { closeTopLevelWindow(); }
  std::string picturesFolder() const override { return picturesFolderOrHome(); }

  VideoPlayerScreenModel& m;
};

// The concern objects are children of the model and are deleted by QObject's destructor, after the
// destructor body and the smart pointer members are done. Those that need the screen state are
// made in the body, once s_ exists.
VideoPlayerScreenModel::VideoPlayerScreenModel(QObject* parent)
    : QObject(parent),
      viewSide_(std::make_unique<ViewSide>(*this)),
      lists_(std::make_unique<ScreenLists>()),
      transport_(new TransportModel(this)),
      nowPlaying_(new NowPlayingModel(this)),
      chrome_(new ChromeModel(this)),
      options_(new OptionsModel(this)),
      video_(new VideoModel(this)),
      stream_(new StreamModel(this)) {
  ScreenEnvironment env;
  // One object serves all three interfaces. The environment carries bare pointers to it, while
  // viewSide_ keeps the ownership.
  env.dialogs = viewSide_.get();
  env.view = viewSide_.get();
  env.desktop = viewSide_.get();
  // Without an application context, the command line items, history and settings stay at the
  // environment's defaults.
  if (AppContext* c = appContext()) {
    env.commandLineItems = c->commandLineItems;
    env.history = c->history;
    env.settings = c->settings;
  }
  // The last argument is a factory: the state calls it to get a player core. A core made early in
  // the start is taken over if there is one, else a new one is made.
  s_ = std::make_shared<VideoPlayerScreenState>(std::move(env), std::make_unique<WindowService>(),
                                                std::make_unique<RgbaRenderer>(), [] {
                                                  // The core the start made first, if any.
                                                  std::unique_ptr<MpvService> service = takeEarlyPlayer();
                                                  if (!service) service = std::make_unique<MpvService>();
                                                  // Set on whichever core was obtained, so an early
                                                  // one and a new one are configured alike.
                                                  service->softwareWindowedOutput = sceneGraphIsSoftware();
                                                  service->openGlOnCpu = openGlRendersOnCpu;
                                                  return service;
                                                });
  // With the software scene graph the state is told that GPU textures are not to be had.
  s_->setGpuTextureAvailable(!sceneGraphIsSoftware());
  // Takes s_, so it cannot be made in the initialiser list with the other concern objects.
  adjust_ = new AdjustModel(s_, this);
  // The state's focus owner decides when the keys move. These callbacks pass its decision to QML
  // as signals, which move the actual focus.
  s_->focus().setScreen([this] { emit focusRequested(); });
  s_->focus().setControls([this] { emit controlsFocusRequested(); });
  timeline_ = std::make_unique<TimelineModel>(s_);
  // timeline_ owns the object, so the QML engine is told not to delete it when it collects
  // garbage.
  QQmlEngine::setObjectOwnership(timeline_.get(), QQmlEngine::CppOwnership);
  preview_ = new SeekPreview(appContext() ? appContext()->settings : nullptr, this);
  // A first reading before any rebuild, so that QML's initial bindings find the state's values and
  // not the objects' defaults.
  refreshConcerns();
  // Runs after each rebuild. The order matters: concerns, lists, preview and timeline are brought
  // up to date before rebuilt() is emitted, so a handler of that signal reads current values from
  // all of them. The desktop session is told last.
  s_->setOnRebuild([this] {
    refreshConcerns();
    lists_->follow(*s_);
    followScreen(*preview_, *s_);
    timeline_->refresh();
    emit rebuilt();
    // Null when there is no desktop session, and again from the start of the destructor.
    if (desktop_) desktop_->playerChanged();
  });
  // The remote shares ownership of the state and calls it directly, without going through this
  // model.
  if (AppContext* c = appContext(); c && c->desktopSession)
    desktop_ = std::make_unique<DesktopSession>(std::make_unique<ScreenRemote>(s_));
}

VideoPlayerScreenModel::~VideoPlayerScreenModel() {
  // Goes first, while the state its remote commands is still running. A rebuild during dispose()
  // then finds desktop_ null and tells no one.
  desktop_.reset();
  // Has to come before the waiters are finished: their flows resume at once or later and must meet
  // a state already disposed.
  s_->dispose();
  // Dialogs still waiting end with nothing; their flows see the screen gone.
  if (urlWaiter_) urlWaiter_->finish(std::nullopt);
  if (settingsWaiter_) settingsWaiter_->finish(std::nullopt);
}

// Initialisation waits until QML has set the object's properties and finished its component, so
// the view can already receive the signals it may cause.
void VideoPlayerScreenModel::componentComplete() { s_->initState(); }

// Works in two passes. If each object notified right after its own read, a binding woken by the
// transport's signal that also uses the options would mix new values with old ones.
void VideoPlayerScreenModel::refreshConcerns() {
  const VideoPlayerScreenState& s = *s_;
  transport_->read(s);
  nowPlaying_->read(s);
  chrome_->read(s);
  options_->read(s);
  video_->read(s);
  stream_->read(s);
  if (adjust_) adjust_->read(s);
  transport_->notify();
  nowPlaying_->notify();
  chrome_->notify();
  options_->notify();
  video_->notify();
  stream_->notify();
  if (adjust_) adjust_->notify();
}

QObject* VideoPlayerScreenModel::timeline() const { return timeline_.get(); }

// The layout is computed before the video object follows it, since followLayout() is given the
// state and not the result. QML reads the map by key, so a key renamed here must be renamed in the
// view too.
QVariantMap VideoPlayerScreenModel::layout(double width, double height) {
  VideoLayout l = s_->computeLayout(width, height);
  video_->followLayout(*s_);
  return {{"areaWidth", l.areaWidth}, {"areaHeight", l.areaHeight},
          {"boxWidth", l.boxWidth},   {"boxHeight", l.boxHeight},
          {"left", l.left},           {"top", l.top}};
}

QVariantMap VideoPlayerScreenModel::barClasses(double width) const {
  ControlBarClasses c = s_->controlBarClasses(width);
  return {{"narrow", c.narrow},
          {"compact", c.compact},
          {"volumeWidth", c.volumeWidth},
          {"showPlaylistButton", c.showPlaylistButton}};
}

QString VideoPlayerScreenModel::fmtTime(double seconds) const {
  return QString::fromStdString(VideoPlayerScreenState::_fmtTime(seconds));
}

// QML cannot await a coroutine, so operations that return a task are detached here and report
// their outcome through the state's next rebuild or a notice.
void VideoPlayerScreenModel::togglePlayPause() { async::detach(s_->_togglePlayPause()); }
void VideoPlayerScreenModel::seekStep(double seconds) { async::detach(s_->_seekStep(seconds)); }
void VideoPlayerScreenModel::toggleFullscreen() { async::detach(s_->_toggleFullscreen()); }
void VideoPlayerScreenModel::escapePressed() { s_->onEscape(); }
void VideoPlayerScreenModel::mouseMoved() { s_->_onMouseMove(); }
bool VideoPlayerScreenModel::enterControls() {
  // The focus owner decides first. If it refuses, the bar is not revealed and QML learns from
  // false that the keys did not move.
  if (!s_->focus().enterControls()) return false;
  s_->chrome().revealControls();
  return true;
}
void VideoPlayerScreenModel::playPauseClicked() { async::detach(s_->playPauseButton()); }
void VideoPlayerScreenModel::stopClicked() { async::detach(s_->stopButton()); }
// A drag is a start, any number of moves and an end. The end is the step that returns a task.
void VideoPlayerScreenModel::seekDragStarted() { s_->seekDragStart(); }
void VideoPlayerScreenModel::seekDragMoved(double value) { s_->seekDragUpdate(value); }
void VideoPlayerScreenModel::seekDragEnded(double value) { async::detach(s_->seekDragEnd(value)); }
void VideoPlayerScreenModel::seekWheel(double angleDelta) { s_->session().seekWheel(angleDelta); }
void VideoPlayerScreenModel::frameStep(bool forward) { async::detach(s_->session().frameStep(forward)); }
void VideoPlayerScreenModel::volumeMoved(double value) { async::detach(s_->volumeChanged(value)); }
void VideoPlayerScreenModel::volumeStep(double delta) { async::detach(s_->volumeStep(delta)); }
void VideoPlayerScreenModel::toggleMute() { async::detach(s_->toggleMute()); }
void VideoPlayerScreenModel::openFile() { async::detach(s_->_openVideoFile()); }
void VideoPlayerScreenModel::openUrl() { async::detach(s_->_openNetworkUrl()); }
void VideoPlayerScreenModel::togglePlaylist() { async::detach(s_->_togglePlaylist()); }
void VideoPlayerScreenModel::selectPlaylistTab(int index) { s_->selectPlaylistTab(index); }
void VideoPlayerScreenModel::openSettings() { async::detach(s_->_openSettings()); }
void VideoPlayerScreenModel::selectBackend(int backend) {
  // QML can pass any integer, so the range is checked before the cast: 0, 1 and 2 go through,
  // while -1 or 3 is ignored.
  if (backend < 0 || backend > 2) return;
  async::detach(s_->selectBackend(static_cast<RenderBackend>(backend)));
}
void VideoPlayerScreenModel::toggleDebugInfo() { s_->_toggleDebugInfo(); }
void VideoPlayerScreenModel::noticeActionClicked() { s_->chrome().triggerNoticeAction(); }
void VideoPlayerScreenModel::playRecent(int index) {
  // Qt Quick lists use -1 for "no current row". Cast to size_t it would become a huge index, so
  // negative values stop here.
  if (index >= 0) s_->playRecent(static_cast<size_t>(index));
}
void VideoPlayerScreenModel::removeRecent(int index) {
  if (index >= 0) s_->remembering().removeRecent(static_cast<size_t>(index));
}
void VideoPlayerScreenModel::clearRecent() { s_->remembering().clearRecent(); }

void VideoPlayerScreenModel::dragEntered() { s_->onDragEntered(); }
void VideoPlayerScreenModel::dragExited() { s_->onDragExited(); }

void VideoPlayerScreenModel::dropped(const QList<QUrl>& urls) {
  std::vector<std::string> paths;
  // One path for each URL, in the order they were dropped; nothing is filtered out at this point.
  for (const QUrl& url : urls) paths.push_back(pathOfDroppedUrl(url));
  s_->onDrop(std::move(paths));
}

void VideoPlayerScreenModel::playNextInQueue() { async::detach(s_->playNextInQueue()); }
void VideoPlayerScreenModel::playPreviousInQueue() { async::detach(s_->playPreviousInQueue()); }
void VideoPlayerScreenModel::playQueueRow(int index) {
  // A negative row is ignored, as in playRecent().
  if (index >= 0) async::detach(s_->playQueueRow(static_cast<size_t>(index)));
}
void VideoPlayerScreenModel::removeQueueRow(int index) {
  if (index >= 0) s_->removeQueueRow(static_cast<size_t>(index));
}
void VideoPlayerScreenModel::clearQueue() { s_->clearQueue(); }
void VideoPlayerScreenModel::toggleShuffle() { s_->toggleShuffle(); }
void VideoPlayerScreenModel::saveQueue() { async::detach(s_->saveQueue()); }

void VideoPlayerScreenModel::selectAudioTrack(qint64 id) {
  // Audio has no "off" here: an id of 0 or less does nothing, unlike the subtitle case below.
  if (id > 0) async::detach(s_->selectTrack(TrackKind::audio, id));
}
void VideoPlayerScreenModel::selectSubtitleTrack(qint64 id) {
  std::optional<int64_t> chosen;
  // Id 3 selects track 3. With 0 or a negative id, chosen stays empty, which turns subtitles off.
  if (id > 0) chosen = id;
  async::detach(s_->selectTrack(TrackKind::subtitle, chosen));
}
void VideoPlayerScreenModel::cycleAudioTrack() { async::detach(s_->cycleTrack(TrackKind::audio)); }
void VideoPlayerScreenModel::cycleSubtitleTrack() { async::detach(s_->cycleTrack(TrackKind::subtitle)); }
void VideoPlayerScreenModel::loadSubtitleFile() { async::detach(s_->pickSubtitleFile()); }
void VideoPlayerScreenModel::refreshTracks() { s_->tracks().refresh(); }
void VideoPlayerScreenModel::stepSpeed(int direction) { async::detach(s_->stepSpeed(direction)); }
void VideoPlayerScreenModel::setSpeed(double speed) { async::detach(s_->setSpeed(speed)); }
void VideoPlayerScreenModel::resetSpeed() { async::detach(s_->resetSpeed()); }
void VideoPlayerScreenModel::setLoopMode(int mode) {
  // Modes 0 to 2 are cast to LoopMode; other numbers are ignored.
  if (mode >= 0 && mode <= 2) async::detach(s_->setLoop(static_cast<LoopMode>(mode)));
}
void VideoPlayerScreenModel::cycleLoop() { async::detach(s_->cycleLoop()); }
void VideoPlayerScreenModel::toggleNormalize() { s_->toggleNormalize(); }
void VideoPlayerScreenModel::takeScreenshot() { async::detach(s_->takeScreenshot()); }
void VideoPlayerScreenModel::quit() { s_->quit(); }
// Areas are kept by menu name because several can be open together, such as a menu and its
// submenu. With two entries, closing one leaves the other's hole in place and the focus owner
// still told that a menu is open; the second closing ends both.
void VideoPlayerScreenModel::setMenuArea(const QString& menu, const QRectF& area) {
  // A rectangle without width or height counts as closed. Removing a name that is not in the map
  // is harmless.
  if (area.isEmpty())
    menuAreas_.remove(menu);
  else
    menuAreas_.insert(menu, area);
  applyHoles();
  s_->focus().setMenuOpen(!menuAreas_.isEmpty());
}
void VideoPlayerScreenModel::setPreviewArea(const QRectF& area) {
  // An unchanged rectangle is dropped here, so the holes are not sent again for nothing.
  if (area == previewArea_) return;
  previewArea_ = area;
  applyHoles();
}
void VideoPlayerScreenModel::setBadgeArea(const QRectF& area) {
  if (area == badgeArea_) return;
  // Kept apart from menuAreas_, so that a badge on screen does not count as an open menu in
  // setMenuArea().
  badgeArea_ = area;
  applyHoles();
}
QString VideoPlayerScreenModel::addressProblem(const QString& text) const {
  // The app:: prefix is needed: without it the name would find this member function instead of the
  // free function.
  return QString::fromStdString(app::addressProblem(text.toStdString()));
}
// The open menus, the seek preview and the buffering badge, cut out of the native video host.
void VideoPlayerScreenModel::applyHoles() {
  // The whole list is built anew from the current areas on each change. With nothing showing it is
  // empty, which takes the earlier holes away.
  std::vector<QRectF> areas(menuAreas_.cbegin(), menuAreas_.cend());
  if (!previewArea_.isEmpty()) areas.push_back(previewArea_);
  if (!badgeArea_.isEmpty()) areas.push_back(badgeArea_);
  s_->targets().setMenuAreas(areas);
}
void VideoPlayerScreenModel::setDialogOpen(bool open) {
  // Setting the same value again sends no signal and does not disturb the focus.
  if (open == dialogOpen_) return;
  dialogOpen_ = open;
  // The focus owner is told before the signal, so a handler of dialogOpenChanged() that asks for
  // focus meets the new dialog state.
  s_->focus().setDialogShown(open);
  emit dialogOpenChanged();
}

void VideoPlayerScreenModel::urlDialogClosed(bool accepted, const QString& text) {
  // The waiter is moved out before it is finished, because the resumed flow may ask for an address
  // again and store a new waiter, which must not be lost. A close that nobody waits for does
  // nothing.
  if (auto w = std::move(urlWaiter_))
    w->finish(accepted ? std::optional<std::string>(text.toStdString()) : std::nullopt);
}

void VideoPlayerScreenModel::settingsDialogClosed() {
  // Moved out first for the same reason as in urlDialogClosed(): the resumed flow may open the
  // settings again.
  if (auto w = std::move(settingsWaiter_)) w->finish(std::nullopt);
}

// Has to run before the engine loads QML that imports these types.
void registerScreenTypes() {
  qmlRegisterType<VideoPlayerScreenModel>("Morvelo", 1, 0, "VideoPlayerScreenModel");
  // The text QML reports when a view tries to create one of the types below itself. They are
  // registered so that the model's properties have known types, but their instances come from the
  // model's constructor.
  const QString made = QStringLiteral("made by VideoPlayerScreenModel");
  qmlRegisterUncreatableType<TransportModel>("Morvelo", 1, 0, "TransportModel", made);
  qmlRegisterUncreatableType<NowPlayingModel>("Morvelo", 1, 0, "NowPlayingModel", made);
  qmlRegisterUncreatableType<ChromeModel>("Morvelo", 1, 0, "ChromeModel", made);
  qmlRegisterUncreatableType<OptionsModel>("Morvelo", 1, 0, "OptionsModel", made);
  qmlRegisterUncreatableType<VideoModel>("Morvelo", 1, 0, "VideoModel", made);
  qmlRegisterUncreatableType<StreamModel>("Morvelo", 1, 0, "StreamModel", made);
  qmlRegisterUncreatableType<AdjustModel>("Morvelo", 1, 0, "AdjustModel", made);
  qmlRegisterType<SliderTrack>("Morvelo", 1, 0, "SliderTrack");
  qmlRegisterType<FileBrowserModel>("Morvelo", 1, 0, "FileBrowserModel");
  qmlRegisterType<FileDialogModel>("Morvelo", 1, 0, "FileDialogModel");
  registerTimelineTypes();
  registerLanguageTypes();
}

}  // namespace app
