// A stand-in for the desktop's screensaver service on a private session bus: it
// owns org.freedesktop.ScreenSaver and writes each Inhibit and UnInhibit call as
// one line ("Inhibit <cookie>", "UnInhibit <cookie>") to the file named first.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QFile>
#include <cstdio>

class ScreenSaver : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  ScreenSaver(QObject* parent, QString log) : QDBusAbstractAdaptor(parent), log_(std::move(log)) {}
 public slots:
  uint Inhibit(const QString&, const QString&) {
    write(QStringLiteral("Inhibit %1").arg(++last_));
    return last_;
  }
  void UnInhibit(uint cookie) { write(QStringLiteral("UnInhibit %1").arg(cookie)); }

 private:
  void write(const QString& line) {
    QFile f(log_);
    if (f.open(QIODevice::Append)) f.write((line + "\n").toUtf8());
  }
  QString log_;
  uint last_ = 0;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  QObject object;
  new ScreenSaver(&object, QString::fromLocal8Bit(argv[1]));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject("/org/freedesktop/ScreenSaver", &object) ||
      !bus.registerObject("/ScreenSaver", &object) || !bus.registerService("org.freedesktop.ScreenSaver")) {
    std::fprintf(stderr, "fake screensaver: cannot register on the session bus\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

#include "fake_screensaver.moc"
