#include "history/history_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "history/state_paths.h"

namespace app {

namespace {

// A prepared statement that finalises itself.
struct Statement {
  sqlite3_stmt* s = nullptr;
  // A failed prepare leaves s null, so callers test the statement before using it;
  // sqlite3_finalize accepts null.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

bool isCorruption(int code) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xff is 11, SQLITE_CORRUPT.
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool isLockedOut(int code) {
  code &= 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// A statement that could not be prepared, as a result code (never SQLITE_OK).
int failedPrepare(sqlite3* db) {
  int rc = sqlite3_errcode(db);
  return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// Columns are read by position, so the SELECT lists in find and recent must keep this same order.
HistoryEntry readRow(sqlite3_stmt* s) {
  HistoryEntry e;
  const void* src = sqlite3_column_blob(s, 0);
  e.source.assign(static_cast<const char*>(src), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  const unsigned char* name = sqlite3_column_text(s, 1);
  if (name) e.displayName.assign(reinterpret_cast<const char*>(name), sqlite3_column_bytes(s, 1));
  e.duration = sqlite3_column_double(s, 2);
  e.position = sqlite3_column_double(s, 3);
  e.playedAt = sqlite3_column_int64(s, 4);
  e.watched = sqlite3_column_int(s, 5) != 0;
  return e;
}

}  // namespace

HistoryStore::~HistoryStore() { close(); }

void HistoryStore::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  ready_ = false;
  busy_ = false;
}

std::string HistoryStore::takeProblem() {
  std::string p;
  p.swap(problem_);
  return p;
}

std::optional<HistoryStore::Clock::time_point> HistoryStore::waitLimit() const {
  Clock::rep limit = waitLimit_.load();
  if (limit == 0) return std::nullopt;
  return Clock::time_point(Clock::duration(limit));
}

// Waits in short steps, so that a limit set meanwhile (closing) ends the wait soon.
int HistoryStore::onBusy(void* self, int count) {
  auto* store = static_cast<HistoryStore*>(self);
  const Clock::time_point now = Clock::now();
  if (count == 0) store->busySince_ = now;
  Clock::time_point until = store->busySince_ + kBusyWait;
  if (std::optional<Clock::time_point> limit = store->waitLimit(); limit && *limit < until) until = *limit;
  if (now >= until) return 0;
  std::this_thread::sleep_for(std::min<Clock::duration>(until - now, std::chrono::milliseconds(5)));
  return 1;
}

// What failed, as the user can act on it: a file that is there but cannot be
// opened for reading cannot be read; anything else (the folder or the disk
// refuses the file, its journal or a change) cannot be written.
std::string HistoryStore::cannot() const {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? "cannot write " : "cannot read ";
  struct stat st {};
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular ? "cannot write " : "cannot read ";
}

void HistoryStore::fail(const std::string& what, int code) {
  if (problem_.empty()) {
    std::string reason =
        db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    problem_ = "history: " + what + " (" + reason + "); playing without remembering";
  }
  close();
}

bool HistoryStore::open(const std::string& folder) {
  close();
  folder_ = folder;
  path_ = folder + "/" + kFileName;
  busy_ = false;
  if (!makePrivateFolder(folder)) {
    problem_ = "history: cannot make " + folder + "; playing without remembering";
    return false;
  }
  Step step = connect();
  if (step == Step::ok) step = prepare();
  switch (step) {
    case Step::ok:
      return true;
    case Step::busy:
      busy_ = true;
      problem_ = "history: " + path_ + " is locked by another program; saves are skipped until it is free";
      return true;
    case Step::damaged:
      return moveAside();
    case Step::off:
      break;
  }
  return false;
}

// Not a database, or a damaged one: keep it for whoever wants it, start a new one.
bool HistoryStore::moveAside() {
  std::string aside =
      path_ + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  close();
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    problem_ = "history: " + path_ + " is damaged and cannot be moved aside; playing without remembering";
    return false;
  }
  std::remove((path_ + "-wal").c_str());
  std::remove((path_ + "-shm").c_str());
  Step step = connect();
  if (step == Step::ok) step = prepare();
  if (step == Step::damaged) fail("a new database fails its check", SQLITE_CORRUPT);
  if (step == Step::damaged || step == Step::off) return false;
  problem_ = "history: " + path_ + " was damaged; moved aside to " + aside + " and started a new one";
  return true;
}

HistoryStore::Step HistoryStore::connect() {
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    fail(cannot() + path_, rc);
    return Step::off;
  }
  ::chmod(path_.c_str(), 0600);
  // Another player may hold a write for a moment.
  sqlite3_busy_handler(db_, &HistoryStore::onBusy, this);
  // A file this user may only read opens read-only: nothing could be saved.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    fail("cannot write " + path_, SQLITE_READONLY);
    return Step::off;
  }
  return Step::ok;
}

// Checks and sets up the open database; done again at the next use while
// another program holds it.
HistoryStore::Step HistoryStore::prepare() {
  Step step = check();
  if (step == Step::ok) step = setUp();
  ready_ = step == Step::ok;
  return step;
}

HistoryStore::Step HistoryStore::check() {
  // The quick check reads every page header: a damaged file shows here, not in
  // the middle of playing.
  Statement check(db_, "PRAGMA quick_check");
  int step = check ? sqlite3_step(check.s) : sqlite3_errcode(db_);
  if (step == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check.s, 0);
    return text && std::string(reinterpret_cast<const char*>(text)) == "ok" ? Step::ok : Step::damaged;
  }
  if (isCorruption(sqlite3_extended_errcode(db_)) || isCorruption(step)) return Step::damaged;
  if (isLockedOut(step)) return Step::busy;
  if (step == SQLITE_DONE) return Step::ok;
  fail(cannot() + path_, step);
  return Step::off;
}

HistoryStore::Step HistoryStore::setUp() {
  // journal_mode answers with a row; WAL needs a writable folder.
  {
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    int step = wal ? sqlite3_step(wal.s) : sqlite3_errcode(db_);
    if (step != SQLITE_ROW) {
      if (isCorruption(step)) return Step::damaged;
      if (isLockedOut(step)) return Step::busy;
      fail("cannot write " + path_, step);
      return Step::off;
    }
  }
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  const char* schema =
      "CREATE TABLE IF NOT EXISTS history ("
      " source BLOB PRIMARY KEY,"
      " display_name TEXT NOT NULL DEFAULT '',"
      " duration REAL NOT NULL DEFAULT 0,"
      " position REAL NOT NULL DEFAULT 0,"
      " played_at INTEGER NOT NULL DEFAULT 0,"
      " watched INTEGER NOT NULL DEFAULT 0);"
      "CREATE INDEX IF NOT EXISTS history_played_at ON history(played_at DESC);";
  int rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return Step::ok;
  if (isCorruption(rc)) return Step::damaged;
  if (isLockedOut(rc)) return Step::busy;
  fail("cannot write " + path_, rc);
  return Step::off;
}

// SQLITE_OK when the store can be used now, SQLITE_BUSY while another program
// holds it, anything else when it is off.
int HistoryStore::ready() {
  if (!db_) return SQLITE_MISUSE;
  if (ready_) return SQLITE_OK;
  switch (prepare()) {
    case Step::ok:
      return SQLITE_OK;
    case Step::busy:
      return SQLITE_BUSY;
    case Step::damaged:
      return moveAside() && ready_ ? SQLITE_OK : SQLITE_CORRUPT;
    case Step::off:
      break;
  }
  return SQLITE_MISUSE;
}

// After a write: true when it landed. A lock another program holds skips this
// one (said once until a write lands again); anything else turns remembering off.
bool HistoryStore::wrote(int code) {
  if (code == SQLITE_DONE || code == SQLITE_OK) {
    busy_ = false;
    return true;
  }
  if (isLockedOut(code)) {
    // While closing, the caller counts what is dropped and says so itself.
    if (!busy_ && problem_.empty() && !waitLimit())
      problem_ = "history: " + path_ +
                 " is locked by another program; this save is skipped, the next one tries again";
    busy_ = true;
    return false;
  }
  if (db_) fail(isCorruption(code) ? path_ + " is damaged" : "cannot write " + path_, code);
  return false;
}

// Runs a write: the store made ready, then `work` (giving an SQLite result code).
template <typename Work>
bool HistoryStore::write(Work work) {
  int rc = ready();
  if (rc == SQLITE_OK) return wrote(work());
  if (isLockedOut(rc)) return wrote(rc);
  return false;  // off, and said so when it went off
}

bool HistoryStore::save(const HistoryEntry& entry) {
  return write([&] {
    Statement st(db_,
                 "INSERT INTO history(source, display_name, duration, position, played_at, watched)"
                 " VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
                 " ON CONFLICT(source) DO UPDATE SET display_name=?2, duration=?3, position=?4,"
                 " played_at=?5, watched=?6");
    if (!st) return failedPrepare(db_);
    sqlite3_bind_blob(st.s, 1, entry.source.data(), static_cast<int>(entry.source.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.s, 2, entry.displayName.data(), static_cast<int>(entry.displayName.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_double(st.s, 3, entry.duration);
    sqlite3_bind_double(st.s, 4, entry.position);
    sqlite3_bind_int64(st.s, 5, entry.playedAt);
    sqlite3_bind_int(st.s, 6, entry.watched ? 1 : 0);
    // One statement outside an explicit transaction is one transaction.
    return sqlite3_step(st.s);
  });
}

bool HistoryStore::remove(const std::string& source) {
  return write([&] {
    Statement st(db_, "DELETE FROM history WHERE source = ?1");
    if (!st) return failedPrepare(db_);
    sqlite3_bind_blob(st.s, 1, source.data(), static_cast<int>(source.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.s);
  });
}

bool HistoryStore::clear() {
  return write([&] { return sqlite3_exec(db_, "DELETE FROM history", nullptr, nullptr, nullptr); });
}

std::optional<HistoryEntry> HistoryStore::find(const std::string& source) {
  if (ready() != SQLITE_OK) return std::nullopt;
  Statement st(db_,
               "SELECT source, display_name, duration, position, played_at, watched"
               " FROM history WHERE source = ?1");
  if (!st) return std::nullopt;
  sqlite3_bind_blob(st.s, 1, source.data(), static_cast<int>(source.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  return readRow(st.s);
}

std::vector<HistoryEntry> HistoryStore::recent(int limit) {
  std::vector<HistoryEntry> rows;
  if (ready() != SQLITE_OK) return rows;
  Statement st(db_,
               "SELECT source, display_name, duration, position, played_at, watched"
               " FROM history ORDER BY played_at DESC LIMIT ?1");
  if (!st) return rows;
  sqlite3_bind_int(st.s, 1, limit);
  while (sqlite3_step(st.s) == SQLITE_ROW) rows.push_back(readRow(st.s));
  return rows;
}

}  // namespace app
