// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop session of an end-to-end test: a session bus of its own, and the
// media-player interface seen through playerctl, an outside client.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"

namespace e2e {

// `s` without trailing spaces and line ends.
std::string Trim(std::string s);
// Runs a shell command and gives its standard output, trimmed.
std::string Output(const std::string& command);

// A session bus of the test's own (DBUS_SESSION_BUS_ADDRESS while it lives), ended
// with the test. The address is empty when dbus-daemon did not start.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  const std::string& address() const { return address_; }

 private:
  std::string address_;
  pid_t pid_ = -1;
};

// `playerctl -p morvelo ARGUMENTS`: its output (errors included), a number it
// printed (NaN when none), and a wait for a playback status.
std::string Ctl(const std::string& arguments);
double CtlNumber(const std::string& arguments);
bool WaitStatus(const std::string& status, int timeoutMs = 10000);

// A test whose players share one private bus and one home for what they remember.
class SessionTest : public ::testing::Test {
 protected:
  // Checks the bus and playerctl and makes a new home under /tmp named for `tag`;
  // a fatal failure when either is missing.
  void StartSession(const std::string& tag);
  static std::string NewHome(const std::string& tag);
  // Every start shares the bus and the folders of what is remembered.
  std::vector<std::pair<std::string, std::string>> env() const;
  std::unique_ptr<Player> start(const std::string& tag, const std::vector<std::string>& items);

  PrivateBus bus;
  std::string home;
};

}  // namespace e2e
