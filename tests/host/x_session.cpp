// SPDX-License-Identifier: GPL-3.0-or-later
#include "x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstring>

namespace xsession {
namespace {

// Runs the private X session as two child processes and offers helpers that wait while Qt handles
// events. Start forks Xvfb, reads the display number it reports through a pipe, exports it to the
// environment and only then launches openbox, which finds the server through DISPLAY. Stop ends
// both children through the process ids kept here, where -1 means no child. Run waits through
// WaitUntil.
pid_t g_xvfb = -1;
pid_t g_openbox = -1;
bool g_windowManager = false;
std::string g_display;

// Returns in the parent with the child's pid, or -1 when fork fails. A failed exec shows only as
// the child exiting with 127.
pid_t Spawn(const std::vector<std::string>& argv, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The X server and the window manager go with the test process, even when it crashes.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull >= 0) {
    dup2(devNull, 0);
    dup2(devNull, 1);
    if (!getenv("MORVELO_TEST_VERBOSE")) dup2(devNull, 2);
  }
  // Drops inherited descriptors such as the pipe's read end; keepFd survives because Xvfb writes
  // its display number there.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Opens a fresh connection per call. One 32-bit window id on the root, 4 bytes, counts as running;
// an absent property gives length 0.
bool WindowManagerRunning() {
  xcb_connection_t* c = xcb_connect(g_display.c_str(), nullptr);
  // xcb_connect reports failure through an error connection, which still has to be disconnected.
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return false;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const char* name = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  bool running = false;
  if (atom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    running = reply && xcb_get_property_value_length(reply) == 4;
    free(reply);
    free(atom);
  }
  xcb_disconnect(c);
  return running;
}

// Polls for up to 50 x 20 ms, about a second, before SIGKILL. Resetting pid to -1 makes a repeated
// call do nothing.
void Kill(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

bool Start(bool withWindowManager, std::string* error) {
  int fds[2];
  if (pipe(fds) != 0) {
    *error = "pipe failed";
    return false;
  }
  g_xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1200x24", "-nolisten",
                  "tcp", "-noreset"},
                 fds[1]);
  // The parent's copy must be closed, or read would never see end of file when Xvfb exits without
  // reporting.
  close(fds[1]);
  char buffer[32] = {};
  ssize_t got = 0;
  for (;;) {
    // A read may deliver only part of the number. The reserved last byte stays zero, so atoi finds
    // a terminator; "99\n" becomes display ":99".
    const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - static_cast<size_t>(got));
    if (n <= 0) break;
    got += n;
    if (memchr(buffer, '\n', static_cast<size_t>(got))) break;
  }
  close(fds[0]);
  const int number = atoi(buffer);
  if (got <= 0 || g_xvfb <= 0) {
    *error = "Xvfb did not start";
    Stop();
    return false;
  }
  g_display = ":" + std::to_string(number);
  // Must precede the openbox spawn and the creation of the QGuiApplication, since both take their
  // display from the environment.
  setenv("DISPLAY", g_display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("QT_QPA_PLATFORM", "xcb", 1);

  if (withWindowManager) {
    g_openbox = Spawn({"openbox", "--sm-disable"});
    QElapsedTimer timer;
    timer.start();
    while (!WindowManagerRunning() && timer.elapsed() < 10000) usleep(50000);
    if (!WindowManagerRunning()) {
      *error = "openbox did not start";
      Stop();
      return false;
    }
    // The check window appears early in the window manager's start-up; give it the
    // moment it needs to finish before windows are mapped.
    usleep(700000);
    g_windowManager = true;
  }
  return true;
}

void Stop() {
  // The window manager goes first, while its X server still exists.
  Kill(g_openbox);
  Kill(g_xvfb);
  g_windowManager = false;
}

bool HasWindowManager() { return g_windowManager; }
const std::string& Display() { return g_display; }

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    // A last check lets a condition that came true during the final round still count.
    if (timer.elapsed() > timeoutMs) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void Pump(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

int Run(const std::vector<std::string>& argv, std::string* output, int timeoutMs) {
  if (argv.empty()) return -1;
  QProcess process;
  QStringList args;
  for (size_t i = 1; i < argv.size(); ++i) args << QString::fromStdString(argv[i]);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromStdString(argv[0]), args);
  if (!process.waitForStarted(5000)) return -1;
  WaitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(2000);
    return -1;
  }
  if (output) *output = process.readAll().toStdString();
  // A crashed program gives -1, just like a timeout.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::string MakeTempFolder(const char* tag) {
  std::string pattern = std::string(MORVELO_TEST_TMP) + "/" + tag + "-XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable, terminated copy. Failure
  // yields an empty string.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  return made ? std::string(made) : std::string();
}

}  // namespace xsession
