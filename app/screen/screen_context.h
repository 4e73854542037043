// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the player screen shares: its surroundings, the host's
// window service, whether the screen is still shown, the error text, and the one
// change notification the view follows ("rebuild": fields change, then one
// notification goes out).
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"
#include "services/window_service.h"

namespace app {

class HistoryService;
class SettingsStore;

// Things the screen learns from its surroundings; tests replace them.
struct ScreenEnvironment {
  std::function<double()> devicePixelRatio = [] { return 1.0; };
  std::function<double()> viewWidth = [] { return 0.0; };  // logical client width
  std::function<void()> requestFocus = [] {};              // give keyboard focus to the screen
  // The URL dialog: shows it pre-filled and gives the text on Play, nothing on Cancel.
  std::function<async::Task<std::optional<std::string>>(std::string prefill)> showUrlDialog;
  // The file-open dialog: the chosen paths, none on cancel; may raise.
  std::function<async::Task<std::vector<std::string>>()> pickVideoFiles;
  // The same dialog for subtitle files (.srt .ass .ssa .vtt .sub .sup).
  std::function<async::Task<std::vector<std::string>>()> pickSubtitleFile;
  // The user's pictures folder, where screenshots go.
  std::function<std::string()> picturesFolder;
  // Closes the window, as its close button does.
  std::function<void()> closeWindow = [] {};
  // The settings dialog: completes when it has closed.
  std::function<async::Task<void>()> showSettingsDialog;
  std::function<bool()> isDialogOpen = [] { return false; };
  // Files and URLs named on the command line (bytes as given), opened at start.
  std::vector<std::string> commandLineItems;
  // What is remembered between runs (see history/remembering.h); none in tests
  // that do not ask for it.
  std::shared_ptr<HistoryService> history;
  std::shared_ptr<SettingsStore> settings;
};

class ScreenContext {
 public:
  ScreenEnvironment env;
  std::unique_ptr<WindowService> windowService;
  bool mounted = false;
  bool initialized = false;
  // The error text drawn in place of the video area.
  std::optional<std::string> errorMessage;
  // The view's notification, and what must follow every change before it
  // (the native video host hides while an error text shows).
  std::function<void()> onRebuild;
  std::function<void()> beforeNotify;
  // The screen that owns every part: a waiting coroutine holds it, so a late
  // continuation never touches freed memory; timers hold it weakly.
  std::function<std::weak_ptr<void>()> owner = [] { return std::weak_ptr<void>(); };

  std::shared_ptr<void> keepAlive() const { return owner().lock(); }
  std::weak_ptr<void> guard() const { return owner(); }

  void rebuild() {
    if (beforeNotify) beforeNotify();
    if (onRebuild) onRebuild();
  }
  template <typename F>
  void rebuild(F&& change) {
    change();
    rebuild();
  }
  void showError(std::string text) {
    rebuild([&] { errorMessage = std::move(text); });
  }
  int devicePixels(double logical) const {
    return static_cast<int>(std::round(logical * env.devicePixelRatio()));
  }
};

// Display name of a path: the part after the last '/' or '\', as shown text
// (valid UTF-8, shortened past kShownTextLimit code points).
std::string displayNameOfPath(const std::string& path);
// Display name of a URL: whole up to 60 UTF-16 units, else 57 units (56 where the
// 57th would be half of a surrogate pair) and "...".
std::string displayNameOfUrl(const std::string& url);
// Trims Unicode white space at both ends of UTF-8 text.
std::string trimWhiteSpace(const std::string& text);

}  // namespace app
