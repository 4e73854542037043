// Keeps the screen from blanking while video plays: org.freedesktop.ScreenSaver
// Inhibit on the session bus (released with UnInhibit), and the X server's own
// screensaver, reset every 30 s (bare X sessions blank by that alone). Calls do
// not wait for the service, except at exit.
#pragma once

#include <QDBusPendingCall>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

class QDBusConnection;

namespace app {

class ScreenSaverInhibitor : public QObject {
  Q_OBJECT
 public:
  static constexpr int kXResetMs = 30000;
  // How long an Inhibit may take to be answered, and how long the exit waits for
  // one still on its way (to release what it grants).
  static constexpr int kInhibitTimeoutMs = 10000;
  static constexpr int kExitWaitMs = 1000;

  // `bus` may be null (no session bus): then only the X server's screensaver is held off.
  explicit ScreenSaverInhibitor(QDBusConnection* bus, QObject* parent = nullptr);
  ~ScreenSaverInhibitor() override;

  // Whether the screen must stay on now (video playing); calls only on change.
  void setWanted(bool wanted);
  bool isInhibiting() const { return wanted_; }
  // The service has granted the inhibition and it is held.
  bool isGranted() const { return cookie_.has_value(); }

 private:
  void inhibit();
  void release();
  void onInhibitAnswered(const QDBusPendingCall& answer);
  // `wait`: at exit, the call must leave before the process does.
  void unInhibit(uint32_t cookie, bool wait);
  void holdOffXScreenSaver();

  QDBusConnection* bus_;
  bool wanted_ = false;
  // The one Inhibit on its way (a second is never sent while it is), and the cookie
  // held. A cookie granted once it is no longer wanted is released at once.
  std::optional<QDBusPendingCall> pending_;
  std::optional<uint32_t> cookie_;
  QTimer xTimer_;
};

}  // namespace app
