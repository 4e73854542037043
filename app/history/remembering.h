// The screen's memory between runs: where each media was left (saved on
// leaving it: another open, Stop, close; and every 10 s while it plays), the
// recent list, and the settings the user chose (volume and mute, the panel's
// tab, the last URL, the picked backend). Opening a remembered media starts it
// at its point with a notice that offers to start over.
//
// Without stores (tests, or none could be made) it remembers nothing and
// changes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/scheduler.h"
#include "async/task.h"
#include "chrome/screen_chrome.h"
#include "history/history_service.h"
#include "history/settings_store.h"
#include "playback/media_session.h"
#include "playback/source_opener.h"
#include "queue/side_panel.h"
#include "screen/screen_context.h"
#include "video/render_targets.h"

namespace app {

// Where a media starts from what the history holds of it: its point, unless it
// was watched or left near its beginning (then from the beginning: none).
std::optional<double> resumePoint(const std::optional<HistoryEntry>& entry);

class Remembering {
 public:
  static constexpr std::chrono::milliseconds kSaveEvery{10000};
  static constexpr int kRecentCount = 20;

  Remembering(ScreenContext& context, MediaSession& session, ScreenChrome& chrome, SidePanel& panel,
              RenderTargets& targets, SourceOpener& opener);

  // After the core is made: hooks into the session, applies the remembered
  // volume, mute and tab, reads the recent list and starts the periodic save.
  async::Task<void> start();
  // The first backend step at start: the remembered pick where this machine
  // offers it, else the automatic native switch.
  async::Task<void> chooseStartBackend();
  // The user picked `backend` in the settings dialog.
  void backendPicked(RenderBackend backend);
  // Saves where the current media is, and the settings (close, Ctrl+Q); waits
  // for the history a few hundred milliseconds at most.
  void dispose();

  // The recent list, newest first.
  const std::vector<HistoryEntry>& recent() const { return recent_; }
  // The source of row `index` ("" when there is none).
  std::string recentSource(size_t index) const;
  void removeRecent(size_t index);
  void clearRecent();

  // Saves where the media that plays now is (also the 10 s tick's work).
  void saveCurrent();

 private:
  async::Task<std::optional<double>> startPoint(MediaSource source);
  void onResumed(double at, bool seekable);
  async::Task<void> refreshRecent();
  void saveSettings();

  ScreenContext& ctx_;
  MediaSession& session_;
  ScreenChrome& chrome_;
  SidePanel& panel_;
  RenderTargets& targets_;
  SourceOpener& opener_;
  std::shared_ptr<HistoryService> history_;
  std::shared_ptr<SettingsStore> settings_;
  async::TimerHandle saveTimer_;
  std::vector<HistoryEntry> recent_;
  bool refreshing_ = false, refreshAgain_ = false;
};

}  // namespace app
