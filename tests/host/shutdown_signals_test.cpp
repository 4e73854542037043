// SPDX-License-Identifier: GPL-3.0-or-later
// The ending signals in a child process of their own: before the window exists
// they end it at once; after, the first one asks for the close once, a repeat
// right after it is the same request, and a later one ends a close that hangs.
#include "shutdown_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// How a child ended: its exit code, or the signal that ended it.
struct Ending {
  std::optional<int> exitCode;
  std::optional<int> signal;
};

Ending WaitChild(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return {WEXITSTATUS(status), std::nullopt};
  if (WIFSIGNALED(status)) return {std::nullopt, WTERMSIG(status)};
  return {};
}

// A byte from `fd` within `timeoutMs`; none when nothing came.
std::optional<unsigned char> ReadByte(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  unsigned char byte = 0;
  if (poll(&p, 1, timeoutMs) == 1 && read(fd, &byte, 1) == 1) return byte;
  return std::nullopt;
}

// A child with the handlers installed. `armed`: with the Qt application's loop and
// a close that reports the signal on `report` and then, unless `hangs`, ends the
// loop with 100 + the signal. It reports 0 once it is ready for the signals.
pid_t StartChild(bool armed, bool hangs, int report) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  shutdown_signals::Install();
  const unsigned char ready = 0;
  if (!armed) {
    [[maybe_unused]] ssize_t n = write(report, &ready, 1);
    for (;;) pause();
  }
  int argc = 1;
  char name[] = "shutdown_signals_child";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  shutdown_signals::CloseOnSignal([report, hangs](int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] ssize_t n = write(report, &byte, 1);
    if (!hangs) QCoreApplication::exit(100 + signalNumber);
  });
  QTimer::singleShot(0, [report, ready] { [[maybe_unused]] ssize_t n = write(report, &ready, 1); });
  _exit(QCoreApplication::exec());
}

class ShutdownSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(pipe_), 0); }
  void TearDown() override {
    close(pipe_[0]);
    close(pipe_[1]);
  }
  pid_t Start(bool armed, bool hangs = false) {
    const pid_t pid = StartChild(armed, hangs, pipe_[1]);
    EXPECT_EQ(ReadByte(pipe_[0], 10000), std::optional<unsigned char>(0)) << "the child did not start";
    return pid;
  }
  int pipe_[2] = {-1, -1};
};

TEST_F(ShutdownSignalsTest, BeforeTheWindowASignalEndsTheProcessAsItWould) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    const pid_t child = Start(/*armed=*/false);
    kill(child, signalNumber);
    const Ending ending = WaitChild(child);
    EXPECT_EQ(ending.signal, std::optional<int>(signalNumber));
  }
}

TEST_F(ShutdownSignalsTest, EachSignalClosesOnceThroughTheEventLoop) {
  struct Case {
    const char* name;
    std::vector<int> sent;
  };
  const std::vector<Case> cases = {
      {"SIGTERM", {SIGTERM}},
      {"SIGHUP", {SIGHUP}},
      {"SIGINT", {SIGINT}},
      {"logout: SIGTERM and SIGHUP together", {SIGTERM, SIGHUP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pid_t child = Start(/*armed=*/true);
    for (int signalNumber : c.sent) kill(child, signalNumber);
    // Signals pending together arrive lowest number first.
    const std::optional<unsigned char> closedBy = ReadByte(pipe_[0], 10000);
    ASSERT_TRUE(closedBy.has_value());
    EXPECT_NE(std::find(c.sent.begin(), c.sent.end(), *closedBy), c.sent.end()) << int(*closedBy);
    const Ending ending = WaitChild(child);
    EXPECT_EQ(ending.exitCode, std::optional<int>(100 + *closedBy));
    EXPECT_EQ(ReadByte(pipe_[0], 0), std::nullopt) << "the close ran twice";
  }
}

TEST_F(ShutdownSignalsTest, ASignalAfterTheRepeatTimeEndsACloseThatHangs) {
  const pid_t child = Start(/*armed=*/true, /*hangs=*/true);
  kill(child, SIGTERM);
  ASSERT_EQ(ReadByte(pipe_[0], 10000), std::optional<unsigned char>(SIGTERM));
  // The same request again at once: the close goes on.
  kill(child, SIGHUP);
  usleep((shutdown_signals::kRepeatEndsAfterMs + 200) * 1000);
  ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "a repeat within the repeat time ended the process";
  kill(child, SIGINT);
  const Ending ending = WaitChild(child);
  EXPECT_EQ(ending.signal, std::optional<int>(SIGINT));
}

}  // namespace
