// SPDX-License-Identifier: GPL-3.0-or-later
#include "async/qt_scheduler.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

namespace async {

namespace {

// A QTimer behind a shared handle. A one-shot timer keeps itself alive until it
// fires or is cancelled, so nobody has to hold its handle; a periodic timer runs
// as long as its handle is held.
class QtTimer : public Timer, public std::enable_shared_from_this<QtTimer> {
 public:
  QtTimer(QObject* parent, Milliseconds delay, bool periodic, std::function<void()> callback)
      : timer_(new QTimer(parent)), callback_(std::move(callback)) {
    timer_->setSingleShot(!periodic);
    timer_->setInterval(static_cast<int>(delay.count()));
    timer_->setTimerType(Qt::PreciseTimer);
  }
  ~QtTimer() override { release(); }

  void start() {
    if (timer_->isSingleShot()) self_ = shared_from_this();
    QObject::connect(timer_, &QTimer::timeout, [this] {
      auto keep = shared_from_this();
      auto callback = callback_;
      if (timer_ && timer_->isSingleShot()) cancel();
      runGuarded(callback);
    });
    timer_->start();
  }
  void cancel() override {
    release();
    self_.reset();
  }
  bool isActive() const override { return timer_ && timer_->isActive(); }

 private:
  void release() {
    if (!timer_) return;
    timer_->stop();
    timer_->deleteLater();
    timer_.clear();
  }
  QPointer<QTimer> timer_;
  std::function<void()> callback_;
  std::shared_ptr<QtTimer> self_;
};

}  // namespace

QtScheduler::QtScheduler(QQuickWindow* window) : window_(window) {
  if (window)
    connect(window, &QQuickWindow::frameSwapped, this, &QtScheduler::onFrameSwapped, Qt::QueuedConnection);
}

QtScheduler::~QtScheduler() { dropPending(); }

TimerHandle QtScheduler::startTimer(Milliseconds delay, bool periodic, std::function<void()> callback) {
  auto timer = std::make_shared<QtTimer>(this, delay, periodic, std::move(callback));
  timer->start();
  std::erase_if(timers_, [](const std::weak_ptr<Timer>& t) { return t.expired(); });
  timers_.push_back(timer);
  return timer;
}

void QtScheduler::dropPending() {
  // Destroying a waiting task can start or post more work: repeat until none is left.
  do {
    auto callbacks = std::move(afterFrame_);
    auto timers = std::move(timers_);
    afterFrame_.clear();
    timers_.clear();
    callbacks.clear();
    for (auto& weak : timers)
      if (auto timer = weak.lock()) timer->cancel();
    // Posted work not run yet.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
  } while (!afterFrame_.empty() || !timers_.empty());
}

void QtScheduler::afterNextFrame(std::function<void()> callback) {
  afterFrame_.push_back(std::move(callback));
  if (window_) window_->update();
}

void QtScheduler::post(std::function<void()> callback) {
  QMetaObject::invokeMethod(
      this, [callback = std::move(callback)] { runGuarded(callback); }, Qt::QueuedConnection);
}

void QtScheduler::onFrameSwapped() {
  auto callbacks = std::move(afterFrame_);
  afterFrame_.clear();
  for (auto& callback : callbacks) runGuarded(callback);
}

}  // namespace async
