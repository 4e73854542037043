// The player's place in the desktop session, over the session bus: the media
// player interface (MPRIS), keeping the screen on while video plays, and taking
// the items of a second start ("Open with" while the player runs). Without a
// session bus it says so once and only holds off the X server's screensaver.
#pragma once

#include <QByteArrayList>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <memory>

#include "desktop_session/player_remote.h"
#include "desktop_session/screensaver_inhibitor.h"

class QDBusConnection;

namespace app {

class MprisObject;

class DesktopSession : public QObject {
  Q_OBJECT
 public:
  // The bus name a second start looks for, its object and interface.
  static constexpr const char* kInstanceService = "org.morvelo.Morvelo";
  static constexpr const char* kInstancePath = "/org/morvelo/Morvelo";
  static constexpr const char* kInstanceInterface = "org.morvelo.Morvelo";
  static constexpr const char* kMprisService = "org.mpris.MediaPlayer2.morvelo";

  explicit DesktopSession(std::unique_ptr<PlayerRemote> player);
  ~DesktopSession() override;

  // The player's state changed (after each of its rebuilds).
  void playerChanged();

  // The longest wait a second start's call may announce: a deadline further ahead
  // is not on this machine's monotonic clock.
  static constexpr qint64 kLongestAnnouncedWaitMs = 30000;

  // A second start's items, when `call` is read before `deadline` (CLOCK_MONOTONIC,
  // nanoseconds): the first plays, the rest join the queue and the window comes up,
  // after the answer has gone out. A call read later is refused: its caller has
  // stopped waiting and plays the items itself.
  void openItems(const QByteArrayList& items, quint64 deadline, const QDBusMessage& call);
  const QString& mprisName() const { return mprisName_; }

 private:
  std::unique_ptr<PlayerRemote> player_;
  std::unique_ptr<QDBusConnection> bus_;
  MprisObject* mpris_ = nullptr;
  QObject* instance_ = nullptr;
  QString mprisName_;
  bool ownsInstanceName_ = false;
  std::unique_ptr<ScreenSaverInhibitor> inhibitor_;
};

class InstanceAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.morvelo.Morvelo")
 public:
  InstanceAdaptor(QObject* object, DesktopSession& session)
      : QDBusAbstractAdaptor(object), session_(session) {}
 public slots:
  // Path bytes (absolute) or URLs, as a second start's command line names them, and
  // the end of the time its caller waits for the answer (CLOCK_MONOTONIC, ns).
  void Open(const QByteArrayList& items, qulonglong deadline, const QDBusMessage& call) {
    session_.openItems(items, deadline, call);
  }

 private:
  DesktopSession& session_;
};

}  // namespace app
