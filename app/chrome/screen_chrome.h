// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows around the video: fullscreen with its auto-hiding
// controls, the playback statistics overlay, notices that leave by themselves,
// and the time format.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "async/scheduler.h"
#include "async/task.h"
#include "playback/media_session.h"
#include "screen/screen_context.h"
#include "video/render_targets.h"

namespace app {

class ScreenChrome {
 public:
  static constexpr std::chrono::milliseconds kNoticeTime{4000};

  ScreenChrome(ScreenContext& context, MediaSession& session, RenderTargets& targets);
  void cancelTimers();

  async::Task<void> toggleFullscreen();
  void onMouseMove();
  void onEscape();
  // In fullscreen: the bar shows, and stays while one of its controls has the keys.
  void revealControls();
  void startHideControlsTimer();
  bool isFullscreen() const { return fullscreen_; }
  bool showControls() const { return showControls_; }

  void toggleDebugInfo();
  void refreshDebugInfo();
  bool showDebugInfo() const { return showDebugInfo_; }
  const std::vector<std::pair<std::string, std::string>>& debugInfo() const { return debugInfo_; }
  // Shows these lines and stops refreshing them from the core.
  void holdDebugLines(std::vector<std::pair<std::string, std::string>> lines);

  // A short message over the playing video, gone after a few seconds; a newer
  // one replaces it.
  void showNotice(std::string text);
  // The same with a button that runs `action` (the notice then goes).
  void showNotice(std::string text, std::string actionLabel, std::function<void()> action);
  const std::optional<std::string>& notice() const { return notice_; }
  const std::string& noticeAction() const { return noticeAction_; }
  void triggerNoticeAction();

  static std::string fmtTime(double seconds);

 private:
  ScreenContext& ctx_;
  MediaSession& session_;
  RenderTargets& targets_;
  bool fullscreen_ = false;
  bool showControls_ = true;
  async::TimerHandle hideControlsTimer_;
  std::optional<async::TimePoint> lastMouseMoveAt_;
  bool showDebugInfo_ = false;
  async::TimerHandle debugRefreshTimer_;
  std::vector<std::pair<std::string, std::string>> debugInfo_;
  std::optional<std::string> notice_;
  std::string noticeAction_;
  std::function<void()> noticeActionRun_;
  async::TimerHandle noticeTimer_;
};

}  // namespace app
