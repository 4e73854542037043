// The remembered window place comes back only when the whole window, frame
// included, lies on one screen that exists now.
#include "remembered_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

TEST(RememberedWindow, ComesBackOnlyWhollyOnAScreen) {
  const std::vector<QRect> screens{{0, 0, 1920, 1200}, {1920, 0, 1280, 1024}};
  const QMargins frame(2, 24, 2, 2);
  struct Row {
    QRect window;
    bool restored;
  } rows[] = {
      {{100, 80, 1000, 600}, true},     // on the first screen
      {{1920, 0, 1276, 998}, true},     // exactly fills the second, frame included
      {{1920, 0, 1280, 1000}, false},   // its frame passes the second screen's edge
      {{1500, 100, 1000, 600}, false},  // across both screens
      {{-50000, 0, 800, 600}, false},   // far off every screen
      {{3300, 100, 800, 600}, false},   // where a screen was once, gone now
      {{0, 0, 1916, 1174}, true},       // the whole first screen
  };
  for (const Row& row : rows)
    EXPECT_EQ(remembered_window::WholeOnAScreen(row.window, frame, screens), row.restored)
        << row.window.x() << "," << row.window.y() << " " << row.window.width() << "x" << row.window.height();
}

// A folder where the settings file should be: the place is not saved, one line
// says so however often it is tried, and nothing comes back at the next start.
TEST(RememberedWindow, AFileItCannotWriteIsSaidOnceAndNothingBreaks) {
  QTemporaryDir tmp;
  ASSERT_TRUE(QDir().mkpath(tmp.path() + "/morvelo/morvelo.conf"));
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", tmp.path().toLocal8Bit());
  testing::internal::CaptureStdout();
  remembered_window::Save(QRect(100, 80, 1000, 600));
  remembered_window::Save(QRect(120, 80, 1000, 600));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(remembered_window::Load(QMargins()));
  if (oldConfig.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", oldConfig);
  const std::string line = "settings: cannot write " + tmp.path().toStdString() + "/morvelo/morvelo.conf";
  const size_t first = out.find(line);
  EXPECT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("settings:", first + 1), std::string::npos) << "said more than once:\n" << out;
}

}  // namespace
