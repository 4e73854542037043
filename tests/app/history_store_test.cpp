// What the player remembers: the resume rules, the history database (real
// SQLite files in a temporary folder) with its faults, the worker that keeps it
// off the UI thread, and the settings file with junk in it.
#include "history/history_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>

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
// database) or is off, and one line says which.
TEST(HistoryStore, FaultsEndInAWorkingStoreOrOneClearLine) {
  struct Row {
    const char* name;
    std::function<std::string(const std::string& tmp)> prepare;  // gives the folder
    bool remembers;
    const char* lineContains;
  } rows[] = {
      {"corrupt file",
       [](const std::string& tmp) {
         std::string folder = tmp + "/corrupt";
         // The folder has to exist first, as an ofstream creates a file but not its parent.
         app::makePrivateFolder(folder);
         // The temporary stream closes at the end of this statement, so all 8192 bytes are in the
         // file before a store opens it. They lack the SQLite header.
         std::ofstream(folder + "/history.sqlite") << std::string(8192, 'x');
         return folder;
       },
       true, "moved aside"},
      {"damaged pages",
       [](const std::string& tmp) {
         std::string folder = tmp + "/damaged";
         {
           // The scope ends this store before the file is overwritten. The 200 rows make the
           // database large enough to have pages where the damage lands.
           HistoryStore store;
           store.open(folder);
           for (int i = 0; i < 200; ++i) store.save(entry("/v/" + std::to_string(i), 90, i));
         }
         // Keep the header, scribble over the pages after it.
         std::fstream f(folder + "/history.sqlite", std::ios::in | std::ios::out | std::ios::binary);
         // With SQLite's default 4096-byte pages, writing 8192 bytes from offset 4196 leaves page
         // 1 whole, then hits page 2 from its byte 100, all of page 3 and the first 100 bytes of
         // page 4.
         f.seekp(4096 + 100);
         f << std::string(8192, '\x5a');
         return folder;
       },
       true, "moved aside"},
      {"locked by another instance",
       [](const std::string& tmp) {
         std::string folder = tmp + "/locked";
         // This store only creates the database and is gone on return. The lock itself is taken in
         // the loop below, since a row can hand back nothing but a folder.
         HistoryStore store;
         store.open(folder);
         return folder;
       },
       false, "locked"},
      {"folder cannot be made (read-only file system)", [](const std::string&) { return "/proc/morvelo-x"; },
       false, "cannot make"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Declared before the store, so the folder is deleted only after the store has closed its
    // files.
    QTemporaryDir tmp;
    std::string folder = row.prepare(tmp.path().toStdString());
    sqlite3* holder = nullptr;
    // The row's name selects this step: a row whose name contains "locked" gets a foreign
    // connection that holds the lock until the end of the pass.
    if (std::string(row.name).find("locked") != std::string::npos) {
      ASSERT_EQ(sqlite3_open((folder + "/history.sqlite").c_str(), &holder), SQLITE_OK);
      ASSERT_EQ(
          sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
          SQLITE_OK);
    }
    HistoryStore store;
    bool opened = store.open(folder);
    // Taking the line also clears it, which is why the second takeProblem below must be empty even
    // after a refused save.
    std::string line = store.takeProblem();
    EXPECT_EQ(opened, row.remembers);
    EXPECT_NE(line.find(row.lineContains), std::string::npos) << line;
    EXPECT_NE(line.find("history:"), std::string::npos) << line;
    EXPECT_EQ(store.save(entry("/v/after", 90, 1)), row.remembers);
    EXPECT_EQ(store.find("/v/after").has_value(), row.remembers);
    EXPECT_EQ(store.takeProblem(), "") << "said once";
    if (row.remembers) {
      // A damaged database is renamed, not deleted, and exactly one such copy may exist after one
      // open.
      QStringList aside = QDir(QString::fromStdString(folder)).entryList({"history.sqlite.corrupt-*"});
      EXPECT_EQ(aside.size(), 1) << aside.join(",").toStdString();
    }
    if (holder) sqlite3_close(holder);
  }
}

TEST(HistoryStore, AFullDiskTurnsRememberingOffAndSaysSoOnce) {
  QTemporaryDir tmp;
  std::string folder = tmp.path().toStdString() + "/full";
  HistoryStore store;
  ASSERT_TRUE(store.open(folder));
  ASSERT_TRUE(store.save(entry("/v/first", 90, 1)));
  // The file-size limit makes every write beyond it fail as a full disk does.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // The default action of SIGXFSZ ends the process. With the signal ignored, the write returns an
  // error that the store can handle.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  // Only the soft limit drops, to 65536 bytes, so the old value can be restored without
  // privileges.
  tiny.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &tiny);
  bool allSaved = true;
  // Each source is over 2000 bytes and is repeated in the display name, so 200 rows need far more
  // than 64 KiB. The loop ends at the first refused save.
  for (int i = 0; i < 200 && allSaved; ++i)
    allSaved = store.save(entry("/v/" + std::string(2000, 'a' + i % 26) + std::to_string(i), 90, i));
  // The limit and the handler apply to the whole process, so both are put back before any check
  // can end the test.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(allSaved);
  std::string line = store.takeProblem();
  EXPECT_NE(line.find("playing without remembering"), std::string::npos) << line;
  // There is room again by now, but the store stays off after the failure and does not repeat its
  // line.
  EXPECT_FALSE(store.save(entry("/v/later", 90, 1)));
  EXPECT_EQ(store.takeProblem(), "");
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

}  // namespace
