// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/covered_dialogs.h"

#include "video/render_targets.h"

namespace app {

// Runs each dialog between hiding and restoring the native video host. The dialogs that return an
// answer go through covered() with a lambda that makes the actual call, while showSettings()
// spells out the same steps because void leaves no answer to store. A failed dialog still restores
// the host before its exception reaches the caller.
template <typename T>
async::Task<T> CoveredDialogs::covered(std::function<async::Task<T>(ScreenDialogs&)> ask) {
  auto alive = ctx_.keepAlive();
  co_await targets_.hideHostForDialog();
  T answer{};
  std::exception_ptr error;
  try {
    // Without a view the value-initialized answer is returned: nullopt for a URL, an empty list
    // for files.
    if (ScreenDialogs* view = ctx_.env.dialogs) answer = co_await ask(*view);
  } catch (...) {
    // A handler can't contain co_await, so the exception is kept until the host has been restored.
    error = std::current_exception();
  }
  co_await targets_.showHostAfterDialog();
  if (error) std::rethrow_exception(error);
  co_return answer;
}

async::Task<std::optional<std::string>> CoveredDialogs::askUrl(std::string prefill) {
  return covered<std::optional<std::string>>(
      [prefill = std::move(prefill)](ScreenDialogs& view) { return view.askUrl(prefill); });
}

async::Task<std::vector<std::string>> CoveredDialogs::pickVideoFiles() {
  return covered<std::vector<std::string>>([](ScreenDialogs& view) { return view.pickVideoFiles(); });
}

async::Task<std::vector<std::string>> CoveredDialogs::pickSubtitleFile() {
  return covered<std::vector<std::string>>([](ScreenDialogs& view) { return view.pickSubtitleFile(); });
}

async::Task<std::vector<std::string>> CoveredDialogs::pickSaveFile(std::string name) {
  return covered<std::vector<std::string>>(
      [name = std::move(name)](ScreenDialogs& view) { return view.pickSaveFile(name); });
}

async::Task<void> CoveredDialogs::showSettings() {
  auto alive = ctx_.keepAlive();
  co_await targets_.hideHostForDialog();
  std::exception_ptr error;
  try {
    if (ScreenDialogs* view = ctx_.env.dialogs) co_await view->showSettings();
  } catch (...) {
    error = std::current_exception();
  }
  co_await targets_.showHostAfterDialog();
  if (error) std::rethrow_exception(error);
}

}  // namespace app
