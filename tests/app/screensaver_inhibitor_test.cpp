// SPDX-License-Identifier: GPL-3.0-or-later
// The screensaver inhibition against a stand-in service on a private session bus
// that answers late: every cookie granted and no longer wanted is released,
// whatever the order of play, pause and the answers, and a pause never waits for
// the service.
#include "desktop_session/screensaver_inhibitor.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "screensaver_inhibitor_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QCoreApplication(argc, argv);
  return *app;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Lines of the service's log that start with `what` and a space.
int Count(const std::string& log, const std::string& what) {
  const std::string text = "\n" + log, key = "\n" + what + " ";
  int n = 0;
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
  return n;
}

class ScreenSaverInhibitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    char pattern[] = "/tmp/morvelo_inhibitor_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    log = folder + "/screensaver.log";
    std::string out;
    if (FILE* f = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r")) {
      char buffer[512];
      while (size_t n = fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
      pclose(f);
    }
    const size_t newline = out.find('\n');
    ASSERT_NE(newline, std::string::npos) << "dbus-daemon did not start";
    address = out.substr(0, newline);
    daemon = std::atoi(out.c_str() + newline + 1);
    bus = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(address), "inhibitor_test"));
    ASSERT_TRUE(bus->isConnected());
  }
  void TearDown() override {
    inhibitor.reset();
    if (bus) QDBusConnection::disconnectFromBus("inhibitor_test");
    bus.reset();
    if (fake > 0) {
      kill(fake, SIGTERM);
      waitpid(fake, nullptr, 0);
    }
    if (daemon > 0) kill(daemon, SIGTERM);
    std::system(("rm -rf " + folder).c_str());
  }
  // The service, answering every call `delayMs` late.
  void StartService(int delayMs) {
    const std::string delay = std::to_string(delayMs);
    fake = fork();
    if (fake == 0) {
      // It goes with the test, also when a sanitizer report ends the test early;
      // otherwise it would hold CTest's output pipe open until its timeout.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
      execl(FAKE_SCREENSAVER, FAKE_SCREENSAVER, log.c_str(), delay.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(fake, 0);
    ASSERT_TRUE(
        WaitFor([&] { return bus->interface()->isServiceRegistered("org.freedesktop.ScreenSaver"); }));
    inhibitor = std::make_unique<app::ScreenSaverInhibitor>(bus.get());
  }
  std::string Log() const { return ReadFile(log); }
  std::string Live() const { return ReadFile(log + ".live"); }

  std::string folder, log, address;
  pid_t daemon = -1, fake = -1;
  std::unique_ptr<QDBusConnection> bus;
  std::unique_ptr<app::ScreenSaverInhibitor> inhibitor;
};

// Play, pause and play again in every order against the answers: one cookie at a
// time is held, and none is left behind.
TEST_F(ScreenSaverInhibitorTest, EveryGrantedCookieNoLongerWantedIsReleased) {
  StartService(300);
  struct Row {
    const char* name;
    std::vector<bool> flips;  // setWanted, one after another, before any answer
    bool wantedAtEnd;
  };
  const Row rows[] = {
      {"play, pause, play before the first answer", {true, false, true}, true},
      {"play, pause before the answer", {true, false}, false},
      {"play, pause, play, pause before the answer", {true, false, true, false}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int inhibitsBefore = Count(Log(), "Inhibit");
    const int answeredBefore = Count(Log(), "answered");
    for (bool wanted : row.flips) inhibitor->setWanted(wanted);
    // The one Inhibit sent is answered (and released when no longer wanted).
    ASSERT_TRUE(WaitFor([&] { return Count(Log(), "answered") > answeredBefore; })) << Log();
    EXPECT_EQ(Count(Log(), "Inhibit"), inhibitsBefore + 1) << Log();
    if (row.wantedAtEnd) {
      ASSERT_TRUE(WaitFor([&] { return inhibitor->isGranted(); }));
      EXPECT_FALSE(Live().empty()) << Log();
      EXPECT_EQ(Live().find(' '), std::string::npos) << "more than one cookie held: " << Live();
      inhibitor->setWanted(false);
    }
    EXPECT_TRUE(WaitFor([&] { return Live().empty(); })) << "cookies never released: " << Live() << "\n"
                                                         << Log();
  }
}

// The answer to UnInhibit takes 500 ms: the pause has returned long before it.
TEST_F(ScreenSaverInhibitorTest, APauseDoesNotWaitForTheService) {
  StartService(500);
  inhibitor->setWanted(true);
  ASSERT_TRUE(WaitFor([&] { return inhibitor->isGranted(); })) << Log();
  inhibitor->setWanted(false);
  EXPECT_EQ(Count(Log(), "answered UnInhibit"), 0) << "the pause waited for the answer:\n" << Log();
  EXPECT_TRUE(WaitFor([&] { return Live().empty() && Count(Log(), "answered UnInhibit") == 1; })) << Log();
}

// The player closes while an Inhibit is on its way: the exit waits for it and
// releases what it grants.
TEST_F(ScreenSaverInhibitorTest, AnExitReleasesACookieStillOnItsWay) {
  StartService(300);
  inhibitor->setWanted(true);
  ASSERT_TRUE(WaitFor([&] { return Count(Log(), "Inhibit") == 1; })) << Log();
  inhibitor.reset();
  EXPECT_TRUE(WaitFor([&] { return Live().empty(); })) << Log();
  EXPECT_EQ(Count(Log(), "UnInhibit"), 1) << Log();
}

}  // namespace
