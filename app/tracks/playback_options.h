// SPDX-License-Identifier: GPL-3.0-or-later
// How the media plays, beyond play and pause: its speed, looping (the file or
// the whole queue), audio normalisation, and screenshots of the current frame.
#pragma once

#include <string>
#include <vector>

#include "async/task.h"
#include "chrome/screen_chrome.h"
#include "playback/media_session.h"
#include "screen/screen_context.h"

namespace app {

enum class LoopMode { off, file, queue };

class PlaybackOptions {
 public:
  PlaybackOptions(ScreenContext& context, MediaSession& session, ScreenChrome& chrome);

  double speed() const { return speed_; }
  async::Task<void> setSpeed(double speed);
  // `]` and `[`: the next step up or down; Backspace: back to 1.
  async::Task<void> stepSpeed(int direction);
  async::Task<void> resetSpeed() { return setSpeed(1.0); }

  LoopMode loop() const { return loop_; }
  async::Task<void> setLoop(LoopMode mode);
  // `l`: off, this file, the whole queue, off again.
  async::Task<void> cycleLoop();

  // `n` and the menu: audio normalisation on or off, told in a notice and
  // remembered; restoreNormalize() takes the remembered choice at start.
  bool normalize() const { return normalize_; }
  void toggleNormalize();
  void restoreNormalize();

  // `s`: the current video frame, at its own size, as PNG in the pictures folder.
  // `hasPicture`: the media has a video track to take it from.
  async::Task<void> takeScreenshot(bool hasPicture);

  static const std::vector<double>& speedSteps();
  // The step after `current` in `direction` (+1 or -1), kept within the steps.
  static double nextSpeed(double current, int direction);
  // "1.5×"; "" at normal speed.
  static std::string speedText(double speed);
  static std::string loopText(LoopMode mode);
  // A file name for a frame of `displayName` at `seconds`: the name without its
  // extension (characters a file name cannot hold replaced), then the time.
  static std::string screenshotName(const std::string& displayName, double seconds);
  // `folder`/`name`, or with " (2)", " (3)"… before ".png" when taken.
  static std::string freePath(const std::string& folder, const std::string& name);

 private:
  ScreenContext& ctx_;
  MediaSession& session_;
  ScreenChrome& chrome_;
  double speed_ = 1.0;
  LoopMode loop_ = LoopMode::off;
  bool normalize_ = false;
};

}  // namespace app
