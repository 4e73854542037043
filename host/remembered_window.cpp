/*
 * Stores the window's rectangle as four integers in an INI file and decides at the next start
 * whether it can still be used. Save and Load build the same path, so what one writes the other
 * finds. Load trusts nothing it reads: the count, the numbers, the size range and the fit on a
 * present screen must all pass, or the caller gets nothing.
 */
#include "remembered_window.h"

#include <sys/stat.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "diagnostics.h"
#include "placement.h"

// One line a run about a settings file the player cannot use, whoever meets it
// first: the app's settings store (through the dynamic symbol table) or the
// window's place below. True for the first caller.
extern "C" __attribute__((visibility("default"))) int morvelo_settings_problem_claim() {
  // The atomic exchange lets exactly one caller see false, even when several threads ask at once.
  static std::atomic<bool> said{false};
  return said.exchange(true) ? 0 : 1;
}

namespace remembered_window {

namespace {

constexpr const char* kKey = "window/geometry";

std::string ConfigFolder() {
  // A relative or empty value is ignored, and the folder under the home directory is used.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/morvelo";
  return QDir::homePath().toStdString() + "/.config/morvelo";
}

}  // namespace

std::string SettingsPath() { return ConfigFolder() + "/morvelo.conf"; }

// The margins enlarge only the size, since the position is already the frame's corner. A window
// spanning two screens fails, as one screen must contain it all.
bool WholeOnAScreen(const QRect& window, const QMargins& frame, const std::vector<QRect>& screens) {
  const QRect whole(window.left(), window.top(), window.width() + frame.left() + frame.right(),
                    window.height() + frame.top() + frame.bottom());
  for (const QRect& screen : screens)
    if (screen.contains(whole)) return true;
  return false;
}

std::optional<QRect> Load(const QMargins& expectedFrame) {
  QSettings settings(QString::fromStdString(SettingsPath()), QSettings::IniFormat);
  QStringList parts = settings.value(kKey).toStringList();
  // A quoted "10,20,800,600" in the file is read as one string, not as a list.
  if (parts.size() == 1) parts = parts.front().split(',');
  if (parts.size() != 4) return std::nullopt;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  // Only the size is bounded; a position may be negative, as on a screen left of the primary one.
  if (v[2] < 1 || v[2] > 16384 || v[3] < 1 || v[3] > 16384) return std::nullopt;
  const QRect window(v[0], v[1], v[2], v[3]);
  // Screens in the same logical units as the remembered place.
  std::vector<QRect> screens;
  for (QScreen* screen : QGuiApplication::screens()) {
    // The ratio cancels out, leaving 96 over the logical DPI: at 120 the factor is 0.8 and a
    // 1920-wide screen counts as 1536.
    const double factor =
        screen->devicePixelRatio() * placement::kReferenceDpi / placement::ScreenDpi(screen);
    const QRect g = screen->geometry();
    screens.emplace_back(static_cast<int>(g.x() * factor), static_cast<int>(g.y() * factor),
                         static_cast<int>(g.width() * factor), static_cast<int>(g.height() * factor));
  }
  if (!WholeOnAScreen(window, expectedFrame, screens)) return std::nullopt;
  return window;
}

void Save(const QRect& window) {
  const std::string folder = ConfigFolder();
  QDir().mkpath(QString::fromStdString(folder));
  ::chmod(folder.c_str(), 0700);
  QSettings settings(QString::fromStdString(SettingsPath()), QSettings::IniFormat);
  settings.setValue(kKey, QStringList{QString::number(window.x()), QString::number(window.y()),
                                      QString::number(window.width()), QString::number(window.height())});
  // Writes the file now, so that the chmod has a file to act on and the status below reflects this
  // save.
  settings.sync();
  ::chmod(SettingsPath().c_str(), 0600);
  // The claim is tested last, so a successful save does not use up the run's single message.
  if (settings.status() == QSettings::AccessError && morvelo_settings_problem_claim()) {
    const std::string line = "settings: cannot write " + SettingsPath() + "; the window's place is not saved";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    RunnerLog(line.c_str());
  }
}

}  // namespace remembered_window
