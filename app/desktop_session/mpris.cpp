#include "desktop_session/mpris.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QFile>
#include <QMetaObject>
#include <QQuickWindow>
#include <QUrl>
#include <QWindow>
#include <cmath>

#include "async/task.h"
#include "screen/video_player_screen_model.h"
#include "shell/app_context.h"

namespace app {

namespace {

constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr qint64 kMicro = 1000000;

// The top-level window that holds the view.
QWindow* topLevel() {
  AppContext* c = appContext();
  QWindow* w = c ? static_cast<QWindow*>(c->window) : nullptr;
  while (w && w->parent()) w = w->parent();
  return w;
}

QString urlOf(const std::string& source) {
  if (source.empty()) return {};
  if (source.front() == '/')
    return QUrl::fromLocalFile(QString::fromLocal8Bit(source)).toString(QUrl::FullyEncoded);
  return QString::fromStdString(source);
}

}  // namespace

MprisObject::MprisObject(VideoPlayerScreenModel& model, QObject* parent) : QObject(parent), model_(model) {
  connect(&model_, &VideoPlayerScreenModel::changed, this, &MprisObject::onModelChanged);
}

// ---------------------------------------------------------------- root

void MprisObject::raise() {
  if (QWindow* w = topLevel()) {
    w->raise();
    w->requestActivate();
  }
}

void MprisObject::quit() {
  // After this call's reply: closing the window ends the engine and this object.
  QMetaObject::invokeMethod(
      this,
      [] {
        if (QWindow* w = topLevel()) w->close();
      },
      Qt::QueuedConnection);
}

bool MprisRootAdaptor::fullscreen() const { return o_->model().isFullscreen(); }

QStringList MprisRootAdaptor::supportedUriSchemes() const {
  return {"file", "http", "https", "rtmp", "rtsp", "ftp", "mms"};
}

QStringList MprisRootAdaptor::supportedMimeTypes() const {
  return {"video/mp4",
          "video/x-matroska",
          "video/webm",
          "video/quicktime",
          "video/x-msvideo",
          "video/vnd.avi",
          "video/x-flv",
          "video/mpeg",
          "video/x-ms-wmv",
          "video/mp2t",
          "video/3gpp",
          "video/ogg",
          "video/x-m4v",
          "application/vnd.apple.mpegurl"};
}

// ---------------------------------------------------------------- player

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisObject* object) : QDBusAbstractAdaptor(object), o_(object) {
  connect(object, &MprisObject::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisObject::playbackStatus() const {
  auto s = model_.state();
  if (!s->session().hasMedia() || s->session().isStopped()) return QStringLiteral("Stopped");
  return s->isPlaying() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QDBusObjectPath MprisObject::trackId() const {
  if (!model_.state()->session().hasMedia())
    return QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack");
  return QDBusObjectPath(QStringLiteral("/org/morvelo/Morvelo/track/%1").arg(track_));
}

QVariantMap MprisObject::metadata() const {
  auto s = model_.state();
  QVariantMap m;
  m["mpris:trackid"] = QVariant::fromValue(trackId());
  if (!s->session().hasMedia()) return m;
  if (s->session().duration() > 0)
    m["mpris:length"] = qlonglong(std::llround(s->session().duration() * kMicro));
  m["xesam:title"] = QString::fromStdString(s->session().displayName());
  m["xesam:url"] = urlOf(s->session().current().source);
  return m;
}

double MprisObject::volume() const {
  auto s = model_.state();
  return s->session().isMuted() ? 0.0 : s->session().volume() / 100.0;
}

void MprisObject::setVolume(double volume) {
  if (!std::isfinite(volume)) return;
  model_.volumeMoved(std::clamp(volume, 0.0, 1.0) * 100.0);
}

qlonglong MprisObject::position() const {
  auto s = model_.state();
  if (!s->session().hasMedia() || s->session().isStopped()) return 0;
  double at = s->mpv().getPosition().value_or(s->session().position());
  return std::llround(std::max(0.0, at) * kMicro);
}

double MprisObject::rate() const {
  double r = model_.state()->mpv().getSpeed().value_or(1.0);
  return r > 0 && std::isfinite(r) ? r : 1.0;
}

void MprisObject::setRate(double rate) {
  if (!std::isfinite(rate) || rate <= 0) return;
  model_.setSpeed(std::clamp(rate, 0.25, 4.0));
}

bool MprisObject::canGoNext() const { return model_.state()->queue().nextPlayable().has_value(); }
bool MprisObject::canGoPrevious() const { return model_.state()->queue().previousPlayable().has_value(); }
bool MprisObject::canPlay() const { return model_.state()->session().hasMedia(); }
bool MprisObject::canSeek() const {
  auto s = model_.state();
  return s->session().hasMedia() && s->session().duration() > 0;
}

void MprisObject::play() {
  if (playbackStatus() != QLatin1String("Playing")) model_.playPauseClicked();
}
void MprisObject::pause() {
  if (playbackStatus() == QLatin1String("Playing")) model_.playPauseClicked();
}
void MprisObject::playPause() {
  if (canPlay()) model_.playPauseClicked();
}
void MprisObject::stop() { model_.stopClicked(); }
void MprisObject::next() { model_.playNextInQueue(); }
void MprisObject::previous() { model_.playPreviousInQueue(); }

void MprisObject::seek(qlonglong offset) {
  if (!canSeek()) return;
  auto s = model_.state();
  double target = static_cast<double>(position() + offset) / kMicro;
  // Past the end is the next track; before the start is the start.
  if (target >= s->session().duration()) {
    next();
    return;
  }
  model_.seekDragStarted();
  model_.seekDragEnded(std::max(0.0, target));
}

void MprisObject::setPosition(const QDBusObjectPath& track, qlonglong position) {
  if (!canSeek() || track != trackId()) return;
  double target = static_cast<double>(position) / kMicro;
  if (target < 0 || target > model_.state()->session().duration()) return;
  model_.seekDragStarted();
  model_.seekDragEnded(target);
}

void MprisObject::openUri(const QString& uri) {
  QUrl url(uri);
  std::string item =
      url.isLocalFile() ? QFile::encodeName(url.toLocalFile()).toStdString() : uri.toStdString();
  if (!item.empty()) model_.openItems({item});
}

// ---------------------------------------------------------------- changes

void MprisObject::onModelChanged() {
  auto s = model_.state();
  QString source = QString::fromStdString(s->session().current().source);
  if (source != lastSource_) {
    lastSource_ = source;
    ++track_;
  }
  QVariantMap player{{"PlaybackStatus", playbackStatus()},
                     {"Metadata", metadata()},
                     {"Volume", volume()},
                     {"CanGoNext", canGoNext()},
                     {"CanGoPrevious", canGoPrevious()},
                     {"CanPlay", canPlay()},
                     {"CanPause", canPlay()},
                     {"CanSeek", canSeek()}};
  QVariantMap changed;
  for (auto it = player.begin(); it != player.end(); ++it)
    if (lastPlayer_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  bool trackChanged = lastPlayer_.value("Metadata") != player.value("Metadata");
  lastPlayer_ = player;
  if (!changed.isEmpty()) emitChanged("org.mpris.MediaPlayer2.Player", changed);

  QVariantMap root{{"Fullscreen", model_.isFullscreen()}};
  if (root != lastRoot_) {
    lastRoot_ = root;
    emitChanged("org.mpris.MediaPlayer2", root);
  }

  // A jump of the position that playing does not explain is a seek.
  double at = s->session().position();
  qint64 now = QDateTime::currentMSecsSinceEpoch();
  double expected = lastPosition_ + (s->isPlaying() ? (now - lastPositionAt_) / 1000.0 : 0.0);
  if (!trackChanged && s->session().hasMedia() && std::abs(at - expected) > 1.5 && !s->session().isSeeking())
    emit seeked(std::llround(at * kMicro));
  lastPosition_ = at;
  lastPositionAt_ = now;
}

void MprisObject::emitChanged(const QString& interface, const QVariantMap& changed) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
  signal << interface << changed << QStringList();
  QDBusConnection::sessionBus().send(signal);
}

}  // namespace app
