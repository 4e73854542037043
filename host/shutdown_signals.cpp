// SPDX-License-Identifier: GPL-3.0-or-later
#include "shutdown_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>

#include "diagnostics.h"

namespace shutdown_signals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
// Set once the window can be closed; read in the handler.
std::atomic<bool> g_closeArmed{false};
// CLOCK_MONOTONIC nanoseconds of the first signal after arming; 0 before it.
std::atomic<long long> g_firstSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<long long>::is_always_lock_free,
              "used in a signal handler");

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The signal's default action, once the handler returns (the signal is blocked
// inside its own handler).
void EndWithDefaultAction(int signalNumber) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signalNumber, &fallback, nullptr);
  raise(signalNumber);
}

// Async-signal-safe calls only.
void Handler(int signalNumber) {
  const int savedErrno = errno;
  if (!g_closeArmed.load()) {
    EndWithDefaultAction(signalNumber);
  } else {
    const long long now = MonotonicNanoseconds();
    long long first = 0;
    if (g_firstSignal.compare_exchange_strong(first, now)) {
      const char byte = static_cast<char>(signalNumber);
      [[maybe_unused]] ssize_t written = write(g_pipe[1], &byte, 1);
    } else if (now - first >= static_cast<long long>(kRepeatEndsAfterMs) * 1000000LL) {
      EndWithDefaultAction(signalNumber);
    }
  }
  errno = savedErrno;
}

}  // namespace

void Install() {
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return;  // the signals keep their default action
  }
  struct sigaction action {};
  action.sa_handler = Handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // One handler at a time.
  for (int signalNumber : kSignals) sigaddset(&action.sa_mask, signalNumber);
  for (int signalNumber : kSignals) sigaction(signalNumber, &action, nullptr);
}

void CloseOnSignal(std::function<void(int)> close) {
  if (g_pipe[0] < 0) return;
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, close = std::move(close)] {
    char byte = 0;
    int signalNumber = 0;
    while (read(g_pipe[0], &byte, 1) == 1) signalNumber = static_cast<unsigned char>(byte);
    if (signalNumber == 0) return;
    // Only the first signal is written; the close runs once.
    notifier->setEnabled(false);
    RunnerLogf("signal %d: closing the window", signalNumber);
    close(signalNumber);
  });
  g_closeArmed.store(true);
}

}  // namespace shutdown_signals
