// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the host's X11 tests: a private X server (with openbox when the
// environment says MORVELO_TEST_WM=openbox), a fresh temporary folder for the logs,
// and one QGuiApplication for all tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <cstring>
#include <string>

#include "x_session.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* wm = getenv("MORVELO_TEST_WM");
  const bool withWindowManager = wm && strcmp(wm, "openbox") == 0;

  const std::string tmp = xsession::MakeTempFolder("host-x");
  if (tmp.empty()) return 2;
  setenv("TMPDIR", tmp.c_str(), 1);

  std::string error;
  if (!xsession::Start(withWindowManager, &error)) {
    fprintf(stderr, "cannot start the X session: %s\n", error.c_str());
    return 2;
  }
  int result = 0;
  {
    int qtArgc = 1;
    char name[] = "host_x_tests";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    result = RUN_ALL_TESTS();
  }
  xsession::Stop();
  return result;
}
