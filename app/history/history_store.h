// What was played, in one SQLite database: the source as it was opened (path
// bytes or URL), its name, duration, last position, when, and whether it was
// watched to its end. Write-ahead logging; each save is one transaction.
//
// Blocking: call it off the UI thread (HistoryService does), from one thread at
// a time. A store that could not open, or that hit a read-only or full disk,
// stops remembering and reports that once through `problem`.
#pragma once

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
  static constexpr const char* kFileName = "history.sqlite";

  HistoryStore() = default;
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // Opens (or makes) the database in `folder` (made 0700 when missing). A file
  // that is not a database or fails its quick check is moved aside as
  // `<name>.corrupt-<time>` and a new one is made. False when nothing can be
  // remembered; `problem()` then says why.
  bool open(const std::string& folder);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  // One transaction each. False when the write failed (the store is then off).
  bool save(const HistoryEntry& entry);
  bool remove(const std::string& source);
  bool clear();

  std::optional<HistoryEntry> find(const std::string& source);
  // The newest first, at most `limit`.
  std::vector<HistoryEntry> recent(int limit);

  // The last thing that went wrong, as one line ("" when nothing did); taken
  // (and cleared) by the caller so it is said once.
  std::string takeProblem();
  const std::string& path() const { return path_; }

 private:
  bool openFile(bool fresh);
  bool setUp();
  bool exec(const char* sql);
  void fail(const std::string& what, int code);

  sqlite3* db_ = nullptr;
  std::string folder_;
  std::string path_;
  std::string problem_;
};

}  // namespace app
