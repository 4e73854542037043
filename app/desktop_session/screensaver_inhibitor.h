// Keeps the screen from blanking while video plays: org.freedesktop.ScreenSaver
// Inhibit on the session bus (released with UnInhibit), and the X server's own
// screensaver, reset every 30 s (bare X sessions blank by that alone).
#pragma once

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

  // `bus` may be null (no session bus): then only the X server's screensaver is held off.
  explicit ScreenSaverInhibitor(QDBusConnection* bus, QObject* parent = nullptr);
  ~ScreenSaverInhibitor() override;

  // Whether the screen must stay on now (video playing); calls only on change.
  void setWanted(bool wanted);
  bool isInhibiting() const { return wanted_; }

 private:
  void inhibit();
  void release();
  void holdOffXScreenSaver();

  QDBusConnection* bus_;
  bool wanted_ = false;
  std::optional<uint32_t> cookie_;
  bool releaseWhenGranted_ = false;
  QTimer xTimer_;
};

}  // namespace app
