#include "desktop_session/screensaver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <utility>

#include "desktop_session/x_screensaver.h"

namespace app {

namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

// qGuiApp is a plain cast of the application object: in a process whose
// application is a QCoreApplication there is no X display to hold off.
void* xDisplay() {
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? static_cast<void*>(x11->display()) : nullptr;
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection* bus, QObject* parent)
    : QObject(parent), bus_(bus) {
  xTimer_.setInterval(kXResetMs);
  connect(&xTimer_, &QTimer::timeout, this, &ScreenSaverInhibitor::holdOffXScreenSaver);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
  wanted_ = false;
  xTimer_.stop();
  if (!bus_) return;
  if (pending_) {
    // The reply's state is set on the bus's own thread: no event loop is needed.
    QElapsedTimer waited;
    waited.start();
    while (!pending_->isFinished() && waited.elapsed() < kExitWaitMs) QThread::msleep(5);
    QDBusPendingReply<uint32_t> reply = *pending_;
    pending_.reset();
    if (reply.isFinished() && !reply.isError()) unInhibit(reply.value(), true);
  }
  if (cookie_) unInhibit(*std::exchange(cookie_, std::nullopt), true);
}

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
  // One already held, or one on its way that is kept when it comes.
  if (!bus_ || cookie_ || pending_) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Inhibit");
  call << QStringLiteral("Morvelo") << QStringLiteral("Playing video");
  pending_ = bus_->asyncCall(call, kInhibitTimeoutMs);
  auto* watcher = new QDBusPendingCallWatcher(*pending_, this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    onInhibitAnswered(*w);
  });
}

void ScreenSaverInhibitor::onInhibitAnswered(const QDBusPendingCall& answer) {
  pending_.reset();
  QDBusPendingReply<uint32_t> reply = answer;
  if (reply.isError()) return;  // no screensaver service: nothing to release
  const uint32_t cookie = reply.value();
  if (wanted_ && !cookie_) {
    cookie_ = cookie;
    return;
  }
  // Paused (or stopped) before the answer came.
  unInhibit(cookie, false);
}

void ScreenSaverInhibitor::release() {
  // One on its way is released when its answer comes.
  if (cookie_) unInhibit(*std::exchange(cookie_, std::nullopt), false);
}

void ScreenSaverInhibitor::unInhibit(uint32_t cookie, bool wait) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "UnInhibit");
  call << cookie;
  if (wait)
    bus_->call(call, QDBus::Block, kExitWaitMs);
  else
    bus_->send(call);
}

}  // namespace app
