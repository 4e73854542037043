#include "desktop_session/mpris.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>
#include <QFile>
#include <QMetaObject>
#include <QMetaProperty>
#include <QQuickWindow>
#include <QUrl>
#include <QWindow>
#include <cmath>
#include <filesystem>

#include "async/task.h"
#include "screen/video_player_screen_model.h"
#include "shell/app_context.h"

namespace app {

namespace {

// Where the adaptors live; callers use MprisObject::kPath, whose front checks and
// forwards every call here.
constexpr const char* kImplementationPath = "/org/morvelo/Morvelo/MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr qint64 kMicro = 1000000;

// The top-level window that holds the view.
QWindow* topLevel() {
  AppContext* c = appContext();
  QWindow* w = c ? static_cast<QWindow*>(c->window) : nullptr;
  while (w && w->parent()) w = w->parent();
  return w;
}

QStringList uriSchemes() { return {"file", "http", "https", "rtmp", "rtsp", "ftp", "mms"}; }

// A file's URI keeps its bytes (names need not be UTF-8); a relative name is
// taken in the player's own folder, as the core opened it.
QString urlOf(const MediaSource& source) {
  if (source.source.empty()) return {};
  if (source.isUrl) return QString::fromStdString(source.source);
  std::error_code error;
  std::filesystem::path path(source.source);
  if (path.is_relative()) path = std::filesystem::absolute(path, error);
  const QByteArray bytes = QByteArray::fromStdString(path.lexically_normal().string());
  return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

}  // namespace

MprisObject::MprisObject(VideoPlayerScreenModel& model, QObject* parent) : QObject(parent), model_(model) {
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
  connect(&model_, &VideoPlayerScreenModel::changed, this, &MprisObject::onModelChanged);
}

MprisObject::~MprisObject() { delete front_; }

bool MprisObject::registerOn(QDBusConnection& bus) {
  if (!bus.registerObject(kImplementationPath, this)) return false;
  if (!front_) front_ = new MprisFront(*this);
  if (bus.registerVirtualObject(kPath, front_, QDBusConnection::SingleNode)) return true;
  bus.unregisterObject(kImplementationPath);
  return false;
}

void MprisObject::unregisterFrom(QDBusConnection& bus) {
  bus.unregisterObject(kPath);
  bus.unregisterObject(kImplementationPath);
}

QString MprisObject::refusalOfSet(const QString& interface, const QString& name,
                                  const QVariant& value) const {
  for (QObject* child : children()) {
    auto* adaptor = qobject_cast<QDBusAbstractAdaptor*>(child);
    if (!adaptor) continue;
    const QMetaObject* meta = adaptor->metaObject();
    const char* adaptorInterface = meta->classInfo(meta->indexOfClassInfo("D-Bus Interface")).value();
    if (!interface.isEmpty() && interface != QLatin1String(adaptorInterface)) continue;
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    if (index < 0) continue;
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable()) return {};  // Qt's own answer says it is read-only
    if (value.metaType() != property.metaType())
      return QStringLiteral("%1 takes a value of type %2, not %3")
          .arg(name, QLatin1String(property.metaType().name()),
               QLatin1String(value.metaType().isValid() ? value.metaType().name() : "nothing"));
    if (name == QLatin1String("LoopStatus") &&
        !QStringList{"None", "Track", "Playlist"}.contains(value.toString()))
      return QStringLiteral("LoopStatus is None, Track or Playlist, not \"%1\"").arg(value.toString());
    return {};
  }
  return {};
}

bool MprisFront::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  if (message.interface() == QLatin1String(kPropertiesInterface) &&
      message.member() == QLatin1String("Set") && message.arguments().size() == 3) {
    const QVariant value = message.arguments().at(2).value<QDBusVariant>().variant();
    const QString refusal = object_.refusalOfSet(message.arguments().at(0).toString(),
                                                 message.arguments().at(1).toString(), value);
    if (!refusal.isEmpty()) {
      connection.send(message.createErrorReply(QDBusError::InvalidArgs, refusal));
      return true;
    }
  }
  // A call to a name of this connection is delivered in place, at once.
  QDBusMessage call = QDBusMessage::createMethodCall(connection.baseService(), kImplementationPath,
                                                     message.interface(), message.member());
  call.setArguments(message.arguments());
  const QDBusMessage reply = connection.call(call, QDBus::Block);
  if (message.isReplyRequired())
    connection.send(reply.type() == QDBusMessage::ErrorMessage
                        ? message.createErrorReply(reply.errorName(), reply.errorMessage())
                        : message.createReply(reply.arguments()));
  return true;
}

// ---------------------------------------------------------------- root

void MprisObject::raise() {
  if (QWindow* w = topLevel()) {
    w->raise();
    w->requestActivate();
  }
  // The screen's keys come with the window, unless a dialog or menu holds them.
  model_.state()->focus().requestFocus();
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

QStringList MprisRootAdaptor::supportedUriSchemes() const { return uriSchemes(); }

QStringList MprisRootAdaptor::supportedMimeTypes() const {
  return {"video/mp4",       "video/x-matroska",
          "video/webm",      "video/quicktime",
          "video/x-msvideo", "video/vnd.avi",
          "video/x-flv",     "video/mpeg",
          "video/x-ms-wmv",  "video/mp2t",
          "video/3gpp",      "video/ogg",
          "video/x-m4v",     "application/vnd.apple.mpegurl"};
}

// ---------------------------------------------------------------- player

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
  m["xesam:url"] = urlOf(s->session().current());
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
  const double r = model_.speed();
  return r > 0 && std::isfinite(r) ? r : 1.0;
}

void MprisObject::setRate(double rate) {
  if (!std::isfinite(rate) || rate < 0) return;
  if (rate == 0) {
    pause();
    return;
  }
  model_.setSpeed(std::clamp(rate, 0.25, 4.0));
}

QString MprisObject::loopStatus() const {
  switch (model_.loopMode()) {
    case 1:
      return QStringLiteral("Track");
    case 2:
      return QStringLiteral("Playlist");
    default:
      return QStringLiteral("None");
  }
}

void MprisObject::setLoopStatus(const QString& status) {
  const int mode = status == QLatin1String("Track") ? 1 : status == QLatin1String("Playlist") ? 2 : 0;
  if (mode == 0 && status != QLatin1String("None")) return;
  if (mode != model_.loopMode()) model_.setLoopMode(mode);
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
  // In seconds before adding: microseconds near the type's ends would overflow.
  double target = static_cast<double>(position()) / kMicro + static_cast<double>(offset) / kMicro;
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
  QString error;
  std::string item = itemOfUri(uri, &error);
  if (item.empty()) {
    if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, error);
    return;
  }
  model_.openItems({std::move(item)});
}

std::string MprisObject::itemOfUri(const QString& uri, QString* error) const {
  const QUrl url(uri, QUrl::TolerantMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || scheme.isEmpty()) {
    *error = QStringLiteral("not a URI: %1").arg(uri);
    return {};
  }
  if (!uriSchemes().contains(scheme)) {
    *error = QStringLiteral("the scheme %1: is not supported: %2").arg(scheme, uri);
    return {};
  }
  if (scheme != QLatin1String("file")) return uri.toStdString();
  // Only files of this machine: another host's file is not this path.
  const QString host = url.host();
  if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
    *error = QStringLiteral("a file on another host (%1) cannot be opened: %2").arg(host, uri);
    return {};
  }
  // The path's bytes as they were encoded, not as UTF-8 text.
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!path.startsWith('/') || path.contains('\0') || url.hasQuery() || url.hasFragment()) {
    *error = QStringLiteral("not a local file: %1").arg(uri);
    return {};
  }
  return path.toStdString();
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
                     {"Rate", rate()},
                     {"LoopStatus", loopStatus()},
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
  if (!changed.isEmpty()) emitChanged(kPlayerInterface, changed);

  QVariantMap root{{"Fullscreen", model_.isFullscreen()}};
  if (root != lastRoot_) {
    lastRoot_ = root;
    emitChanged(kRootInterface, root);
  }

  // A seek of the bar, of Seek or of SetPosition has ended; or a jump of the position
  // that playing does not explain (a key's step) is a seek.
  double at = s->session().position();
  qint64 now = QDateTime::currentMSecsSinceEpoch();
  double expected = lastPosition_ + (s->isPlaying() ? (now - lastPositionAt_) / 1000.0 : 0.0);
  const bool seeking = s->session().isSeeking();
  if (!trackChanged && s->session().hasMedia() && !seeking && (wasSeeking_ || std::abs(at - expected) > 1.5))
    emitSeeked(std::llround(at * kMicro));
  wasSeeking_ = seeking;
  lastPosition_ = at;
  lastPositionAt_ = now;
}

void MprisObject::emitChanged(const QString& interface, const QVariantMap& changed) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kPropertiesInterface, "PropertiesChanged");
  signal << interface << changed << QStringList();
  QDBusConnection::sessionBus().send(signal);
}

void MprisObject::emitSeeked(qlonglong position) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayerInterface, "Seeked");
  signal << position;
  QDBusConnection::sessionBus().send(signal);
}

}  // namespace app
