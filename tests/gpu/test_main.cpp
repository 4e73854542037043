// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the GPU texture tests with a real QGuiApplication (under xvfb-run) and a
// private temporary folder, so the plug-in log holds only this process's lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <string>

int main(int argc, char** argv) {
  std::string folder = "/tmp/gpu_texture_test.XXXXXX";
  if (mkdtemp(folder.data())) setenv("TMPDIR", folder.c_str(), 1);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
