// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/playback_options.h"

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "async/error_scope.h"
#include "chrome/ui_text.h"

namespace app {

// Asks the core for speed, looping and screenshots and tells the user the outcome. Each setter
// awaits the core, stops if it refused or the screen was unmounted meanwhile, and only then stores
// the value in a rebuild and shows a notice, so speed_ and loop_ hold what the core accepted. The
// stepping calls choose the next value from those fields and pass it to the setter. A screenshot
// goes through its checks first, then gets a name from screenshotName() and an unused path from
// freePath() before the core writes it.
PlaybackOptions::PlaybackOptions(ScreenContext& context, MediaSession& session, ScreenChrome& chrome)
    : ctx_(context), session_(session), chrome_(chrome) {}

// Must stay in ascending order and not empty: nextSpeed() searches it from either end, and
// setSpeed() takes its first and last entries as the limits.
const std::vector<double>& PlaybackOptions::speedSteps() {
  static const std::vector<double> steps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
  return steps;
}

// The current speed need not be one of the steps: from 1.1, up gives 1.25 and down gives 1.0. At
// either end the last step is returned again. The 1e-9 margin keeps a rounding difference from
// returning the step one is already on.
double PlaybackOptions::nextSpeed(double current, int direction) {
  const std::vector<double>& steps = speedSteps();
  if (direction > 0) {
    for (double step : steps)
      if (step > current + 1e-9) return step;
    return steps.back();
  }
  for (auto it = steps.rbegin(); it != steps.rend(); ++it)
    if (*it < current - 1e-9) return *it;
  return steps.front();
}

std::string PlaybackOptions::speedText(double speed) {
  if (std::abs(speed - 1.0) < 1e-9) return {};
  // The shortest digits, with a decimal point whatever the locale.
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the returned end. 1.5 gives
  // "1.5×" and 2.0 gives "2×".
  auto [end, error] = std::to_chars(text, text + sizeof text, speed);
  if (error != std::errc()) return {};
  return std::string(text, end) + "×";
}

std::string PlaybackOptions::loopText(LoopMode mode) {
  switch (mode) {
    case LoopMode::file:
      return QCoreApplication::translate("PlaybackOptions", "单个循环").toStdString();
    case LoopMode::queue:
      return QCoreApplication::translate("PlaybackOptions", "列表循环").toStdString();
    // Leaves the switch for the shared return below, which also serves a value outside the
    // enumerators.
    case LoopMode::off:
      break;
  }
  return QCoreApplication::translate("PlaybackOptions", "不循环").toStdString();
}

async::Task<void> PlaybackOptions::setSpeed(double speed) {
  auto alive = ctx_.keepAlive();
  // Keeps a speed from any caller within the steps' range: 10 becomes 4 and 0.1 becomes 0.25.
  speed = std::clamp(speed, speedSteps().front(), speedSteps().back());
  bool set = co_await session_.mpv().setSpeed(speed);
  if (!set || !ctx_.mounted) co_return;
  // The notice below puts in "1×" itself, because speedText() is empty at normal speed.
  ctx_.rebuild([&] { speed_ = speed; });
  chrome_.showNotice(fillIn(QCoreApplication::translate("PlaybackOptions", "速度：%1"),
                            {speedText(speed).empty() ? std::string("1×") : speedText(speed)}));
}

async::Task<void> PlaybackOptions::stepSpeed(int direction) { return setSpeed(nextSpeed(speed_, direction)); }

async::Task<void> PlaybackOptions::setLoop(LoopMode mode) {
  auto alive = ctx_.keepAlive();
  // The core loops a file by itself; the queue's loop is the screen's.
  bool set = co_await session_.mpv().setLoopFile(mode == LoopMode::file);
  if (!set || !ctx_.mounted) co_return;
  ctx_.rebuild([&] { loop_ = mode; });
  chrome_.showNotice(loopText(mode));
}

async::Task<void> PlaybackOptions::cycleLoop() {
  LoopMode next = loop_ == LoopMode::off    ? LoopMode::file
                  : loop_ == LoopMode::file ? LoopMode::queue
                                            : LoopMode::off;
  return setLoop(next);
}

std::string PlaybackOptions::screenshotName(const std::string& displayName, double seconds) {
  std::string stem = displayName;
  size_t dot = stem.rfind('.');
  // A dot in first place is kept, so ".clip" does not become an empty name; "film.part1.mkv" loses
  // only ".mkv".
  if (dot != std::string::npos && dot > 0) stem.erase(dot);
  for (char& c : stem)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
  if (stem.empty()) stem = "screenshot";
  // A negative or non-finite time counts as 0. 3723.456 seconds become 3723456 ms and, below,
  // "_01-02-03.456".
  long ms = std::lround(std::max(0.0, std::isfinite(seconds) ? seconds : 0.0) * 1000.0);
  char time[48];
  std::snprintf(time, sizeof time, "_%02ld-%02ld-%02ld.%03ld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                ms % 1000);
  // A file name holds at most 255 bytes: a long video name gives up its end (never
  // inside a UTF-8 sequence), leaving room for the position, ".png" and freePath's " (999)".
  constexpr size_t kMaxNameBytes = 255;
  constexpr size_t kCountRoom = 6;
  // With the usual 13-byte time this leaves 255 - 13 - 4 - 6 = 232 bytes for the stem; more digits
  // in the hours take their room from it.
  const size_t room = kMaxNameBytes - std::strlen(time) - 4 - kCountRoom;
  if (stem.size() > room) {
    // stem[cut] is the first byte to go. While it is a continuation byte (10xxxxxx) the cut moves
    // back to the start of that character, which is then dropped whole.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.erase(cut);
  }
  return stem + time + ".png";
}

// `name` must end in a four-byte extension, since that many bytes are cut off before the count is
// put in. Where exists() fails with an error it returns false, and the path is taken as free.
std::string PlaybackOptions::freePath(const std::string& folder, const std::string& name) {
  std::string base = folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
  std::error_code error;
  if (!std::filesystem::exists(base, error)) return base;
  std::string stem = base.substr(0, base.size() - 4);  // without ".png"
  for (int i = 2; i < 1000; ++i) {
    std::string candidate = stem + " (" + std::to_string(i) + ").png";
    if (!std::filesystem::exists(candidate, error)) return candidate;
  }
  return base;
}

async::Task<void> PlaybackOptions::takeScreenshot(bool hasPicture) {
  auto alive = ctx_.keepAlive();
  if (!session_.hasMedia() || session_.isStopped()) {
    chrome_.showNotice(
        QCoreApplication::translate("PlaybackOptions", "截图失败：没有正在播放的视频").toStdString());
    co_return;
  }
  if (!hasPicture) {
    chrome_.showNotice(
        QCoreApplication::translate("PlaybackOptions", "截图失败：没有视频画面").toStdString());
    co_return;
  }
  // Without a desktop service the folder stays empty and is refused below. Checking write access
  // first lets the notice name the folder before the core is asked for anything.
  std::string folder = ctx_.env.desktop ? ctx_.env.desktop->picturesFolder() : std::string();
  if (folder.empty() || access(folder.c_str(), W_OK) != 0) {
    chrome_.showNotice(
        fillIn(QCoreApplication::translate("PlaybackOptions", "截图失败：无法写入文件夹 %1"), {folder}));
    co_return;
  }
  // The name and the time of one record: the core's file may be a newer one than the screen shows.
  std::shared_ptr<const NowPlaying> now = session_.nowPlaying();
  double at = session_.positionOf(*now).value_or(session_.position());
  std::string path = freePath(folder, screenshotName(now->source.displayName, at));
  bool written = co_await session_.mpv().screenshotToFile(path);
  if (!ctx_.mounted) co_return;
  if (!written) {
    async::printLine("Failed to save screenshot: " + path);
    chrome_.showNotice(
        fillIn(QCoreApplication::translate("PlaybackOptions", "截图失败：无法保存 %1"), {path}));
    co_return;
  }
  chrome_.showNotice(fillIn(QCoreApplication::translate("PlaybackOptions", "截图已保存：%1"), {path}));
}

}  // namespace app
