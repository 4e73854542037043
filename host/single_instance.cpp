/*
 * Offers this start's items to whichever process owns the player's name on the session bus, in one
 * blocking call; a false result leaves the caller to play them itself.
 */
#include "single_instance.h"

#include <time.h>

#include <QByteArrayList>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <cstdio>

#include "diagnostics.h"

namespace single_instance {

namespace {

quint64 MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<quint64>(now.tv_sec) * 1000000000u + static_cast<quint64>(now.tv_nsec);
}

}  // namespace

bool HandToRunningPlayer(const std::vector<std::string>& items) {
  qDBusRegisterMetaType<QByteArrayList>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QString service = QStringLiteral("org.morvelo.Morvelo");
  // A failed query also yields false here, so having no player ends quietly, without the failure
  // message below.
  if (!bus.interface()->isServiceRegistered(service).value()) return false;
  QByteArrayList list;
  // Byte arrays, because D-Bus strings must be valid UTF-8 and Linux paths need not be.
  for (const std::string& item : items) list << QByteArray(item.data(), static_cast<qsizetype>(item.size()));
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, QStringLiteral("/org/morvelo/Morvelo"),
                                     QStringLiteral("org.morvelo.Morvelo"), QStringLiteral("Open"));
  // Widened before multiplying: 4000 ms is 4,000,000,000 ns, too large for a 32-bit int.
  const quint64 deadline = MonotonicNanoseconds() + static_cast<quint64>(kTakeWithinMs) * 1000000u;
  call << QVariant::fromValue(list) << QVariant::fromValue<qulonglong>(deadline);
  // Blocks this thread for up to 5000 ms; a timeout comes back as an error message, just like a
  // refusal.
  QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    RunnerLogf("hand-off to the running player failed: %s", qPrintable(reply.errorMessage()));
    std::printf("The running player did not take the items (%s); playing them in a window of their own\n",
                qPrintable(reply.errorMessage()));
    // The process may run on for long, and piped output would otherwise sit in the buffer.
    std::fflush(stdout);
    return false;
  }
  RunnerLog("items handed to the running player");
  std::printf("Handed %zu item(s) to the running player\n", items.size());
  return true;
}

}  // namespace single_instance
