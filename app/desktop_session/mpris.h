// The desktop's media-player interface on the session bus: the root interface
// (identity, Raise, Quit) and the Player interface (status, metadata, position,
// rate, loop, shuffle, volume, the queue's next and previous, seeking, OpenUri), with the
// Seeked signal and PropertiesChanged, over the player's view and commands.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "desktop_session/player_remote.h"

class QDBusConnection;

namespace app {

// The object behind both interfaces; it follows the player's changes.
class MprisObject : public QObject, protected QDBusContext {
  Q_OBJECT
 public:
  static constexpr const char* kPath = "/org/mpris/MediaPlayer2";

  MprisObject(const PlayerView& view, PlayerCommands& commands, QObject* parent = nullptr);
  ~MprisObject() override;

  // Puts both interfaces on `bus` at kPath; false when the path is taken.
  bool registerOn(QDBusConnection& bus);
  void unregisterFrom(QDBusConnection& bus);

  // Why a Properties.Set of `name` to `value` is refused (a wrong type, a loop
  // status the interface does not have); empty when it may go ahead.
  QString refusalOfSet(const QString& interface, const QString& name, const QVariant& value) const;

  const PlayerView& view() const { return view_; }
  // Sends PropertiesChanged for what differs from the last snapshot (Metadata only
  // when what plays was replaced), and Seeked when the position jumped or a seek ended.
  void playerChanged();

  // Root.
  void raise();
  void quit();

  // Player.
  QString playbackStatus() const;
  QVariantMap metadata() const;
  double volume() const;
  void setVolume(double volume);
  qlonglong position() const;  // microseconds
  double rate() const;
  // The player's speed, within its steps' range (0.25 to 4); 0 pauses, a negative
  // rate or NaN is ignored.
  void setRate(double rate);
  // "None", "Track" (this file again) or "Playlist" (the whole queue again).
  QString loopStatus() const;
  void setLoopStatus(const QString& status);
  bool shuffle() const;
  void setShuffle(bool on);
  bool canGoNext() const;
  bool canGoPrevious() const;
  bool canPlay() const;
  bool canSeek() const;
  void play();
  void pause();
  void playPause();
  void stop();
  void next();
  void previous();
  void seek(qlonglong offset);
  void setPosition(const QDBusObjectPath& track, qlonglong position);
  void openUri(const QString& uri);

  QDBusObjectPath trackId() const;

 private:
  static QDBusObjectPath trackIdOf(const NowPlaying& record);
  static QVariantMap metadataOf(const NowPlaying& record);
  static QString playbackStatusOf(const NowPlaying& record, const Transport& transport);
  void emitChanged(const QString& interface, const QVariantMap& changed);
  void emitSeeked(qlonglong position);
  // The local path of a file: URI (its bytes), or the address as it is; empty with
  // `error` set when it cannot be opened here.
  std::string itemOfUri(const QString& uri, QString* error) const;

  const PlayerView& view_;
  PlayerCommands& commands_;
  std::shared_ptr<const NowPlaying> lastRecord_;
  QVariantMap lastPlayer_;
  QVariantMap lastRoot_;
  double lastPosition_ = 0;
  qint64 lastPositionAt_ = 0;
  bool wasSeeking_ = false;
  QDBusVirtualObject* front_ = nullptr;
};

// What callers reach at kPath: every call goes on to the interfaces' object (on a
// path of its own on the same connection) once the arguments are checked, since
// Qt's own Properties.Set converts a value of the wrong type (a string to a volume)
// where the caller must get an error.
class MprisFront : public QDBusVirtualObject {
 public:
  explicit MprisFront(MprisObject& object) : object_(object) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  MprisObject& object_;
};

// Qt exports an adaptor through the object that is its parent, taking the bus interface name from
// Q_CLASSINFO and the member names from the properties and public slots. Their spelling and
// capitals are therefore part of the protocol.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ canQuit)
  Q_PROPERTY(bool CanRaise READ canRaise)
  Q_PROPERTY(bool CanSetFullscreen READ canSetFullscreen)
  Q_PROPERTY(bool Fullscreen READ fullscreen)
  Q_PROPERTY(bool HasTrackList READ hasTrackList)
  Q_PROPERTY(QString Identity READ identity)
  Q_PROPERTY(QString DesktopEntry READ desktopEntry)
  Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
 public:
  // Passing the object as the QObject parent attaches the adaptor to it and gives it ownership, so
  // adaptors belong on the heap and o_ stays valid for their whole life.
  explicit MprisRootAdaptor(MprisObject* object) : QDBusAbstractAdaptor(object), o_(object) {}
  bool canQuit() const { return true; }
  bool canRaise() const { return true; }
  // This agrees with the Fullscreen property, which has no WRITE accessor: clients can read the
  // state but not set it.
  bool canSetFullscreen() const { return false; }
  bool fullscreen() const;
  bool hasTrackList() const { return false; }
  QString identity() const { return QStringLiteral("Morvelo"); }
  QString desktopEntry() const { return QStringLiteral("org.morvelo.Morvelo"); }
  QStringList supportedUriSchemes() const;
  QStringList supportedMimeTypes() const;
 public slots:
  void Raise() { o_->raise(); }
  void Quit() { o_->quit(); }

 private:
  MprisObject* o_;
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
  Q_PROPERTY(double Rate READ rate WRITE setRate)
  Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
  Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
  Q_PROPERTY(QVariantMap Metadata READ metadata)
  Q_PROPERTY(double Volume READ volume WRITE setVolume)
  Q_PROPERTY(qlonglong Position READ position)
  Q_PROPERTY(double MinimumRate READ minimumRate)
  Q_PROPERTY(double MaximumRate READ maximumRate)
  Q_PROPERTY(bool CanGoNext READ canGoNext)
  Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
  Q_PROPERTY(bool CanPlay READ canPlay)
  Q_PROPERTY(bool CanPause READ canPlay)
  Q_PROPERTY(bool CanSeek READ canSeek)
  Q_PROPERTY(bool CanControl READ canControl)
 public:
  explicit MprisPlayerAdaptor(MprisObject* object) : QDBusAbstractAdaptor(object), o_(object) {}
  QString playbackStatus() const { return o_->playbackStatus(); }
  double rate() const { return o_->rate(); }
  void setRate(double rate) { o_->setRate(rate); }
  QString loopStatus() const { return o_->loopStatus(); }
  void setLoopStatus(const QString& status) { o_->setLoopStatus(status); }
  bool shuffle() const { return o_->shuffle(); }
  void setShuffle(bool on) { o_->setShuffle(on); }
  QVariantMap metadata() const { return o_->metadata(); }
  double volume() const { return o_->volume(); }
  void setVolume(double volume) { o_->setVolume(volume); }
  qlonglong position() const { return o_->position(); }
  double minimumRate() const { return 0.25; }
  double maximumRate() const { return 4.0; }
  bool canGoNext() const { return o_->canGoNext(); }
  bool canGoPrevious() const { return o_->canGoPrevious(); }
  bool canPlay() const { return o_->canPlay(); }
  bool canSeek() const { return o_->canSeek(); }
  bool canControl() const { return true; }
 public slots:
  void Play() { o_->play(); }
  void Pause() { o_->pause(); }
  void PlayPause() { o_->playPause(); }
  void Stop() { o_->stop(); }
  void Next() { o_->next(); }
  void Previous() { o_->previous(); }
  void Seek(qlonglong offset) { o_->seek(offset); }
  void SetPosition(const QDBusObjectPath& track, qlonglong position) { o_->setPosition(track, position); }
  void OpenUri(const QString& uri) { o_->openUri(uri); }
 signals:
  // Declared for introspection; MprisObject sends it from the interfaces' path.
  void Seeked(qlonglong Position);

 private:
  MprisObject* o_;
};

}  // namespace app
