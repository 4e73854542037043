// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's dialogs as its units open them: the native video host hides
// before each shows and comes back after its answer, and the keyboard's owner
// knows one is open meanwhile. Once the screen is disposed they answer nothing.
#pragma once

#include <functional>

#include "screen/screen_context.h"

namespace app {

class RenderTargets;

class CoveredDialogs final : public ScreenDialogs {
 public:
  CoveredDialogs(ScreenContext& context, RenderTargets& targets) : ctx_(context), targets_(targets) {}

  async::Task<std::optional<std::string>> askUrl(std::string prefill) override;
  async::Task<std::vector<std::string>> pickVideoFiles() override;
  async::Task<std::vector<std::string>> pickSubtitleFile() override;
  async::Task<std::vector<std::string>> pickSaveFile(std::string name) override;
  async::Task<void> showSettings() override;

 private:
  template <typename T>
  async::Task<T> covered(std::function<async::Task<T>(ScreenDialogs&)> ask);

  ScreenContext& ctx_;
  RenderTargets& targets_;
};

}  // namespace app
