// The history for the UI thread: every read and write of the store runs on one
// worker thread of its own, in the order it was asked for, and results come back
// on the UI thread through the current scheduler. What goes wrong is printed
// once: a lock another program holds skips that write, anything else leaves
// the player going on without remembering. Closing waits a bounded time.
#pragma once

#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/scheduler.h"
#include "async/task.h"
#include "history/history_store.h"

namespace app {

class HistoryService {
 public:
  // How long closing waits, in all, for a database another program holds.
  static constexpr std::chrono::milliseconds kCloseLimit{300};

  // Opens the database in `folder` on the worker; nothing waits for it.
  explicit HistoryService(std::string folder);
  // Waits for the writes still queued, as flushAtClose() does.
  ~HistoryService();
  HistoryService(const HistoryService&) = delete;
  HistoryService& operator=(const HistoryService&) = delete;

  async::Task<std::optional<HistoryEntry>> find(std::string source);
  async::Task<std::vector<HistoryEntry>> recent(int limit);
  void save(HistoryEntry entry);
  void remove(std::string source);
  void clear();
  // Blocks until everything asked for so far is done.
  void flush();
  // The UI closes: waits for what is queued (the last save should land). A lock
  // another program holds is waited for until `limit` from now at most; then
  // the writes it holds up are dropped, which one line says. The service works
  // as before afterwards.
  void flushAtClose(std::chrono::milliseconds limit = kCloseLimit);

  // Runs on the UI thread after a save, removal or clearing has landed.
  void setOnChanged(std::function<void()> callback) { shared_->onChanged = std::move(callback); }

 private:
  struct Shared {
    HistoryStore store;
    std::function<void()> onChanged;
    // Writes that closing dropped (worker: while flushAtClose waits for it).
    std::atomic<int> dropped{0};
  };
  template <typename T>
  struct Awaiter;
  // Runs `work` on the worker; its problem line, if any, and `then` come back on the UI thread.
  void run(std::function<void(HistoryStore&)> work, bool changes);

  std::shared_ptr<Shared> shared_;
  QThreadPool pool_;
};

}  // namespace app
