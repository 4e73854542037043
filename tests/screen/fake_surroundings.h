// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's surroundings as tests give them: dialogs that answer as the test
// says (nothing unless told), a view of a set geometry, a desktop that counts
// the window's closes. It must outlive the screen it is given to (or its disposal).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen_context.h"

namespace test_screen {

inline async::Task<std::optional<std::string>> noUrl() { co_return std::nullopt; }
inline async::Task<std::vector<std::string>> noFiles() { co_return std::vector<std::string>(); }
inline async::Task<void> closedAtOnce() { co_return; }

struct FakeSurroundings final : app::ScreenDialogs, app::ViewGeometry, app::ScreenDesktop {
  std::function<async::Task<std::optional<std::string>>(std::string)> url;
  std::function<async::Task<std::vector<std::string>>()> files;
  std::function<async::Task<void>()> settings;
  double ratio = 1.0;
  double width = 0.0;
  std::string pictures;
  int closes = 0;

  async::Task<std::optional<std::string>> askUrl(std::string prefill) override {
    return url ? url(std::move(prefill)) : noUrl();
  }
  async::Task<std::vector<std::string>> pickVideoFiles() override { return files ? files() : noFiles(); }
  async::Task<std::vector<std::string>> pickSubtitleFile() override { return files ? files() : noFiles(); }
  // Where a saved playlist goes: the name offered is kept in `offeredName`.
  std::function<async::Task<std::vector<std::string>>()> saveAs;
  std::string offeredName;
  async::Task<std::vector<std::string>> pickSaveFile(std::string name) override {
    offeredName = std::move(name);
    return saveAs ? saveAs() : noFiles();
  }
  async::Task<void> showSettings() override { return settings ? settings() : closedAtOnce(); }
  double devicePixelRatio() const override { return ratio; }
  double viewWidth() const override { return width; }
  void closeWindow() override { ++closes; }
  std::string picturesFolder() const override { return pictures; }

  app::ScreenEnvironment env() {
    app::ScreenEnvironment e;
    e.dialogs = this;
    e.view = this;
    e.desktop = this;
    return e;
  }
};

}  // namespace test_screen
