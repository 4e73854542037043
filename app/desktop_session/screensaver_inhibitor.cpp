/*
 * Turns one wanted flag into two separate holds on the screen: a repeating reset of the X server's
 * idle timer, and a D-Bus Inhibit whose cookie is later given back with UnInhibit. Inhibit is
 * asynchronous, so a release requested before the cookie arrives is noted and carried out when the
 * reply comes. The destructor takes the same path as a pause.
 */
#include "desktop_session/screensaver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

#include "desktop_session/x_screensaver.h"

namespace app {

namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

// The result is null without an application object or on a platform other than X11, such as
// Wayland; resetXScreenSaver then does nothing.
void* xDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? static_cast<void*>(x11->display()) : nullptr;
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection* bus, QObject* parent)
    : QObject(parent), bus_(bus) {
  xTimer_.setInterval(kXResetMs);
  connect(&xTimer_, &QTimer::timeout, this, &ScreenSaverInhibitor::holdOffXScreenSaver);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() { setWanted(false); }

void ScreenSaverInhibitor::setWanted(bool wanted) {
  if (wanted == wanted_) return;
  wanted_ = wanted;
  if (wanted) {
    // The timer first fires only after a full interval, so the idle count is reset once right
    // away.
    holdOffXScreenSaver();
    xTimer_.start();
    inhibit();
  } else {
    xTimer_.stop();
    release();
  }
}

void ScreenSaverInhibitor::holdOffXScreenSaver() { app::resetXScreenSaver(xDisplay()); }

void ScreenSaverInhibitor::inhibit() {
  releaseWhenGranted_ = false;
  if (!bus_ || cookie_) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Inhibit");
  call << QStringLiteral("Morvelo") << QStringLiteral("Playing video");
  auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    QDBusPendingReply<uint32_t> reply = *w;
    w->deleteLater();
    if (reply.isError()) return;  // no screensaver service: nothing to release
    cookie_ = reply.value();
    // Paused (or closed) before the answer came.
    if (releaseWhenGranted_ || !wanted_) release();
  });
}

void ScreenSaverInhibitor::release() {
  if (!bus_) return;
  if (!cookie_) {
    releaseWhenGranted_ = true;
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "UnInhibit");
  call << *cookie_;
  // The cookie is dropped before the call, so it cannot be given back twice.
  cookie_.reset();
  // Waits for the answer (briefly): at exit the call must leave before the process does.
  bus_->call(call, QDBus::Block, 1000);
}

}  // namespace app
