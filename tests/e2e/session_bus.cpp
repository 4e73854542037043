// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_bus.h"

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "e2e_support.h"

namespace e2e {

// Runs shell commands and builds a test's session on top of them. PrivateBus starts a dbus-daemon
// and exports its address to this process, so the playerctl calls made through Ctl reach the same
// bus that env() hands to each player. StartSession must come before env() or start(), since it
// fills the home folder their paths are built from.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* f = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
    pclose(f);
  }
  return Trim(out);
}

PrivateBus::PrivateBus() {
  // The daemon prints its address, then its pid, on separate lines. Trim cuts only the end, so the
  // newline between them survives: "unix:path=/tmp/a\n4242" splits at it into the address and
  // 4242.
  const std::string out = Output("dbus-daemon --session --fork --print-address=1 --print-pid=1");
  const size_t newline = out.find('\n');
  if (newline == std::string::npos) return;
  address_ = out.substr(0, newline);
  pid_ = std::atoi(out.c_str() + newline + 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateBus::~PrivateBus() {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The guard matters because kill() with -1 or 0 would signal many processes, not one.
  if (pid_ > 0) kill(pid_, SIGTERM);
}

std::string Ctl(const std::string& arguments) {
  return Output("playerctl -p morvelo " + arguments + " 2>&1");
}

double CtlNumber(const std::string& arguments) {
  const std::string text = Ctl(arguments);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when the text begins with no number, as with an error message.
  return end == text.c_str() ? NAN : value;
}

bool WaitStatus(const std::string& status, int timeoutMs) {
  return WaitUntil([&] { return Ctl("status") == status; }, timeoutMs, 200);
}

void SessionTest::StartSession(const std::string& tag) {
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  ASSERT_FALSE(Output("command -v playerctl").empty()) << "playerctl is missing (scripts/install-deps.sh)";
  home = NewHome(tag);
  ASSERT_FALSE(home.empty()) << "no home folder under /tmp";
}

std::string SessionTest::NewHome(const std::string& tag) {
  std::string pattern = "/tmp/morvelo_" + tag + "_XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
  return mkdtemp(pattern.data()) ? pattern : "";
}

std::vector<std::pair<std::string, std::string>> SessionTest::env() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", bus.address()},
          {"XDG_STATE_HOME", home + "/state"},
          {"XDG_CONFIG_HOME", home + "/config"},
          {"XDG_CACHE_HOME", home + "/cache"}};
}

std::unique_ptr<Player> SessionTest::start(const std::string& tag, const std::vector<std::string>& items) {
  auto p = std::make_unique<Player>(tag, env(), items);
  // EXPECT, as ASSERT cannot return from a non-void function; the player is handed back even
  // without a window.
  EXPECT_NE(p->findWindow(20000), 0u) << p->stdoutText();
  return p;
}

}  // namespace e2e
