// SPDX-License-Identifier: GPL-3.0-or-later
#include "top_level_window.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>

#include "diagnostics.h"
#include "placement.h"
#include "x11_support.h"

namespace {

int64_t ClampDeviceSize(int64_t value) {
  return std::clamp<int64_t>(value, TopLevelWindow::kMinWindowSize, TopLevelWindow::kMaxWindowSize);
}

// trunc(value * scale) without overflow: the result only feeds a clamp.
int64_t ScaleToDevice(int64_t logical, double scale) {
  // The product is formed in double, where a huge logical size cannot overflow as an int64_t
  // multiplication could. Fractions are cut off, not rounded: 801 at scale 1.25 is 1001.25 and
  // gives 1001.
  const double scaled = std::trunc(static_cast<double>(logical) * scale);
  // Casting NaN or infinity to an integer is undefined. The 0 given instead becomes kMinWindowSize
  // in the clamp that follows.
  if (!std::isfinite(scaled)) return 0;
  // 1e12 fits int64_t and lies far beyond kMaxWindowSize, so this bound keeps the cast defined
  // without changing what the later clamp gives.
  return static_cast<int64_t>(std::clamp(scaled, -1e12, 1e12));
}

}  // namespace

TopLevelWindow::TopLevelWindow() {
  setFlags(Qt::Window);
  setSurfaceType(QSurface::RasterSurface);
}

TopLevelWindow::~TopLevelWindow() {
  // Only the base hook runs from here; derived windows clean up in their own destructor.
  Destroy();
}

// A second call replaces the window, since the old one is torn down first. OnDestroying() runs on
// the first call too, so an override must cope with having nothing to clean up.
bool TopLevelWindow::Create(const QString& title, QPoint origin, QSize size) {
  Destroy();

  QScreen* screen = QGuiApplication::screenAt(origin);
  // screenAt() gives null for a point on no screen, for example a remembered place on a monitor
  // that is no longer connected.
  if (!screen) screen = placement::StartScreen();
  // ToQtSize() divides by this window's own pixel ratio, so the screen has to be set before the
  // size is worked out.
  if (screen) setScreen(screen);
  const double scale = placement::ScreenDpi(screen) / placement::kReferenceDpi;
  const double ratio = screen ? screen->devicePixelRatio() : 1.0;

  // Logical units go to device pixels first, then to Qt units. A width of 1280 on a 144-DPI screen
  // is 1920 device pixels, which is 1920 Qt units at ratio 1 and 1280 at ratio 1.5.
  const QSize qtSize = ToQtSize(ScaleToDevice(size.width(), scale), ScaleToDevice(size.height(), scale));
  const QPoint qtOrigin(static_cast<int>(std::trunc(origin.x() * scale / ratio)),
                        static_cast<int>(std::trunc(origin.y() * scale / ratio)));
  setTitle(title);
  setGeometry(QRect(qtOrigin, qtSize));
  // The origin is where the frame's top-left corner goes.
  setFramePosition(qtOrigin);

  create();
  if (!handle() || winId() == 0) return false;
  // Set before GetWindowHandle() is called, which gives XCB_WINDOW_NONE while this is false;
  // OnCreated() needs the handle as well.
  created_ = true;

  const xcb_window_t window = GetWindowHandle();
  x11::SetStringProperty(window, "_GTK_THEME_VARIANT", "dark");
  x11::SetBlackBackground(window);
  // A false answer does not undo the native window: it stays until Destroy() or the next Create().
  return OnCreated();
}

void TopLevelWindow::Destroy() {
  const bool hadWindow = created_;
  if (hadWindow) {
    // Cleared before the hook runs, so a nested Destroy() finds no window and neither destroys nor
    // quits a second time.
    created_ = false;
    RunnerLog("WM_DESTROY");
  }
  // The native window still stands here and fullscreen_ still has its value, because an override
  // may call RestorablePlace(), which needs both.
  OnDestroying();
  // Destroying an X11 window destroys its subwindows, so the content has to leave first. This does
  // nothing when the hook has already detached it.
  DetachContent();
  if (hadWindow) {
    fullscreen_ = false;
    QWindow::destroy();
    if (quitOnDestroy_) QCoreApplication::quit();
  }
}

bool TopLevelWindow::Show() {
  const bool wasVisible = isVisible();
  setVisible(true);
  return wasVisible;
}

void TopLevelWindow::SetTitle(const QString& text) {
  if (!created_) return;
  setTitle(text);
  // Screen readers name the window by the content's own title (the UI view is
  // what the application's accessible object lists).
  if (content_) content_->setTitle(text);
}

// The range applies to device pixels, so the clamp comes before the division. The result needs its
// own floor of 1: one device pixel at ratio 3 is 0.33 Qt units and would round to 0.
QSize TopLevelWindow::ToQtSize(int64_t deviceWidth, int64_t deviceHeight) const {
  const double ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
  const int w = static_cast<int>(std::max<int64_t>(1, std::llround(ClampDeviceSize(deviceWidth) / ratio)));
  const int h = static_cast<int>(std::max<int64_t>(1, std::llround(ClampDeviceSize(deviceHeight) / ratio)));
  return QSize(w, h);
}

QRect TopLevelWindow::RestorablePlace() const {
  if (!handle()) return {};
  const double ratio = devicePixelRatio();
  // Qt units times the ratio are device pixels, and those divided by Scale() are logical units. At
  // 144 DPI and ratio 1 the factor is 1 / 1.5, so a client 1920 wide is given as 1280.
  const double factor = ratio / Scale();
  QRect client = fullscreen_ ? savedGeometry_ : geometry();
  const QMargins m = frameMargins();
  // savedGeometry_ holds the client rectangle, so the frame corner is found by stepping back over
  // the margins Qt reports at the time of the call: a client at (10, 40) with margins 2 and 30
  // gives (8, 10).
  const QPoint corner = fullscreen_ ? client.topLeft() - QPoint(m.left(), m.top()) : framePosition();
  return QRect(static_cast<int>(std::lround(corner.x() * factor)),
               static_cast<int>(std::lround(corner.y() * factor)),
               static_cast<int>(std::lround(client.width() * factor)),
               static_cast<int>(std::lround(client.height() * factor)));
}

double TopLevelWindow::Scale() const { return placement::ScreenDpi(screen()) / placement::kReferenceDpi; }

double TopLevelWindow::ToLogicalWidth(int qtWidth) const {
  const double ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
  return qtWidth * ratio / Scale();
}

double TopLevelWindow::ResizeClient(int64_t width, int64_t height) {
  if (!created_) return 0;
  const double scale = Scale();
  OnProgrammaticGeometryChange();
  const QSize size = ToQtSize(ScaleToDevice(width, scale), ScaleToDevice(height, scale));
  resize(size);
  // Worked out from the size asked for, not from width(), since the window manager may apply the
  // resize later. Clamping and rounding are included, so the answer can differ from the argument.
  return ToLogicalWidth(size.width());
}

std::optional<placement::HorizontalFit> TopLevelWindow::FitToWorkArea(int deviceWidth) const {
  const std::optional<placement::DeviceRect> workArea = placement::WorkAreaOf(screen());
  // Before it is shown, a window may have no frame from the window manager yet, so there are no
  // margins to reckon with.
  if (!workArea || !isVisible()) return std::nullopt;
  const double ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
  // The fit is reckoned wholly in device pixels, while Qt gives the margins and the frame position
  // in its own units.
  auto device = [&](int qt) { return static_cast<int>(std::lround(qt * ratio)); };
  const QMargins m = frameMargins();
  const placement::FrameMargins frame{device(m.left()), device(m.top()), device(m.right()),
                                      device(m.bottom())};
  return placement::FitClientWidth(device(framePosition().x()), deviceWidth, frame, *workArea);
}

double TopLevelWindow::ResizeClientWidth(int64_t width) {
  if (!created_) return 0;
  // A fullscreen window keeps the screen's size.
  if (fullscreen_) return ToLogicalWidth(this->width());
  const double ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
  const int requested = static_cast<int>(ClampDeviceSize(ScaleToDevice(width, Scale())));
  const std::optional<placement::HorizontalFit> fit = FitToWorkArea(requested);
  OnProgrammaticGeometryChange();
  // The frame does not change, so keeping the client height keeps the outer height.
  const QSize size(ToQtSize(fit ? fit->clientWidth : requested, 1).width(), height());
  // The wanted left edge of the frame, in Qt units. setGeometry() places the client, so below the
  // client is shifted by the distance the frame has to go: with the frame at 300, the client at
  // 302 and a wanted edge of 100, the client goes to 102. The 0 without a fit is not used.
  const int frameLeft = static_cast<int>(std::lround(fit ? fit->frameLeft / ratio : 0));
  if (fit && frameLeft != framePosition().x()) {
    // One request for both, so the window never stands moved but not yet wider.
    setGeometry(QRect(QPoint(x() + frameLeft - framePosition().x(), y()), size));
  } else {
    resize(size);
  }
  return ToLogicalWidth(size.width());
}

bool TopLevelWindow::ToggleFullscreen() {
  if (!created_) return false;
  if (!fullscreen_) {
    QScreen* target = screen();
    if (!target) return false;
    // Taken before anything changes. RestorablePlace() reads it during fullscreen, and leaving
    // without window manager support sets it again.
    savedGeometry_ = geometry();
    OnProgrammaticGeometryChange();
    // Remembered for the way out, so that leaving undoes the same method that entering used.
    fullscreenByWindowManager_ = x11::WindowManagerSupports("_NET_WM_STATE_FULLSCREEN");
    if (fullscreenByWindowManager_) {
      // The minimized state is removed in the same step, so the window does not stay iconified
      // while it is fullscreen.
      setWindowStates((windowStates() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    } else {
      setGeometry(target->geometry());
    }
    fullscreen_ = true;
    RunnerLog("Entered fullscreen");
    return true;
  }
  OnProgrammaticGeometryChange();
  if (fullscreenByWindowManager_) {
    // The window manager puts back the geometry it saved when fullscreen began.
    setWindowStates(windowStates() & ~Qt::WindowFullScreen);
  } else {
    setGeometry(savedGeometry_);
  }
  fullscreen_ = false;
  RunnerLog("Exited fullscreen");
  return true;
}

// VideoHost lays itself out against this rectangle, which is why it is in device pixels and not in
// Qt units.
QRect TopLevelWindow::GetClientRectangle() const {
  const double ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
  return QRect(0, 0, static_cast<int>(std::lround(width() * ratio)),
               static_cast<int>(std::lround(height() * ratio)));
}

xcb_window_t TopLevelWindow::GetWindowHandle() const {
  // handle() is tested first because winId() would create a native window on demand. created_
  // makes the answer XCB_WINDOW_NONE as soon as Destroy() begins, so VideoHost::Create() makes no
  // new host during teardown.
  return created_ && handle() ? static_cast<xcb_window_t>(winId()) : XCB_WINDOW_NONE;
}

void TopLevelWindow::SetContent(QWindow* child) {
  content_ = child;
  if (!child) return;
  child->setParent(this);
  child->setTitle(title());
  FitContent();
  child->setVisible(true);
  if (isExposed()) child->requestActivate();
}

void TopLevelWindow::DetachContent() {
  if (!content_) return;
  QWindow* child = content_;
  // Cleared first, so focus, resize and drag events that arrive during the steps below find no
  // content.
  content_ = nullptr;
  // Hidden before it loses its parent; a visible child would turn into a top-level window of its
  // own.
  child->setVisible(false);
  child->setParent(nullptr);
}

void TopLevelWindow::FitContent() {
  // content_ is a QPointer, so it reads as null once the child's owner has deleted it.
  if (content_) content_->setGeometry(0, 0, width(), height());
}

void TopLevelWindow::resizeEvent(QResizeEvent* event) {
  QWindow::resizeEvent(event);
  FitContent();
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
  RunnerLog("WM_CLOSE received");
  Destroy();
  event->accept();
}

bool TopLevelWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      // Keys reach a child view only once it is the active window itself.
      if (content_ && content_->isVisible()) {
        content_->requestActivate();
        PassFocusToContent();
      }
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      if (ForwardDragEvent(event)) return true;
      break;
    default:
      break;
  }
  return QWindow::event(event);
}

void TopLevelWindow::PassFocusToContent() {
  if (content_ && content_->isVisible() && content_->handle() && content_->isExposed())
    x11::PassFocusToChild(GetWindowHandle(), static_cast<xcb_window_t>(content_->winId()));
}

// Every time the X focus lands on the top-level itself it goes on to the view.
// Qt's FocusIn above comes only when Qt's active window changes: when the window
// manager takes the focus off the top-level and gives it back in one go (a burst
// of activations: Raise calls, a second start's hand-off), Qt sees no change, and
// the keys would go to the top-level, which has no use for them.
bool TopLevelWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (eventType == "xcb_generic_event_t") {
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_FOCUS_IN) {
      auto* focus = static_cast<xcb_focus_in_event_t*>(message);
      // Ancestor, inferior and nonlinear: the top-level itself has the focus (the
      // virtual details mean a child has it; pointer details are not the focus).
      const bool onTopLevel = focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR ||
                              focus->detail == XCB_NOTIFY_DETAIL_INFERIOR ||
                              focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR;
      if (focus->event == GetWindowHandle() && onTopLevel)
        QMetaObject::invokeMethod(
            this, [this] { PassFocusToContent(); }, Qt::QueuedConnection);
    }
  }
  return QWindow::nativeEvent(eventType, message, result);
}

// File managers send drags to the top-level client window; the view under it is
// the one that handles them.
bool TopLevelWindow::ForwardDragEvent(QEvent* event) {
  if (!content_) return false;
  // Positions arrive relative to this window and the child expects its own coordinates, so each
  // forwarded event is built anew with the child's position subtracted.
  const QPointF offset = content_->position();
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* e = static_cast<QDragEnterEvent*>(event);
      QDragEnterEvent forwarded((e->position() - offset).toPoint(), e->possibleActions(), e->mimeData(),
                                e->buttons(), e->modifiers());
      // sendEvent() returns after the child has handled the event, so its answer can be read on
      // the next lines. It also leaves ownership here, which an event on the stack requires;
      // postEvent() would take it over.
      QCoreApplication::sendEvent(content_, &forwarded);
      // The drag source gets its answer from the original event, so the child's action and
      // acceptance are copied back. A refusal travels in the accepted flag; the true below only
      // says that the event was delivered.
      e->setDropAction(forwarded.dropAction());
      e->setAccepted(forwarded.isAccepted());
      return true;
    }
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      QDragMoveEvent forwarded((e->position() - offset).toPoint(), e->possibleActions(), e->mimeData(),
                               e->buttons(), e->modifiers());
      QCoreApplication::sendEvent(content_, &forwarded);
      e->setDropAction(forwarded.dropAction());
      e->setAccepted(forwarded.isAccepted());
      return true;
    }
    case QEvent::DragLeave: {
      // A leave event carries no position and expects no answer, so nothing is translated or
      // copied back.
      QDragLeaveEvent forwarded;
      QCoreApplication::sendEvent(content_, &forwarded);
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      QDropEvent forwarded(e->position() - offset, e->possibleActions(), e->mimeData(), e->buttons(),
                           e->modifiers());
      QCoreApplication::sendEvent(content_, &forwarded);
      e->setDropAction(forwarded.dropAction());
      e->setAccepted(forwarded.isAccepted());
      return true;
    }
    default:
      return false;
  }
}
