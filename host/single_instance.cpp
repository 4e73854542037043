/*
 * Asks the session bus whether a player already owns the service name and, if so, sends it the
 * items in one blocking call whose reply decides the result.
 */
#include "single_instance.h"

#include <QByteArrayList>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <cstdio>

#include "diagnostics.h"

namespace single_instance {

bool HandToRunningPlayer(const std::vector<std::string>& items) {
  // The list travels inside a QVariant, so its type must be known to Qt D-Bus before the call is
  // sent.
  qDBusRegisterMetaType<QByteArrayList>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QString service = QStringLiteral("org.morvelo.Morvelo");
  if (!bus.interface()->isServiceRegistered(service).value()) return false;
  QByteArrayList list;
  // Raw bytes, since file names need not be valid UTF-8, which a D-Bus string must be.
  for (const std::string& item : items) list << QByteArray(item.data(), static_cast<qsizetype>(item.size()));
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, QStringLiteral("/org/morvelo/Morvelo"),
                                     QStringLiteral("org.morvelo.Morvelo"), QStringLiteral("Open"));
  call << QVariant::fromValue(list);
  // Start-up waits here for at most five seconds.
  QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    RunnerLogf("hand-off to the running player failed: %s", qPrintable(reply.errorMessage()));
    return false;
  }
  RunnerLog("items handed to the running player");
  std::printf("Handed %zu item(s) to the running player\n", items.size());
  return true;
}

}  // namespace single_instance
