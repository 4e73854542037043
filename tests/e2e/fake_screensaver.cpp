// A stand-in for the desktop's screensaver service on a private session bus: it
// owns org.freedesktop.ScreenSaver and writes each Inhibit and UnInhibit call as
// one line ("Inhibit <cookie>", "UnInhibit <cookie>") to the file named first,
// when it arrives. A second argument delays every answer by that many
// milliseconds ("answered <call> <cookie>" is written as it leaves); the cookies
// granted and not released are kept, space-separated, in "<file>.live".
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdio>

class Service : public QObject, protected QDBusContext {
  Q_OBJECT
 public:
  Service(QString log, int delayMs) : log_(std::move(log)), delayMs_(delayMs) { writeLive(); }

  uint inhibit() {
    const uint cookie = ++last_;
    write(QStringLiteral("Inhibit %1").arg(cookie));
    live_.insert(cookie);
    writeLive();
    answerLater(QStringLiteral("Inhibit"), cookie, {QVariant::fromValue(cookie)});
    return cookie;
  }
  void unInhibit(uint cookie) {
    write(QStringLiteral("UnInhibit %1").arg(cookie));
    live_.remove(cookie);
    writeLive();
    answerLater(QStringLiteral("UnInhibit"), cookie, {});
  }

 private:
  void answerLater(const QString& call, uint cookie, const QVariantList& arguments) {
    if (delayMs_ <= 0 || !calledFromDBus()) {
      write(QStringLiteral("answered %1 %2").arg(call).arg(cookie));
      return;
    }
    setDelayedReply(true);
    QDBusMessage reply = message().createReply(arguments);
    QDBusConnection bus = connection();
    QTimer::singleShot(delayMs_, this, [this, bus, reply, call, cookie] {
      write(QStringLiteral("answered %1 %2").arg(call).arg(cookie));
      bus.send(reply);
    });
  }
  void write(const QString& line) {
    QFile f(log_);
    if (f.open(QIODevice::Append)) f.write((line + "\n").toUtf8());
  }
  void writeLive() {
    QList<uint> cookies(live_.begin(), live_.end());
    std::sort(cookies.begin(), cookies.end());
    QStringList text;
    for (uint c : cookies) text << QString::number(c);
    QFile f(log_ + ".live");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.join(' ').toUtf8());
  }

  QString log_;
  int delayMs_;
  uint last_ = 0;
  QSet<uint> live_;
};

class ScreenSaver : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  explicit ScreenSaver(Service* service) : QDBusAbstractAdaptor(service), service_(service) {}
 public slots:
  uint Inhibit(const QString&, const QString&) { return service_->inhibit(); }
  void UnInhibit(uint cookie) { service_->unInhibit(cookie); }

 private:
  Service* service_;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  Service service(QString::fromLocal8Bit(argv[1]), argc > 2 ? std::atoi(argv[2]) : 0);
  new ScreenSaver(&service);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject("/org/freedesktop/ScreenSaver", &service) ||
      !bus.registerObject("/ScreenSaver", &service) || !bus.registerService("org.freedesktop.ScreenSaver")) {
    std::fprintf(stderr, "fake screensaver: cannot register on the session bus\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

#include "fake_screensaver.moc"
