/*
 * Shows the player to desktop media controls over D-Bus and tells them when it changes. A call
 * arrives at the public path, where the front checks the value of a property Set and passes the
 * call on to a second path on the same connection. There Qt hands it to one of two adaptors, which
 * turn to MprisObject for what is not constant. That object reads state from the player's view and
 * acts through its commands. In the other direction, playerChanged() compares a new snapshot with
 * the last one and sends the differences as signals from the public path.
 */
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

#include "shell/app_context.h"
#include "tracks/playback_options.h"

namespace app {

namespace {

// Where the adaptors live; callers use MprisObject::kPath, whose front checks and
// forwards every call here.
constexpr const char* kImplementationPath = "/org/morvelo/Morvelo/MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
// MPRIS counts time in microseconds, the player in seconds as a double: 12.5 s goes out as
// 12500000.
constexpr qint64 kMicro = 1000000;

// The top-level window that holds the view.
QWindow* topLevel() {
  // Null while there is no context or no window, so the result must be tested before use.
  AppContext* c = appContext();
  QWindow* w = c ? static_cast<QWindow*>(c->window) : nullptr;
  while (w && w->parent()) w = w->parent();
  return w;
}

// Both the advertised list and the test in itemOfUri(), so the two cannot disagree. Entries must
// be lower case, because the scheme is lowered before it is looked up.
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

MprisObject::MprisObject(const PlayerView& view, PlayerCommands& commands, QObject* parent)
    : QObject(parent), view_(view), commands_(commands) {
  // As children of this object the adaptors are found by Qt when it is registered, are walked by
  // refusalOfSet(), and are deleted with it.
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
}

// The front has no QObject parent, so it is deleted by hand; it is still null if registerOn()
// never got that far.
MprisObject::~MprisObject() { delete front_; }

bool MprisObject::registerOn(QDBusConnection& bus) {
  // The implementation goes on the bus before the front, which forwards to it from its first call
  // on.
  if (!bus.registerObject(kImplementationPath, this)) return false;
  if (!front_) front_ = new MprisFront(*this);
  if (bus.registerVirtualObject(kPath, front_, QDBusConnection::SingleNode)) return true;
  // Takes the first registration back, so a failure leaves neither path behind and registerOn()
  // can be tried again.
  bus.unregisterObject(kImplementationPath);
  return false;
}

void MprisObject::unregisterFrom(QDBusConnection& bus) {
  // The public path goes first, so no call is forwarded to an implementation that has already
  // left. The front itself is kept for a later registerOn().
  bus.unregisterObject(kPath);
  bus.unregisterObject(kImplementationPath);
}

QString MprisObject::refusalOfSet(const QString& interface, const QString& name,
                                  const QVariant& value) const {
  // The expected types are read from the adaptors' Q_PROPERTY declarations, so a new writable
  // property gets its type check without a change here.
  for (QObject* child : children()) {
    auto* adaptor = qobject_cast<QDBusAbstractAdaptor*>(child);
    if (!adaptor) continue;
    const QMetaObject* meta = adaptor->metaObject();
    const char* adaptorInterface = meta->classInfo(meta->indexOfClassInfo("D-Bus Interface")).value();
    // D-Bus lets a caller leave the interface name empty; the property is then looked for in both
    // adaptors.
    if (!interface.isEmpty() && interface != QLatin1String(adaptorInterface)) continue;
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    if (index < 0) continue;
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable()) return {};  // Qt's own answer says it is read-only
    // The types must match exactly, with no conversion: a string sent to Volume is refused with
    // "Volume takes a value of type double, not QString".
    if (value.metaType() != property.metaType())
      return QStringLiteral("%1 takes a value of type %2, not %3")
          .arg(name, QLatin1String(property.metaType().name()),
               QLatin1String(value.metaType().isValid() ? value.metaType().name() : "nothing"));
    // The type alone does not settle this one: setLoopStatus() drops an unknown word silently, so
    // the caller's error has to come from here.
    if (name == QLatin1String("LoopStatus") &&
        !QStringList{"None", "Track", "Playlist"}.contains(value.toString()))
      return QStringLiteral("LoopStatus is None, Track or Playlist, not \"%1\"").arg(value.toString());
    return {};
  }
  // An unknown property or interface is not refused here; the call goes on and Qt answers it.
  return {};
}

bool MprisFront::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  if (message.interface() == QLatin1String(kPropertiesInterface) &&
      message.member() == QLatin1String("Set") && message.arguments().size() == 3) {
    // Set carries its value inside a D-Bus variant, which is unwrapped to see the real type. An
    // argument that is no variant gives an invalid value, named "nothing" in the refusal.
    const QVariant value = message.arguments().at(2).value<QDBusVariant>().variant();
    const QString refusal = object_.refusalOfSet(message.arguments().at(0).toString(),
                                                 message.arguments().at(1).toString(), value);
    if (!refusal.isEmpty()) {
      // Answering here and returning true ends the call, so the setter never runs.
      connection.send(message.createErrorReply(QDBusError::InvalidArgs, refusal));
      return true;
    }
  }
  // A call to a name of this connection is delivered in place, at once.
  QDBusMessage call = QDBusMessage::createMethodCall(connection.baseService(), kImplementationPath,
                                                     message.interface(), message.member());
  // The arguments go on as they came, with the value still wrapped, since Qt's own Set expects a
  // variant.
  call.setArguments(message.arguments());
  const QDBusMessage reply = connection.call(call, QDBus::Block);
  // The inner reply belongs to the forwarded call, so its contents are copied into a new reply to
  // the original message. An error that openUri() sends reaches the caller this way too.
  if (message.isReplyRequired())
    connection.send(reply.type() == QDBusMessage::ErrorMessage
                        ? message.createErrorReply(reply.errorName(), reply.errorMessage())
                        : message.createReply(reply.arguments()));
  return true;
}

// ---------------------------------------------------------------- root

void MprisObject::raise() { commands_.raise(); }

void MprisObject::quit() {
  // After this call's reply: closing the window ends the engine and this object.
  QMetaObject::invokeMethod(
      this,
      [] {
        // The window is looked up when the queued call runs, not when Quit arrived, so one that
        // has gone in the meantime is simply not closed.
        if (QWindow* w = topLevel()) w->close();
      },
      Qt::QueuedConnection);
}

bool MprisRootAdaptor::fullscreen() const { return o_->view().transport().fullscreen; }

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

QString MprisObject::playbackStatusOf(const NowPlaying& record, const Transport& transport) {
  // Stopped wins over the playing flag. Without media the status is Stopped, whatever the
  // transport says.
  if (!record.hasMedia || transport.stopped) return QStringLiteral("Stopped");
  return transport.playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QString MprisObject::playbackStatus() const {
  // The record is dereferenced without a test, here and in the other getters: a PlayerView must
  // return a record even when nothing plays.
  return playbackStatusOf(*view_.nowPlaying(), view_.transport());
}

QDBusObjectPath MprisObject::trackIdOf(const NowPlaying& record) {
  // NoTrack is the id MPRIS reserves for "no current track". Otherwise the record's number makes
  // the id, and setPosition() compares against it.
  if (record.empty()) return QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack");
  return QDBusObjectPath(QStringLiteral("/org/morvelo/Morvelo/track/%1").arg(record.track));
}

QDBusObjectPath MprisObject::trackId() const { return trackIdOf(*view_.nowPlaying()); }

// All of one record: its id, address and name, and its length once the core told it.
QVariantMap MprisObject::metadataOf(const NowPlaying& record) {
  QVariantMap m;
  m["mpris:trackid"] = QVariant::fromValue(trackIdOf(record));
  if (record.empty()) return m;
  // Left out while the length is unknown, rather than sent as 0. The type must be a 64-bit
  // integer, as MPRIS defines it.
  if (record.duration) m["mpris:length"] = qlonglong(std::llround(*record.duration * kMicro));
  m["xesam:title"] = QString::fromStdString(record.source.displayName);
  m["xesam:url"] = urlOf(record.source);
  return m;
}

QVariantMap MprisObject::metadata() const { return metadataOf(*view_.nowPlaying()); }

double MprisObject::volume() const {
  const Transport t = view_.transport();
  // Muting reads as volume 0 on the bus, though the transport still holds its own volume.
  return t.muted ? 0.0 : t.volume / 100.0;
}

void MprisObject::setVolume(double volume) {
  // NaN has to be stopped before the clamp, which would let it through. After that 0.5 becomes 50
  // percent and 1.7 becomes 100.
  if (!std::isfinite(volume)) return;
  commands_.setVolume(std::clamp(volume, 0.0, 1.0) * 100.0);
}

// The core's position in what plays now, or the screen's while the core holds
// no file of it yet.
qlonglong MprisObject::position() const {
  std::shared_ptr<const NowPlaying> now = view_.nowPlaying();
  const Transport t = view_.transport();
  // Stopped reports the start, even if the transport still holds an older position.
  if (!now->hasMedia || t.stopped) return 0;
  double at = view_.positionOf(*now).value_or(t.position);
  return std::llround(std::max(0.0, at) * kMicro);
}

double MprisObject::rate() const {
  const double r = view_.transport().speed;
  return r > 0 && std::isfinite(r) ? r : 1.0;
}

void MprisObject::setRate(double rate) {
  if (!std::isfinite(rate) || rate < 0) return;
  // Zero is handled before the clamp, which would otherwise turn a request to pause into a speed
  // of 0.25.
  if (rate == 0) {
    pause();
    return;
  }
  // The limits are the ones the adaptor reports as MinimumRate and MaximumRate; change them
  // together. A rate of 8 plays at 4.
  commands_.setSpeed(std::clamp(rate, 0.25, 4.0));
}

QString MprisObject::loopStatus() const {
  switch (view_.transport().loop) {
    case LoopMode::file:
      return QStringLiteral("Track");
    case LoopMode::queue:
      return QStringLiteral("Playlist");
    default:
      return QStringLiteral("None");
  }
}

void MprisObject::setLoopStatus(const QString& status) {
  LoopMode mode = LoopMode::off;
  if (status == QLatin1String("Track"))
    mode = LoopMode::file;
  else if (status == QLatin1String("Playlist"))
    mode = LoopMode::queue;
  else if (status != QLatin1String("None"))
    return;
  // Setting the mode already in force sends no command; setShuffle() does the same.
  if (mode != view_.transport().loop) commands_.setLoop(mode);
}

bool MprisObject::shuffle() const { return view_.transport().shuffle; }

void MprisObject::setShuffle(bool on) {
  if (on != view_.transport().shuffle) commands_.setShuffle(on);
}

bool MprisObject::canGoNext() const { return view_.canGoNext(); }
bool MprisObject::canGoPrevious() const { return view_.canGoPrevious(); }
bool MprisObject::canPlay() const { return view_.nowPlaying()->hasMedia; }
bool MprisObject::canSeek() const {
  std::shared_ptr<const NowPlaying> now = view_.nowPlaying();
  // An unknown or zero length counts as not seekable; seek() and setPosition() apply the same
  // test.
  return now->hasMedia && now->duration.value_or(0) > 0;
}

void MprisObject::play() {
  // The player offers only a toggle, so the status is checked first: without that, a second Play
  // would pause.
  if (playbackStatus() != QLatin1String("Playing")) commands_.playPause();
}
void MprisObject::pause() {
  if (playbackStatus() == QLatin1String("Playing")) commands_.playPause();
}
void MprisObject::playPause() {
  if (canPlay()) commands_.playPause();
}
void MprisObject::stop() { commands_.stop(); }
void MprisObject::next() { commands_.next(); }
void MprisObject::previous() { commands_.previous(); }

void MprisObject::seek(qlonglong offset) {
  std::shared_ptr<const NowPlaying> now = view_.nowPlaying();
  // Past this test the duration is known to hold a value, so it can be dereferenced below.
  if (!now->hasMedia || now->duration.value_or(0) <= 0) return;
  // In seconds before adding: microseconds near the type's ends would overflow.
  double target = static_cast<double>(position()) / kMicro + static_cast<double>(offset) / kMicro;
  // Past the end is the next track; before the start is the start.
  if (target >= *now->duration) {
    next();
    return;
  }
  // With 100 s played of 120 s, an offset of 30 s gives 130 and has gone to the next track above;
  // an offset of -200 s ends here as 0.
  commands_.seekTo(std::max(0.0, target));
}

void MprisObject::setPosition(const QDBusObjectPath& track, qlonglong position) {
  std::shared_ptr<const NowPlaying> now = view_.nowPlaying();
  // The track id guards against a late request: one meant for the previous item must not move the
  // current one.
  if (!now->hasMedia || now->duration.value_or(0) <= 0 || track != trackIdOf(*now)) return;
  double target = static_cast<double>(position) / kMicro;
  // Out of range is ignored, neither clamped nor turned into the next track as in seek(). The
  // exact end is still accepted.
  if (target < 0 || target > *now->duration) return;
  commands_.seekTo(target);
}

void MprisObject::openUri(const QString& uri) {
  QString error;
  std::string item = itemOfUri(uri, &error);
  if (item.empty()) {
    // An error reply is possible only while a D-Bus call is being handled; a direct call from C++
    // just does nothing.
    if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, error);
    return;
  }
  commands_.openItems({std::move(item)});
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
  // Network addresses are passed on as the caller wrote them, not as QUrl would spell them.
  if (scheme != QLatin1String("file")) return uri.toStdString();
  // Only files of this machine: another host's file is not this path.
  const QString host = url.host();
  if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
    *error = QStringLiteral("a file on another host (%1) cannot be opened: %2").arg(host, uri);
    return {};
  }
  // The path's bytes as they were encoded, not as UTF-8 text.
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  // A decoded NUL would cut the path short in C calls. A "?" or "#" in a file name must arrive as
  // %3F or %23, since unescaped it is parsed as a query or fragment and refused.
  if (!path.startsWith('/') || path.contains('\0') || url.hasQuery() || url.hasFragment()) {
    *error = QStringLiteral("not a local file: %1").arg(uri);
    return {};
  }
  return path.toStdString();
}

// ---------------------------------------------------------------- changes

void MprisObject::playerChanged() {
  std::shared_ptr<const NowPlaying> now = view_.nowPlaying();
  const Transport t = view_.transport();
  // Metadata is made again only when the record was replaced: not on every tick.
  const bool recordReplaced = now != lastRecord_;
  // Holding the old record keeps its address from being reused, so comparing pointers reliably
  // tells a replaced record from the same one.
  lastRecord_ = now;
  // Keys and values must agree with the adaptor's properties and getters. Position is left out:
  // MPRIS does not announce it in PropertiesChanged, and clients count it on until a Seeked.
  QVariantMap player{{"PlaybackStatus", playbackStatusOf(*now, t)},
                     {"Rate", t.speed > 0 && std::isfinite(t.speed) ? t.speed : 1.0},
                     {"LoopStatus", loopStatus()},
                     {"Shuffle", t.shuffle},
                     {"Volume", t.muted ? 0.0 : t.volume / 100.0},
                     {"CanGoNext", canGoNext()},
                     {"CanGoPrevious", canGoPrevious()},
                     {"CanPlay", now->hasMedia},
                     {"CanPause", now->hasMedia},
                     {"CanSeek", now->hasMedia && now->duration.value_or(0) > 0}};
  player.insert("Metadata", recordReplaced ? metadataOf(*now) : lastPlayer_.value("Metadata"));
  // A new item's position is no seek, nor its first steps'.
  const bool metadataChanged = lastPlayer_.value("Metadata") != player.value("Metadata");
  QVariantMap changed;
  // A key missing from the last snapshot gives an invalid value, so the first call sends the whole
  // set.
  for (auto it = player.begin(); it != player.end(); ++it)
    if (lastPlayer_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  // Replaced only after both comparisons above, which need the old snapshot.
  lastPlayer_ = player;
  if (!changed.isEmpty()) emitChanged(kPlayerInterface, changed);

  // Fullscreen is the one root property that can change; the others are constants.
  QVariantMap root{{"Fullscreen", t.fullscreen}};
  if (root != lastRoot_) {
    lastRoot_ = root;
    emitChanged(kRootInterface, root);
  }

  // A seek of the bar, of Seek or of SetPosition has ended; or a jump of the position
  // that playing does not explain (a key's step) is a seek.
  double at = t.position;
  qint64 now_ms = QDateTime::currentMSecsSinceEpoch();
  double expected = lastPosition_ + (t.playing ? (now_ms - lastPositionAt_) / 1000.0 : 0.0);
  // If playback stood at 10 s half a second ago, 10.5 is expected: 10.6 is within the tolerance,
  // 15 is a seek. While paused, 10 itself is expected. During a drag nothing is sent; the first
  // call after it sends one Seeked.
  if (!metadataChanged && now->hasMedia && !t.seeking && (wasSeeking_ || std::abs(at - expected) > 1.5))
    emitSeeked(std::llround(at * kMicro));
  // Stored on each call, signal or not, so the next comparison covers only the time since this
  // one.
  wasSeeking_ = t.seeking;
  lastPosition_ = at;
  lastPositionAt_ = now_ms;
}

void MprisObject::emitChanged(const QString& interface, const QVariantMap& changed) {
  // The signal names the public path, where clients listen, not the path the adaptors live on.
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kPropertiesInterface, "PropertiesChanged");
  // The last argument lists properties whose new value is not given; it stays empty because values
  // are always sent along.
  signal << interface << changed << QStringList();
  QDBusConnection::sessionBus().send(signal);
}

void MprisObject::emitSeeked(qlonglong position) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayerInterface, "Seeked");
  // Already in microseconds, scaled by the caller.
  signal << position;
  QDBusConnection::sessionBus().send(signal);
}

}  // namespace app
