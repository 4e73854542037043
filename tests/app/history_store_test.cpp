// What the player remembers: the resume rules, the history database (real
// SQLite files in a temporary folder) with its faults, the worker that keeps it
// off the UI thread, and the settings file with junk in it.
#include "history/history_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "history/history_service.h"
#include "history/resume_rules.h"
#include "history/settings_store.h"
#include "history/state_paths.h"
#include "service_test_support.h"

namespace {

using app::HistoryEntry;
using app::HistoryStore;

// Only the nine permission bits are kept. A path that cannot be read gives -1, which equals no
// real mode, so a missing file fails the comparison instead of passing as some mode.
int modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

HistoryEntry entry(std::string source, double position, int64_t at, double duration = 600) {
  HistoryEntry e;
  e.source = std::move(source);
  // This reads e.source because the parameter has already been moved from.
  e.displayName = "name of " + e.source;
  e.duration = duration;
  e.position = position;
  e.playedAt = at;
  return e;
}

// File modes stop nothing for root: a case about a read-only or unreadable file
// runs as an unprivileged user then, in `top`, which is handed to that user.
// A case about another user's file needs root to make it, and is skipped
// without. Whatever the case made read-only can be removed afterwards.
class ModesCount {
 public:
  static constexpr uid_t kNobody = 65534;
  enum Who {
    anyone,       // modes play no part
    thisUser,     // this user's own files and folders
    anotherUser,  // made by root before the case runs as an unprivileged user
  };

  explicit ModesCount(const std::string& top) : top_(top) {}
  ~ModesCount() {
    if (switched_) {
      EXPECT_EQ(::seteuid(0), 0);
      EXPECT_EQ(::setegid(0), 0);
    }
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(top_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  static bool canMake(Who who) { return who != anotherUser || ::geteuid() == 0; }

  // Runs `prepare` as `who` makes it, then leaves this process as the user
  // the case is about.
  template <typename Prepare>
  auto set(Who who, Prepare prepare) {
    if (who == anotherUser) {
      auto made = prepare();
      becomeUnprivileged();
      return made;
    }
    if (who == thisUser) becomeUnprivileged();
    return prepare();
  }

 private:
  void becomeUnprivileged() {
    if (::geteuid() != 0) return;
    EXPECT_EQ(::chown(top_.c_str(), kNobody, kNobody), 0);
    switched_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    EXPECT_TRUE(switched_) << "cannot act as an unprivileged user";
  }

  std::string top_;
  bool switched_ = false;
};

// A database with one row in `folder`, closed.
std::string withDatabase(const std::string& folder) {
  HistoryStore store;
  EXPECT_TRUE(store.open(folder)) << store.takeProblem();
  EXPECT_TRUE(store.save(entry("/v/before", 90, 1)));
  return folder;
}

// Another program's connection to the database at `path`, holding a lock
// (`sql`) until it goes.
struct OtherProgram {
  sqlite3* db = nullptr;
  OtherProgram(const std::string& path, const char* sql) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  ~OtherProgram() { release(); }
  void release() {
    if (db) sqlite3_close_v2(db);  // closing rolls the open transaction back
    db = nullptr;
  }
};

// Each row goes through decideResume once. For 600 s the last 5 % begins at 600 - 30 = 570, so 569
// still resumes and 570 counts as watched. A duration of 0 skips both the one-minute rule and the
// 5 % rule, so 125 is kept as it is.
TEST(ResumeRules, WhatIsRememberedOfALeftMedia) {
  struct Row {
    double position, duration;
    bool keep;
    double resumeAt;
    bool watched;
  } rows[] = {
      {30, 59, false, 0, false},     // shorter than a minute
      {9.9, 600, true, 0, false},    // the first 10 s start over
      {90, 600, true, 90, false},    // the common case
      {569, 600, true, 569, false},  // just before the last 5 %
      {570, 600, true, 0, true},     // the last 5 %: watched
      {600, 600, true, 0, true},     // the end
      {125, 0, true, 125, false},    // length unknown (a stream)
      {-4, 600, true, 0, false},     // nonsense position
  };
  for (const Row& r : rows) {
    app::ResumeDecision d = app::decideResume(r.position, r.duration);
    EXPECT_EQ(d.keep, r.keep) << r.position << " of " << r.duration;
    EXPECT_DOUBLE_EQ(d.position, r.resumeAt) << r.position << " of " << r.duration;
    EXPECT_EQ(d.watched, r.watched) << r.position << " of " << r.duration;
  }
}

TEST(HistoryStore, KeepsEachSourceOnceNewestFirstAcrossReopening) {
  QTemporaryDir tmp;
  // Neither "state" nor "morvelo" exists yet, so open has to create both levels.
  std::string folder = tmp.path().toStdString() + "/state/morvelo";
  // A path that is not UTF-8 is a key of its own bytes.
  std::string latin1 = "/videos/caf\xe9.mkv";
  {
    // The inner scope destroys this store before the second one opens the same folder, so the
    // checks below see what reached the files, not what the first store held in memory.
    HistoryStore store;
    ASSERT_TRUE(store.open(folder)) << store.takeProblem();
    EXPECT_EQ(store.takeProblem(), "");
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_TRUE(store.save(entry("/videos/a.mp4", 90, 1000)));
    EXPECT_TRUE(store.save(entry(latin1, 42.5, 2000)));
    EXPECT_TRUE(store.save(entry("https://example.org/live.m3u8", 300, 3000, 0)));
    // This replaces the first row instead of adding a fourth. Ordered by playedAt, the three
    // sources then come back as 4000, 3000, 2000.
    EXPECT_TRUE(store.save(entry("/videos/a.mp4", 120, 4000)));  // the same source again
  }
  HistoryStore store;
  ASSERT_TRUE(store.open(folder));
  EXPECT_EQ(modeOf(store.path()), 0600);
  std::vector<HistoryEntry> rows = store.recent(20);
  // This must stop the test on a mismatch, because the lines below index rows 0 to 2.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].source, "/videos/a.mp4");
  EXPECT_DOUBLE_EQ(rows[0].position, 120);
  EXPECT_EQ(rows[1].source, "https://example.org/live.m3u8");
  EXPECT_EQ(rows[2].source, latin1);
  ASSERT_TRUE(store.find(latin1));
  EXPECT_DOUBLE_EQ(store.find(latin1)->position, 42.5);
  // The same visible name spelt in UTF-8 (c3 a9 instead of e9) is a different key, so nothing is
  // found.
  EXPECT_FALSE(store.find("/videos/caf\xc3\xa9.mkv"));
  EXPECT_EQ(store.recent(2).size(), 2u);

  EXPECT_TRUE(store.remove(latin1));
  EXPECT_FALSE(store.find(latin1));
  EXPECT_TRUE(store.clear());
  EXPECT_TRUE(store.recent(20).empty());

  // Write-ahead logging, as the database itself reports it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.path().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  // The column text belongs to the statement, so it is compared before this call. The statement
  // also has to go before the close, which otherwise reports the database as busy.
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Every fault leaves a player that plays: the store either works again (a new
// database) or is off, and one line says which, naming what failed as it is.
TEST(HistoryStore, FaultsEndInAWorkingStoreOrOneClearLine) {
  struct Row {
    const char* name;
    std::function<std::string(const std::string& tmp)> prepare;  // gives the folder
    ModesCount::Who who;
    bool remembers;
    const char* lineContains;
  } rows[] = {
      {"corrupt file",
       [](const std::string& tmp) {
         std::string folder = tmp + "/corrupt";
         app::makePrivateFolder(folder);
         std::ofstream(folder + "/history.sqlite") << std::string(8192, 'x');
         return folder;
       },
       ModesCount::anyone, true, "moved aside"},
      {"damaged pages",
       [](const std::string& tmp) {
         std::string folder = tmp + "/damaged";
         {
           HistoryStore store;
           store.open(folder);
           for (int i = 0; i < 200; ++i) store.save(entry("/v/" + std::to_string(i), 90, i));
         }
         // Keep the header, scribble over the pages after it.
         std::fstream f(folder + "/history.sqlite", std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 + 100);
         f << std::string(8192, '\x5a');
         return folder;
       },
       ModesCount::anyone, true, "moved aside"},
      {"folder cannot be made (read-only file system)", [](const std::string&) { return "/proc/morvelo-x"; },
       ModesCount::anyone, false, "cannot make"},
      // A folder of this user's own is made 0700 again: no fault.
      {"another user's folder",
       [](const std::string& tmp) {
         std::string folder = withDatabase(tmp + "/read-only-folder");
         ::chmod(folder.c_str(), 0755);
         ::chmod((folder + "/history.sqlite").c_str(), 0644);
         return folder;
       },
       ModesCount::anotherUser, false, "cannot write"},
      {"read-only database file",
       [](const std::string& tmp) {
         std::string folder = withDatabase(tmp + "/read-only-file");
         ::chmod((folder + "/history.sqlite").c_str(), 0400);
         return folder;
       },
       ModesCount::thisUser, false, "cannot write"},
      {"unreadable database file",
       [](const std::string& tmp) {
         std::string folder = withDatabase(tmp + "/unreadable");
         ::chmod((folder + "/history.sqlite").c_str(), 0200);
         return folder;
       },
       ModesCount::thisUser, false, "cannot read"},
      {"a folder where the database should be",
       [](const std::string& tmp) {
         std::string folder = tmp + "/folder-in-place";
         QDir().mkpath(QString::fromStdString(folder + "/history.sqlite"));
         return folder;
       },
       ModesCount::anyone, false, "cannot read"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!ModesCount::canMake(row.who)) {
      std::cout << "[ SKIPPED  ] " << row.name << ": only root can make another user's files\n";
      continue;
    }
    QTemporaryDir tmp;
    ModesCount modes(tmp.path().toStdString());
    std::string folder = modes.set(row.who, [&] { return row.prepare(tmp.path().toStdString()); });
    HistoryStore store;
    bool opened = store.open(folder);
    std::string line = store.takeProblem();
    EXPECT_EQ(opened, row.remembers);
    EXPECT_NE(line.find(row.lineContains), std::string::npos) << line;
    EXPECT_NE(line.find("history:"), std::string::npos) << line;
    if (!row.remembers) EXPECT_NE(line.find("playing without remembering"), std::string::npos) << line;
    EXPECT_EQ(store.save(entry("/v/after", 90, 1)), row.remembers);
    EXPECT_EQ(store.find("/v/after").has_value(), row.remembers);
    EXPECT_EQ(store.takeProblem(), "") << "said once";
    if (row.remembers) {
      QStringList aside = QDir(QString::fromStdString(folder)).entryList({"history.sqlite.corrupt-*"});
      EXPECT_EQ(aside.size(), 1) << aside.join(",").toStdString();
    }
  }
}

// Another program holding the database is a moment, not a fault: the save it
// meets is skipped (said once), and a later one lands once the lock is gone.
TEST(HistoryStore, ABusyDatabaseSkipsTheSaveAndALaterOneLands) {
  struct Row {
    const char* name;
    const char* lock;
    bool heldAtOpening;
    const char* lineContains;
  } rows[] = {
      {"another program writing", "BEGIN IMMEDIATE; INSERT INTO history(source) VALUES('other')", false,
       "skipped"},
      {"another program holding it whole from before opening",
       "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO history(source) VALUES('other')", true,
       "locked by another program"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir tmp;
    std::string folder = withDatabase(tmp.path().toStdString() + "/busy");
    std::unique_ptr<OtherProgram> other;
    HistoryStore store;
    if (row.heldAtOpening) other = std::make_unique<OtherProgram>(folder + "/history.sqlite", row.lock);
    ASSERT_TRUE(store.open(folder)) << store.takeProblem();
    if (!other) other = std::make_unique<OtherProgram>(folder + "/history.sqlite", row.lock);

    EXPECT_FALSE(store.save(entry("/v/while-held", 90, 2)));
    EXPECT_TRUE(store.isBusy());
    std::string line = store.takeProblem();
    EXPECT_NE(line.find(row.lineContains), std::string::npos) << line;
    EXPECT_EQ(line.find("playing without remembering"), std::string::npos) << line;
    EXPECT_FALSE(store.save(entry("/v/while-held", 95, 3)));
    EXPECT_EQ(store.takeProblem(), "") << "said once while it lasts";

    other->release();
    EXPECT_TRUE(store.save(entry("/v/after", 90, 4)));
    EXPECT_FALSE(store.isBusy());
    EXPECT_TRUE(store.find("/v/after"));
    EXPECT_TRUE(store.find("/v/before"));
    EXPECT_FALSE(store.find("/v/while-held"));
    EXPECT_FALSE(store.find("other")) << "the other program's write was rolled back";
    EXPECT_EQ(store.takeProblem(), "");
  }
}

// The file-size limit makes every write beyond it fail as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old_;
    tiny.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  struct rlimit old_ {};
  void (*oldHandler_)(int) = nullptr;
};

TEST(HistoryStore, AFullDiskTurnsRememberingOffAndSaysSoOnce) {
  struct Row {
    const char* name;
    bool fullAtOpening;
  } rows[] = {{"full while saving", false}, {"full at opening", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir tmp;
    std::string folder = withDatabase(tmp.path().toStdString() + "/full");
    HistoryStore store;
    bool allSaved = true;
    if (row.fullAtOpening) {
      // Not even the journal's index fits.
      FileSizeLimit limit(4096);
      allSaved = store.open(folder);
    } else {
      ASSERT_TRUE(store.open(folder));
      FileSizeLimit limit(64 * 1024);
      for (int i = 0; i < 200 && allSaved; ++i)
        allSaved = store.save(entry("/v/" + std::string(2000, 'a' + i % 26) + std::to_string(i), 90, i));
    }
    EXPECT_FALSE(allSaved);
    std::string line = store.takeProblem();
    EXPECT_NE(line.find("cannot write"), std::string::npos) << line;
    EXPECT_NE(line.find("playing without remembering"), std::string::npos) << line;
    EXPECT_FALSE(store.save(entry("/v/later", 90, 1)));
    EXPECT_EQ(store.takeProblem(), "");
  }
}

class HistoryServiceTest : public service_test::FakeSchedulerTest {};

TEST_F(HistoryServiceTest, SavesInOrderOffTheUiThreadAndAnswersOnIt) {
  QTemporaryDir tmp;
  app::HistoryService service(tmp.path().toStdString() + "/morvelo");
  int changes = 0;
  service.setOnChanged([&] { ++changes; });
  service.save(entry("/v/a", 80, 1));
  service.save(entry("/v/a", 95, 2));
  service.save(entry("/v/b", 30, 3));
  service.remove("/v/b");
  // Both questions are asked after the three saves and the remove, so their answers must reflect
  // all four: position 95 for /v/a, and one row left.
  auto found = service.find("/v/a");
  auto recent = service.recent(20);
  service.flush();
  std::optional<HistoryEntry> a = finish(std::move(found));
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->position, 95);
  EXPECT_EQ(finish(std::move(recent)).size(), 1u);
  // Three saves and one remove make four changes; the two reads add none.
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(printed.empty());
}

TEST_F(HistoryServiceTest, AStoreThatCannotOpenPrintsOneLineAndAnswersNothing) {
  app::HistoryService service("/proc/morvelo-x");
  service.save(entry("/v/a", 80, 1));
  auto found = service.find("/v/a");
  service.flush();
  EXPECT_FALSE(finish(std::move(found)));
  // The save and the find both meet the closed store, yet only one line is printed.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_NE(printed[0].find("playing without remembering"), std::string::npos) << printed[0];
}

// Closing waits for the last save, but not for another program's lock: the
// window closes soon, one line says what was lost, and the database is fine.
TEST_F(HistoryServiceTest, ClosingWhileAnotherProgramHoldsTheDatabaseEndsSoonAndSaysWhatIsLost) {
  QTemporaryDir tmp;
  std::string folder = withDatabase(tmp.path().toStdString() + "/morvelo");
  auto service = std::make_unique<app::HistoryService>(folder);
  service->save(entry("/v/landed", 90, 2));
  service->flush();
  OtherProgram other(folder + "/history.sqlite", "BEGIN IMMEDIATE; INSERT INTO history(source) VALUES('x')");
  for (int i = 0; i < 5; ++i) service->save(entry("/v/queued" + std::to_string(i), 90, 3 + i));
  const auto start = std::chrono::steady_clock::now();
  service.reset();  // what closing the window does
  const auto waited = std::chrono::steady_clock::now() - start;
  // A behaviour, not a speed: five lock waits would take ten seconds.
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
  ASSERT_EQ(printed.size(), 1u) << (printed.empty() ? "" : printed[0]);
  EXPECT_NE(printed[0].find("history: 5 change(s) not written before closing"), std::string::npos)
      << printed[0];
  other.release();

  HistoryStore store;
  ASSERT_TRUE(store.open(folder));
  EXPECT_TRUE(store.find("/v/landed"));
  EXPECT_FALSE(store.find("/v/queued0"));
  EXPECT_EQ(store.takeProblem(), "");
}

// A service that closed with a lock in the way works as before afterwards (a
// new screen over the same stores).
TEST_F(HistoryServiceTest, AfterABoundedCloseTheServiceSavesAgain) {
  QTemporaryDir tmp;
  std::string folder = withDatabase(tmp.path().toStdString() + "/morvelo");
  app::HistoryService service(folder);
  service.flush();  // its worker has opened the database: the other lock comes after
  {
    OtherProgram other(folder + "/history.sqlite",
                       "BEGIN IMMEDIATE; INSERT INTO history(source) VALUES('x')");
    service.save(entry("/v/lost", 90, 2));
    service.flushAtClose();
  }
  service.save(entry("/v/next-screen", 90, 3));
  auto found = service.find("/v/next-screen");
  service.flush();
  EXPECT_TRUE(finish(std::move(found)));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_NE(printed[0].find("1 change(s) not written"), std::string::npos) << printed[0];
}

TEST(SettingsStore, RoundTripsEveryValueInAPrivateFolder) {
  QTemporaryDir tmp;
  std::string folder = tmp.path().toStdString() + "/config/morvelo";
  {
    // The scope destroys the writing store before the modes are checked and a second store reads
    // the values back.
    app::SettingsStore s(folder);
    s.setVolume(60);
    s.setMuted(true);
    s.setPanelTab(1);
    s.setLastFolder("/home/u/Videos");
    s.setLastUrl("https://example.org/a.m3u8");
    s.setBackend(app::RenderBackend::swRgba);
  }
  EXPECT_EQ(modeOf(folder), 0700);
  EXPECT_EQ(modeOf(folder + "/morvelo.conf"), 0600);
  app::SettingsStore s(folder);
  EXPECT_EQ(s.volume(), 60);
  EXPECT_EQ(s.muted(), true);
  EXPECT_EQ(s.panelTab(), 1);
  EXPECT_EQ(s.lastFolder(), "/home/u/Videos");
  EXPECT_EQ(s.lastUrl(), "https://example.org/a.m3u8");
  EXPECT_EQ(s.backend(), app::RenderBackend::swRgba);
  // The file dialog shares this key in this file.
  QSettings raw(QString::fromStdString(folder + "/morvelo.conf"), QSettings::IniFormat);
  EXPECT_EQ(raw.value("dialog/lastFolder").toString(), "/home/u/Videos");
}

TEST(SettingsStore, JunkValuesReadAsAbsent) {
  QTemporaryDir tmp;
  std::string folder = tmp.path().toStdString() + "/morvelo";
  app::makePrivateFolder(folder);
  // The stream is a temporary, so the file is complete and closed before the store below reads it.
  std::ofstream(folder + "/morvelo.conf") << "[player]\nvolume=900\nmuted=maybe\n"
                                          << "[window]\ngeometry=-50000, 0, 800, 600\n"
                                          << "[panel]\ntab=7\n"
                                          << "[render]\nbackend=vulkan-magic\n"
                                          << "[url]\nlast=\n"
                                          << "\x01\x02 garbage line without equals\n";
  app::SettingsStore s(folder);
  EXPECT_FALSE(s.volume());
  EXPECT_FALSE(s.muted());
  EXPECT_FALSE(s.panelTab());
  EXPECT_FALSE(s.backend());
  EXPECT_FALSE(s.lastUrl());
  struct Case {
    const char* volume;
    bool valid;
  } volumes[] = {{"nan", false}, {"inf", false}, {"-1", false}, {"abc", false}, {"0", true}, {"100", true}};
  // Both ends of the range 0 to 100 are accepted and -1 is not. Each pass overwrites the volume
  // left by the one before.
  for (const Case& c : volumes) {
    QSettings raw(s.filePath(), QSettings::IniFormat);
    raw.setValue("player/volume", c.volume);
    // The value must be in the file before the new store reads it.
    raw.sync();
    app::SettingsStore again(folder);
    EXPECT_EQ(again.volume().has_value(), c.valid) << c.volume;
  }
}

// A settings file of `mode` in `folder`, this user's.
void ownFile(const std::string& folder, int mode) {
  app::makePrivateFolder(folder);
  std::ofstream(folder + "/morvelo.conf") << "[player]\nvolume=30\n";
  ::chmod((folder + "/morvelo.conf").c_str(), mode);
}

// A settings file of `mode` that root owns, in a folder of the unprivileged user.
void anotherUsersFile(const std::string& folder, int mode) {
  ownFile(folder, mode);
  EXPECT_EQ(::chown(folder.c_str(), ModesCount::kNobody, ModesCount::kNobody), 0);
}

// A settings file the player cannot use is said once, in one line, and nothing
// else changes: values read as absent, saving goes on where it can.
class SettingsFileTest : public service_test::FakeSchedulerTest {};

TEST_F(SettingsFileTest, AFileItCannotUseIsSaidOnceAndPlayingGoesOn) {
  struct Row {
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    ModesCount::Who who;
    const char* lineContains;  // "": no line
    bool saved;                // the volume set below is there for the next run
  } rows[] = {
      {"a folder in its place",
       [](const std::string& folder) { QDir().mkpath(QString::fromStdString(folder + "/morvelo.conf")); },
       ModesCount::anyone, "morvelo.conf is not a file", false},
      {"lines that are not settings",
       [](const std::string& folder) {
         app::makePrivateFolder(folder);
         std::ofstream(folder + "/morvelo.conf") << "[player]\nvolume=30\n\x01\x02 not a setting\n";
       },
       ModesCount::anyone, "cannot read all of", true},
      {"a file in its folder's place",
       [](const std::string& folder) { std::ofstream(folder) << "not a folder\n"; }, ModesCount::anyone,
       "(its folder cannot be made)", false},
      {"another user's folder",
       [](const std::string& folder) {
         app::makePrivateFolder(folder);
         ::chmod(folder.c_str(), 0755);
       },
       ModesCount::anotherUser, "cannot write", false},
      // The file is made 0600 as documented: a mode of the user's own is no fault.
      {"the user's own file, read-only", [](const std::string& folder) { ownFile(folder, 0400); },
       ModesCount::thisUser, "", true},
      {"the user's own file, unreadable", [](const std::string& folder) { ownFile(folder, 0200); },
       ModesCount::thisUser, "", true},
      {"another user's file", [](const std::string& folder) { anotherUsersFile(folder, 0644); },
       ModesCount::anotherUser, "cannot write", false},
      {"another user's unreadable file", [](const std::string& folder) { anotherUsersFile(folder, 0600); },
       ModesCount::anotherUser, "cannot read", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    printed.clear();
    QTemporaryDir tmp;
    std::string folder = tmp.path().toStdString() + "/morvelo";
    {
      if (!ModesCount::canMake(row.who)) {
        std::cout << "[ SKIPPED  ] " << row.name << ": only root can make another user's files\n";
        continue;
      }
      ModesCount modes(tmp.path().toStdString());
      modes.set(row.who, [&] {
        row.prepare(folder);
        return 0;
      });
      {
        app::SettingsStore s(folder);
        EXPECT_NE(s.volume(), 40);
        s.setVolume(40);
        s.sync();
        s.setMuted(true);
        s.sync();
      }  // and once more as it goes
      ASSERT_EQ(printed.size(), *row.lineContains ? 1u : 0u) << ::testing::PrintToString(printed);
      for (const std::string& line : printed) {
        EXPECT_NE(line.find("settings: "), std::string::npos) << line;
        EXPECT_NE(line.find(row.lineContains), std::string::npos) << line;
        EXPECT_EQ(line.find("playing without saving the settings") != std::string::npos, !row.saved) << line;
      }
    }
    // Read as the next run would (another store here would share this process's cache).
    QFile file(QString::fromStdString(folder + "/morvelo.conf"));
    std::string text = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
    EXPECT_EQ(text.find("volume=40") != std::string::npos, row.saved) << text;
  }
}

}  // namespace
