// What was played, in one SQLite database: the source as it was opened (path
// bytes or URL), its name, duration, last position, when, and whether it was
// watched to its end. Write-ahead logging; each save is one transaction.
//
// Blocking: call it off the UI thread (HistoryService does), from one thread at
// a time. A database that another program holds locked skips the save and the
// next one tries again; one that cannot be written (read-only, full) or is
// damaged stops remembering. Each reports once through `takeProblem`.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace app {

struct HistoryEntry {
  std::string source;       // the key: path bytes or URL, as opened
  std::string displayName;  // what the recent list shows
  double duration = 0;      // seconds, 0 when unknown
  double position = 0;      // where it starts next time (0: from the beginning)
  int64_t playedAt = 0;     // milliseconds since the epoch
  bool watched = false;
};

class HistoryStore {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kFileName = "history.sqlite";
  // How long one statement waits for another program's lock before it gives up.
  static constexpr std::chrono::milliseconds kBusyWait{2000};

  HistoryStore() = default;
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // Opens (or makes) the database in `folder` (made 0700 when missing). A file
  // that is not a database or fails its quick check is moved aside as
  // `<name>.corrupt-<time>` and a new one is made. A database locked by another
  // program stays open and is set up at the first use that finds it free. False
  // when nothing can be remembered; `takeProblem()` then says why.
  bool open(const std::string& folder);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  // One transaction each. False when nothing was written: the store is then off,
  // or (isBusy()) another program held the database and the next call tries again.
  bool save(const HistoryEntry& entry);
  bool remove(const std::string& source);
  bool clear();
  // The last write found the database locked by another program.
  bool isBusy() const { return busy_; }

  std::optional<HistoryEntry> find(const std::string& source);
  // The newest first, at most `limit`.
  std::vector<HistoryEntry> recent(int limit);

  // Waiting for a lock ends at `until` at the latest (closing: the UI waits for
  // the worker). Clock::time_point{} waits kBusyWait again. Any thread.
  void setWaitLimit(Clock::time_point until) { waitLimit_.store(until.time_since_epoch().count()); }
  std::optional<Clock::time_point> waitLimit() const;

  // The last thing that went wrong, as one line ("" when nothing did); taken
  // (and cleared) by the caller so it is said once.
  std::string takeProblem();
  const std::string& path() const { return path_; }

 private:
  enum class Step { ok, busy, damaged, off };
  Step connect();
  Step prepare();
  Step check();
  Step setUp();
  bool moveAside();
  int ready();
  bool wrote(int code);
  template <typename Work>
  bool write(Work work);
  std::string cannot() const;
  void fail(const std::string& what, int code);
  static int onBusy(void* self, int count);

  sqlite3* db_ = nullptr;
  bool ready_ = false;  // checked and set up (not yet while another program held it)
  bool busy_ = false;
  Clock::time_point busySince_;
  std::atomic<Clock::rep> waitLimit_{0};
  std::string folder_;
  std::string path_;
  std::string problem_;
};

}  // namespace app
