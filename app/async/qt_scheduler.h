// SPDX-License-Identifier: GPL-3.0-or-later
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

  // Drops every timer that has not fired and every after-frame callback, without
  // running them: the tasks waiting in them are destroyed now, with what they hold.
  // The app's shut-down calls it while the engine they may reach still exists.
  void dropPending();

 private:
  void onFrameSwapped();

  QPointer<QQuickWindow> window_;
  std::vector<std::function<void()>> afterFrame_;
  // Every timer started, as long as it exists (a one-shot one keeps itself alive
  // until it fires or is cancelled).
  std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace async
