/*
 * Keeps the history table in SQLite and turns itself off at the first serious failure. Opening
 * runs a quick check and then the schema setup; damage found in either makes open move the file
 * aside and try once more with a new one. Other failures go through fail, which records one
 * message and closes the connection. From then on db_ is null, and reads and writes return empty
 * or false without touching the disk.
 */
#include "history/history_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QDateTime>
#include <cstdio>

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

// This only chooses the wording of the message in setUp; the store is turned off either way.
bool isNoSpaceOrReadOnly(int code) {
  code &= 0xff;
  return code == SQLITE_READONLY || code == SQLITE_FULL || code == SQLITE_CANTOPEN || code == SQLITE_IOERR ||
         code == SQLITE_PERM;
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
  // The v2 close matters because fail can run while a Statement is still in scope: SQLite then
  // defers the real close until that statement is finalised.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string HistoryStore::takeProblem() {
  std::string p;
  p.swap(problem_);
  return p;
}

// The first problem is kept until it is taken, so later errors do not hide the cause. The reason
// is read before close, since it comes from the open connection.
void HistoryStore::fail(const std::string& what, int code) {
  if (problem_.empty()) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    problem_ = "history: " + what + " (" + reason + "); playing without remembering";
  }
  close();
}

bool HistoryStore::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool HistoryStore::open(const std::string& folder) {
  close();
  folder_ = folder;
  path_ = folder + "/" + kFileName;
  if (!makePrivateFolder(folder)) {
    problem_ = "history: cannot make " + folder + "; playing without remembering";
    return false;
  }
  if (openFile(false)) return true;
  // A recorded problem means the file is locked, unreadable or unwritable rather than damaged, so
  // it must stay where it is.
  if (!problem_.empty()) return false;
  // Not a database, or a damaged one: keep it for whoever wants it, start a new one.
  std::string aside =
      path_ + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  close();
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    problem_ = "history: " + path_ + " is damaged and cannot be moved aside; playing without remembering";
    return false;
  }
  // The side files belong to the database just moved away; left behind, they could be taken for
  // the new file's own log.
  std::remove((path_ + "-wal").c_str());
  std::remove((path_ + "-shm").c_str());
  if (!openFile(true)) return false;
  // The message is set although open succeeds, so the user hears of the lost history while
  // remembering goes on.
  problem_ = "history: " + path_ + " was damaged; moved aside to " + aside + " and started a new one";
  return true;
}

// Opens the file and sets it up; false with no problem set means "damaged".
bool HistoryStore::openFile(bool fresh) {
  // NOMUTEX drops SQLite's own locking of the connection, which is why calls must come from one
  // thread at a time. Opening hardly reads the file, so a file that is not a database usually
  // shows up only in the check below.
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    fail("cannot open " + path_, rc);
    return false;
  }
  ::chmod(path_.c_str(), 0600);
  // Another player may hold a write for a moment.
  sqlite3_busy_timeout(db_, 2000);
  // The quick check reads every page header: a damaged file shows here, not in
  // the middle of playing.
  {
    Statement check(db_, "PRAGMA quick_check");
    // Preparing the check can already fail on a bad file, and then the connection's error code
    // stands in for the step result.
    int step = check ? sqlite3_step(check.s) : sqlite3_errcode(db_);
    if (step == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check.s, 0);
      if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") {
        // A new file has no replacement to fall back on, so here damage becomes a reported
        // failure.
        if (fresh) fail("a new database fails its check", SQLITE_CORRUPT);
        return false;
      }
    } else if (isCorruption(sqlite3_extended_errcode(db_)) || isCorruption(step)) {
      if (fresh) fail("a new database fails its check", SQLITE_CORRUPT);
      return false;
    } else if ((step & 0xff) == SQLITE_BUSY || (step & 0xff) == SQLITE_LOCKED) {
      // A lock that outlasts the busy timeout is not damage; recording a problem keeps open from
      // moving a good file aside.
      fail(path_ + " is locked by another program", step);
      return false;
    } else if (step != SQLITE_DONE) {
      fail("cannot read " + path_, step);
      return false;
    }
  }
  return setUp();
}

bool HistoryStore::setUp() {
  // journal_mode answers with a row; WAL needs a writable folder.
  {
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    int step = wal ? sqlite3_step(wal.s) : sqlite3_errcode(db_);
    // Only a missing row counts as failure. If SQLite keeps another journal mode, it answers with
    // that mode's name and setup goes on.
    if (step != SQLITE_ROW) {
      if (isCorruption(step)) return false;
      fail("cannot write " + path_, step);
      return false;
    }
  }
  exec("PRAGMA synchronous=NORMAL");
  // The key is a BLOB because path bytes need not be valid UTF-8. IF NOT EXISTS lets this run at
  // every opening.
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
  if (rc != SQLITE_OK) {
    if (isCorruption(rc)) return false;
    fail(isNoSpaceOrReadOnly(rc) ? path_ + " cannot be written" : "cannot set up " + path_, rc);
    return false;
  }
  return true;
}

bool HistoryStore::save(const HistoryEntry& entry) {
  if (!db_) return false;
  // Saving a source again updates its row, so a file played twice has one entry with the latest
  // values.
  Statement st(db_,
               "INSERT INTO history(source, display_name, duration, position, played_at, watched)"
               " VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
               " ON CONFLICT(source) DO UPDATE SET display_name=?2, duration=?3, position=?4,"
               " played_at=?5, watched=?6");
  if (!st) {
    fail("cannot write " + path_, sqlite3_errcode(db_));
    return false;
  }
  // The source has to be bound as a blob here and in find and remove alike: SQLite never treats a
  // TEXT value as equal to a BLOB, even with the same bytes.
  sqlite3_bind_blob(st.s, 1, entry.source.data(), static_cast<int>(entry.source.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st.s, 2, entry.displayName.data(), static_cast<int>(entry.displayName.size()),
                    SQLITE_TRANSIENT);
  sqlite3_bind_double(st.s, 3, entry.duration);
  sqlite3_bind_double(st.s, 4, entry.position);
  sqlite3_bind_int64(st.s, 5, entry.playedAt);
  sqlite3_bind_int(st.s, 6, entry.watched ? 1 : 0);
  // One statement outside an explicit transaction is one transaction.
  int rc = sqlite3_step(st.s);
  if (rc != SQLITE_DONE) {
    fail("cannot write " + path_, rc);
    return false;
  }
  return true;
}

bool HistoryStore::remove(const std::string& source) {
  if (!db_) return false;
  Statement st(db_, "DELETE FROM history WHERE source = ?1");
  if (!st) return false;
  sqlite3_bind_blob(st.s, 1, source.data(), static_cast<int>(source.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st.s);
  if (rc != SQLITE_DONE) fail("cannot write " + path_, rc);
  // Deleting a source that has no row also ends in SQLITE_DONE and counts as success.
  return rc == SQLITE_DONE;
}

bool HistoryStore::clear() {
  if (!db_) return false;
  int rc = sqlite3_exec(db_, "DELETE FROM history", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail("cannot write " + path_, rc);
  return rc == SQLITE_OK;
}

// An empty result can mean no such entry, a store that is off, or a failed read; callers cannot
// tell these apart.
std::optional<HistoryEntry> HistoryStore::find(const std::string& source) {
  if (!db_) return std::nullopt;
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
  if (!db_) return rows;
  Statement st(db_,
               "SELECT source, display_name, duration, position, played_at, watched"
               " FROM history ORDER BY played_at DESC LIMIT ?1");
  if (!st) return rows;
  // SQLite takes a negative LIMIT as no limit at all.
  sqlite3_bind_int(st.s, 1, limit);
  while (sqlite3_step(st.s) == SQLITE_ROW) rows.push_back(readRow(st.s));
  return rows;
}

}  // namespace app
