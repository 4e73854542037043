// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the player screen shares: its surroundings, the owner of
// the keyboard, the host's window service, whether the screen is still shown,
// the error text, and the one change notification the view follows ("rebuild":
// fields change, then one notification goes out).
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"
#include "chrome/focus_owner.h"
#include "services/window_service.h"

namespace app {

class HistoryService;
class SettingsStore;

// The dialogs of the screen, drawn by the view (the tests answer them).
class ScreenDialogs {
 public:
  virtual ~ScreenDialogs() = default;
  // The URL dialog shown pre-filled: the text on Play, nothing on Cancel.
  virtual async::Task<std::optional<std::string>> askUrl(std::string prefill) = 0;
  // The file-open dialog: the chosen paths, none on cancel; may raise.
  virtual async::Task<std::vector<std::string>> pickVideoFiles() = 0;
  // The same dialog for subtitle files (.srt .ass .ssa .vtt .sub .sup).
  virtual async::Task<std::vector<std::string>> pickSubtitleFile() = 0;
  // The same dialog asking where to save a playlist, offering `name`: the path
  // chosen (at most one), none on cancel; may raise.
  virtual async::Task<std::vector<std::string>> pickSaveFile(std::string name) = 0;
  // The settings dialog: completes as it starts to close.
  virtual async::Task<void> showSettings() = 0;
};

// The view's geometry as its window shows it now.
class ViewGeometry {
 public:
  virtual ~ViewGeometry() = default;
  virtual double devicePixelRatio() const = 0;
  virtual double viewWidth() const = 0;  // logical client width
};

// The desktop around the screen: its window and its folders.
class ScreenDesktop {
 public:
  virtual ~ScreenDesktop() = default;
  // Closes the window, as its close button does.
  virtual void closeWindow() = 0;
  // The user's pictures folder, where screenshots go.
  virtual std::string picturesFolder() const = 0;
};

// What the screen is given by its surroundings. The parts it talks to are not
// owned here and are forgotten when the screen is disposed; any of them may be
// missing (dialogs then answer nothing, the ratio is 1 and the width 0).
struct ScreenEnvironment {
  ScreenDialogs* dialogs = nullptr;
  const ViewGeometry* view = nullptr;
  ScreenDesktop* desktop = nullptr;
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
  // The one owner of the keyboard.
  FocusOwner focus;
  // The dialogs as the screen's units open them: the native video host hidden
  // and the keys kept around each (set by the screen).
  ScreenDialogs* dialogs = nullptr;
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
  double devicePixelRatio() const { return env.view ? env.view->devicePixelRatio() : 1.0; }
  double viewWidth() const { return env.view ? env.view->viewWidth() : 0.0; }
  int devicePixels(double logical) const {
    return static_cast<int>(std::round(logical * devicePixelRatio()));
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
