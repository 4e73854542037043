#include "desktop_session/desktop_session.h"

#include <time.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMetaType>
#include <QMetaObject>

#include "async/error_scope.h"
#include "desktop_session/mpris.h"
#include "desktop_session/session_log.h"

namespace app {

namespace {

constexpr const char* kLateError = "org.morvelo.Morvelo.Error.TooLate";

quint64 monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<quint64>(now.tv_sec) * 1000000000u + static_cast<quint64>(now.tv_nsec);
}

}  // namespace

DesktopSession::DesktopSession(std::unique_ptr<PlayerRemote> player) : player_(std::move(player)) {
  // Items are path bytes ("aay"), not text.
  qDBusRegisterMetaType<QByteArrayList>();
  bus_ = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
  if (!bus_->isConnected()) {
    reportSessionLine(
        "desktop session: no session bus; playing without the media-player interface, the screensaver "
        "inhibition and one window for every start");
    bus_.reset();
  } else {
    mpris_ = new MprisObject(*player_, *player_, this);
    mpris_->registerOn(*bus_);
    mprisName_ = kMprisService;
    // A second instance (--new-window) takes a name of its own.
    if (!bus_->registerService(mprisName_)) {
      mprisName_ = QStringLiteral("%1.instance%2").arg(kMprisService).arg(::getpid());
      bus_->registerService(mprisName_);
    }
    instance_ = new QObject(this);
    new InstanceAdaptor(instance_, *this);
    bus_->registerObject(kInstancePath, instance_);
    ownsInstanceName_ = bus_->registerService(kInstanceService);
  }
  inhibitor_ = std::make_unique<ScreenSaverInhibitor>(bus_.get());
}

DesktopSession::~DesktopSession() {
  inhibitor_.reset();
  if (bus_) {
    if (ownsInstanceName_) bus_->unregisterService(kInstanceService);
    if (!mprisName_.isEmpty()) bus_->unregisterService(mprisName_);
    bus_->unregisterObject(kInstancePath);
    if (mpris_) mpris_->unregisterFrom(*bus_);
  }
}

void DesktopSession::openItems(const QByteArrayList& items, quint64 deadline, const QDBusMessage& call) {
  // The deadline first, before anything that takes time.
  const quint64 now = monotonicNanoseconds();
  auto refuse = [&](const QString& name, const QString& text) {
    call.setDelayedReply(true);
    if (bus_) bus_->send(call.createErrorReply(name, text));
  };
  if (now > deadline) {
    const qint64 lateMs = static_cast<qint64>((now - deadline) / 1000000u);
    reportSessionLine("desktop session: a second start's " + std::to_string(items.size()) + " item(s) came " +
                      std::to_string(lateMs) + " ms after its deadline; that start plays them itself");
    refuse(
        kLateError,
        QStringLiteral("The call came %1 ms after its deadline; the caller has stopped waiting").arg(lateMs));
    return;
  }
  if (deadline - now > static_cast<quint64>(kLongestAnnouncedWaitMs) * 1000000u) {
    refuse(QDBusError::errorString(QDBusError::InvalidArgs),
           QStringLiteral("The deadline lies more than %1 s ahead: not on this machine's monotonic clock")
               .arg(kLongestAnnouncedWaitMs / 1000));
    return;
  }
  std::vector<std::string> list;
  for (const QByteArray& item : items) {
    if (item.contains('\0')) {
      refuse(QDBusError::errorString(QDBusError::InvalidArgs), QStringLiteral("An item holds a NUL byte"));
      return;
    }
    if (!item.isEmpty()) list.emplace_back(item.constData(), static_cast<size_t>(item.size()));
  }
  // Opened after this call returns, so that its answer goes out at once.
  QMetaObject::invokeMethod(
      this,
      [this, list = std::move(list)]() mutable {
        if (!list.empty()) player_->openItems(std::move(list));
        player_->raise();
      },
      Qt::QueuedConnection);
}

// Video plays: not paused, not stopped, and a picture shown (a video track chosen
// that is not an audio file's cover). Read from the tracks the screen knows, so a
// change of item is seen once the new item's tracks are, not before.
void DesktopSession::playerChanged() {
  const Transport transport = player_->transport();
  inhibitor_->setWanted(transport.playing && transport.picture);
  if (mpris_) mpris_->playerChanged();
}

}  // namespace app
