// The scheduler of the running app: Qt timers and the view's presented frames.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "async/scheduler.h"

class QQuickWindow;

namespace async {

class QtScheduler : public QObject, public Scheduler {
 public:
  explicit QtScheduler(QQuickWindow* window);
  ~QtScheduler() override;

  TimePoint now() const override { return Clock::now(); }
  TimerHandle startTimer(Milliseconds delay, bool periodic, std::function<void()> callback) override;
  void afterNextFrame(std::function<void()> callback) override;
  void post(std::function<void()> callback) override;

 private:
  void onFrameSwapped();

  QPointer<QQuickWindow> window_;
  std::vector<std::function<void()>> afterFrame_;
};

}  // namespace async
