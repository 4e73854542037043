// SPDX-License-Identifier: GPL-3.0-or-later
// The file browser's folder reading: natural order, the extension filter, names
// from raw bytes, and listings of real folders made for each test (a non-UTF-8
// name, an unreadable folder, 10 000 files), directly and through the model
// whose reading runs on a worker thread.
#include "browser/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "browser/file_browser_model.h"

namespace {

namespace fs = std::filesystem;
using app::FileBrowserModel;
using app::FolderEntry;

// ---- pure parts ----------------------------------------------------------------

TEST(NaturalOrder, ComparesDigitRunsByValueAndLettersWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  const Case cases[] = {
      {"clip2.mp4", "clip10.mp4", true},
      {"clip10.mp4", "clip2.mp4", false},
      {"Episode 9", "episode 10", true},
      {"a.mp4", "B.mp4", true},
      {"B.mp4", "a.mp4", false},
      {"x1y2", "x1y10", true},
      {"007.mkv", "7.mkv", false},
      {"7.mkv", "007.mkv", true},  // equal value: fewer zeros first
      {"clip", "clip1", true},
      {"clip1", "clip", false},
      {"99999999999999999999a", "100000000000000000000a", true},  // longer than any integer type
      {"Abc", "abc", true},
      {"abc", "Abc", false},  // equal but for case: still ordered
      {"same", "same", false},
      {"", "a", true},
      {"第2集.mp4", "第10集.mp4", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::naturalLess(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less)
        << c.a << " < " << c.b;
  }
}

TEST(NaturalOrder, SortsFoldersFirstThenFilesEachInNaturalOrder) {
  std::vector<FolderEntry> entries = {
      {"clip10.mp4", "clip10.mp4", false}, {"b", "b", true},
      {"Clip1.MKV", "Clip1.MKV", false},   {"a10", "a10", true},
      {"clip2.mp4", "clip2.mp4", false},   {"a9", "a9", true},
  };
  app::sortEntries(entries);
  std::vector<std::string> names;
  for (auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a9", "a10", "b", "Clip1.MKV", "clip2.mp4", "clip10.mp4"}));
}

TEST(VideoExtensions, TheThirteenInAnyCaseAndNothingElse) {
  const char* accepted[] = {"a.mp4", "a.mkv", "a.avi",   "a.mov", "a.wmv",    "a.flv", "a.webm",
                            "a.m4v", "a.mpg", "a.mpeg",  "a.ts",  "a.m2ts",   "a.mts", "A.MP4",
                            "b.MkV", "c.Ts",  "x.y.mov", ".mp4",  "café.WEBM"};
  const char* refused[] = {"a.txt", "a.mp3", "a.mp4.part", "mp4", "a", "a.", "a.m4a", "a.mp44", "a.srt"};
  for (const char* name : accepted) EXPECT_TRUE(app::hasVideoExtension(name)) << name;
  for (const char* name : refused) EXPECT_FALSE(app::hasVideoExtension(name)) << name;
}

TEST(DisplayName, ValidUtf8AsIsAndEveryInvalidByteAsReplacement) {
  struct Case {
    std::string bytes;
    QString shown;
  };
  const QChar r = QChar::ReplacementCharacter;
  const Case cases[] = {
      {"clip.mp4", "clip.mp4"},
      {"caf\xc3\xa9.mp4", QString::fromUtf8("café.mp4")},
      {"caf\xe9.mp4", QString("caf") + r + ".mp4"},    // Latin-1 é
      {"\xff\xfe.mkv", QString(r) + r + ".mkv"},       // bytes never valid in UTF-8
      {"a\xe6\x97.ts", QString("a") + r + r + ".ts"},  // a cut-off sequence: one per byte
      {"\xe7\xac\xac"
       "2"
       "\xe9\x9b\x86",
       QString::fromUtf8("第2集")},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(app::displayNameOfBytes(c.bytes), c.shown) << c.bytes;
}

TEST(Paths, JoinAndParent) {
  EXPECT_EQ(app::joinPath("/a/b", "c"), "/a/b/c");
  EXPECT_EQ(app::joinPath("/", "c"), "/c");
  EXPECT_EQ(app::joinPath("/a/", "c"), "/a/c");
  EXPECT_EQ(app::parentFolder("/a/b"), "/a");
  EXPECT_EQ(app::parentFolder("/a/b/"), "/a");
  EXPECT_EQ(app::parentFolder("/a"), "/");
  EXPECT_EQ(app::parentFolder("/"), "/");
  EXPECT_EQ(app::parentFolder("/a\\b/c\\d"), "/a\\b");  // a backslash is part of a name
}

// ---- real folders --------------------------------------------------------------

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/morvelo-browser-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~Folder() {
    chmodAll(path_);
    fs::remove_all(path_);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const {
    std::string p = app::joinPath(path_, name);
    std::ofstream(p) << "x";
    return p;
  }
  std::string folder(const std::string& name) const {
    std::string p = app::joinPath(path_, name);
    fs::create_directories(p);
    return p;
  }

 private:
  static void chmodAll(const std::string& root) {
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  std::string path_;
};

std::vector<std::string> namesOf(const app::FolderListing& listing) {
  std::vector<std::string> names;
  for (auto& e : listing.entries) names.push_back((e.isFolder ? "[d] " : "") + e.name);
  return names;
}

// Lists `folder` as a user without rights to it would. Root reads everything, so
// when the tests run as root this thread's file-system user becomes nobody.
app::FolderListing listWithoutRights(const std::string& folder) {
  bool root = geteuid() == 0;
  if (root) setfsuid(65534);
  app::FolderListing listing = app::listFolder(folder);
  if (root) setfsuid(0);
  return listing;
}

TEST(ListFolder, SubfoldersAndVideosInNaturalOrderWithoutHiddenOrOtherFiles) {
  Folder dir;
  dir.file("clip10.mp4");
  dir.file("clip2.MKV");
  dir.file("Clip1.webm");
  dir.file("notes.txt");
  dir.file("song.mp3");
  dir.file(".hidden.mp4");
  dir.folder("Season 10");
  dir.folder("season 9");
  dir.folder(".config");
  dir.folder("folder.mp4");  // a folder named like a video is a folder
  fs::create_symlink(dir.path() + "/season 9", dir.path() + "/link to season");
  fs::create_symlink(dir.path() + "/clip10.mp4", dir.path() + "/linked.mp4");
  fs::create_symlink(dir.path() + "/gone.mp4", dir.path() + "/broken.mp4");

  app::FolderListing listing = app::listFolder(dir.path());
  ASSERT_TRUE(listing.ok) << listing.error;
  EXPECT_EQ(namesOf(listing),
            (std::vector<std::string>{"[d] folder.mp4", "[d] link to season", "[d] season 9", "[d] Season 10",
                                      "Clip1.webm", "clip2.MKV", "clip10.mp4", "linked.mp4"}));
}

TEST(ListFolder, NamesThatAreNotUtf8AreListedWithTheirBytesAndShownWithReplacement) {
  Folder dir;
  std::string bytes = "caf\xe9 \xff.mp4";
  std::string path = dir.file(bytes);
  dir.folder("d\xfe");
  app::FolderListing listing = app::listFolder(dir.path());
  ASSERT_TRUE(listing.ok) << listing.error;
  ASSERT_EQ(listing.entries.size(), 2u);
  EXPECT_EQ(listing.entries[0].name, "d\xfe");
  EXPECT_EQ(listing.entries[0].displayName, QString("d") + QChar::ReplacementCharacter);
  EXPECT_EQ(listing.entries[1].name, bytes);
  EXPECT_EQ(listing.entries[1].displayName,
            QString("caf") + QChar::ReplacementCharacter + " " + QChar::ReplacementCharacter + ".mp4");
  // The bytes lead back to the file.
  EXPECT_EQ(access(app::joinPath(dir.path(), listing.entries[1].name).c_str(), R_OK), 0);
}

TEST(ListFolder, AFolderThatCannotBeReadGivesItsReasonAndNoEntries) {
  Folder dir;
  std::string locked = dir.folder("locked");
  dir.file("locked/inside.mp4");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);

  struct Case {
    std::string folder;
    std::string error;
    bool withoutRights;
  };
  const Case cases[] = {
      {locked, "Permission denied", true},
      {dir.path() + "/missing", "No such file or directory", false},
      {dir.file("plain.mp4"), "Not a directory", false},
  };
  for (const Case& c : cases) {
    app::FolderListing listing = c.withoutRights ? listWithoutRights(c.folder) : app::listFolder(c.folder);
    EXPECT_FALSE(listing.ok) << c.folder;
    EXPECT_EQ(listing.error, c.error) << c.folder;
    EXPECT_TRUE(listing.entries.empty()) << c.folder;
  }
}

TEST(ListFolder, TenThousandFilesAreAllListedInOrder) {
  Folder dir;
  for (int i = 0; i < 10000; ++i) dir.file("clip" + std::to_string(i) + (i % 2 ? ".mp4" : ".txt"));
  app::FolderListing listing = app::listFolder(dir.path());
  ASSERT_TRUE(listing.ok) << listing.error;
  ASSERT_EQ(listing.entries.size(), 5000u);
  for (size_t k = 0; k < listing.entries.size(); ++k)
    ASSERT_EQ(listing.entries[k].name, "clip" + std::to_string(2 * k + 1) + ".mp4") << k;
}

// ---- the model -------------------------------------------------------------------

// Runs the event loop (where the worker's results arrive) until `done`.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

struct Row {
  QString name;
  bool isFolder;
  bool isUp;
};
std::vector<Row> rowsOf(const FileBrowserModel& model) {
  std::vector<Row> rows;
  for (int i = 0; i < model.rowCount(); ++i) {
    QModelIndex index = model.index(i);
    rows.push_back({model.data(index, FileBrowserModel::NameRole).toString(),
                    model.data(index, FileBrowserModel::IsFolderRole).toBool(),
                    model.data(index, FileBrowserModel::IsUpRole).toBool()});
  }
  return rows;
}

TEST(FileBrowserModel, ReadsOffTheUiThreadAndShowsTheResultOnIt) {
  Folder dir;
  for (int i = 0; i < 10000; ++i) dir.file("v" + std::to_string(i) + ".mkv");
  dir.folder("sub");
  FileBrowserModel model;
  int resets = 0;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    ++resets;
  });
  model.openFolderBytes(dir.path());
  // The call returns at once: nothing is read on this thread and nothing has changed yet.
  EXPECT_TRUE(model.loading());
  EXPECT_EQ(model.rowCount(), 0);
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(model.folderBytes(), dir.path());
  EXPECT_EQ(model.currentPath(), QString::fromStdString(dir.path()));
  ASSERT_EQ(model.rowCount(), 1 + 1 + 10000);  // up, "sub", the videos
  std::vector<Row> rows = rowsOf(model);
  EXPECT_TRUE(rows[0].isUp && rows[0].isFolder);
  EXPECT_EQ(rows[0].name, "..");
  EXPECT_EQ(rows[1].name, "sub");
  EXPECT_EQ(rows[2].name, "v0.mkv");
  EXPECT_EQ(rows[3].name, "v1.mkv");
  EXPECT_EQ(rows.back().name, "v9999.mkv");
  EXPECT_TRUE(model.errorText().isEmpty());
}

TEST(FileBrowserModel, EntersFoldersGoesUpAndKeepsEverythingWhenAFolderCannotBeRead) {
  Folder dir;
  dir.folder("a");
  dir.file("a/clip.mp4");
  std::string locked = dir.folder("b");
  FileBrowserModel model;
  model.openFolderBytes(dir.path());
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  ASSERT_EQ(model.rowCount(), 3);  // up, a, b

  model.activate(1);  // "a"
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_EQ(model.folderBytes(), dir.path() + "/a");
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(rowsOf(model)[1].name, "clip.mp4");
  EXPECT_EQ(model.pathOfRow(1), dir.path() + "/a/clip.mp4");
  model.activate(1);  // a video: a click does not enter anything
  EXPECT_FALSE(model.loading());

  model.activate(0);  // up
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_EQ(model.folderBytes(), dir.path());

  // A folder that vanished since it was listed: an inline message, nothing else changes.
  fs::remove(locked);
  model.activate(2);
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_EQ(model.errorText(),
            QString::fromStdString("Cannot open folder: " + locked + ": No such file or directory"));
  EXPECT_EQ(model.folderBytes(), dir.path());
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(rowsOf(model)[2].name, "b");

  // The next folder that reads clears the message.
  model.activate(1);
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_TRUE(model.errorText().isEmpty());
  EXPECT_EQ(model.folderBytes(), dir.path() + "/a");
}

// Counts the queued calls (a worker's listing coming back) delivered to the
// given objects, and eats those meant for objects that are gone.
class ListingDeliveries : public QObject {
 public:
  ListingDeliveries() { QCoreApplication::instance()->installEventFilter(this); }
  ~ListingDeliveries() override { QCoreApplication::instance()->removeEventFilter(this); }
  std::vector<const QObject*> watched;  // counted
  std::vector<const QObject*> gone;     // destroyed: a call to one is a fault
  int delivered = 0;
  int toGone = 0;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::MetaCall) return false;
    auto in = [&](const std::vector<const QObject*>& list) {
      return std::find(list.begin(), list.end(), receiver) != list.end();
    };
    if (in(gone)) {
      ++toGone;
      return true;  // not delivered: the object is freed memory
    }
    delivered += in(watched);
    return false;
  }
};

// Reads every listing that is on its way and delivers its result.
void finishAllReadings() {
  ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60000)) << "a reading never ended";
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(FileBrowserModel, TheNewestRequestWinsAndTheRootHasNoUpEntry) {
  // The older request reads 20 000 links, each followed to what it names; the
  // newer one reads "/". The newer listing comes back first, and the older one
  // arrives after it: it must not replace it.
  Folder big;
  const std::string target = big.file("target.mp4");
  for (int i = 0; i < 20000; ++i) fs::create_symlink(target, big.path() + "/v" + std::to_string(i) + ".mp4");
  FileBrowserModel model;
  ListingDeliveries deliveries;
  deliveries.watched = {&model};
  int deliveredWhenLoaded = 0;
  QObject::connect(&model, &FileBrowserModel::loadingChanged, [&] {
    if (!model.loading()) deliveredWhenLoaded = deliveries.delivered;
  });
  model.openFolderBytes(big.path());
  model.openFolderBytes("/");
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_EQ(deliveredWhenLoaded, 1) << "the older listing came back before the newer one";
  finishAllReadings();
  EXPECT_EQ(deliveries.delivered, 2) << "the older listing never came back";
  EXPECT_EQ(model.folderBytes(), "/");
  ASSERT_GT(model.rowCount(), 0);
  EXPECT_FALSE(rowsOf(model)[0].isUp);
  EXPECT_FALSE(model.loading());
}

TEST(FileBrowserModel, ANonUtf8FolderNameIsShownWithReplacementAndEnteredByItsBytes) {
  Folder dir;
  std::string name = "d\xe9";
  dir.folder(name);
  dir.file(name + "/\xff.mp4");
  FileBrowserModel model;
  model.openFolderBytes(dir.path());
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(rowsOf(model)[1].name, QString("d") + QChar::ReplacementCharacter);
  model.activate(1);
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_EQ(model.folderBytes(), dir.path() + "/" + name);
  EXPECT_TRUE(model.errorText().isEmpty()) << model.errorText().toStdString();
  EXPECT_EQ(model.pathOfRow(1), dir.path() + "/" + name + "/\xff.mp4");
}

// A model that goes while its folder is read is never called back: neither
// when it goes during the reading nor when the listing is already on its way
// back. The readings end, and a new model reads the same folder.
TEST(FileBrowserModel, AModelDestroyedWhileReadingIsNeverCalledBack) {
  Folder dir;
  for (int i = 0; i < 3000; ++i) dir.file("v" + std::to_string(i) + ".mp4");
  ListingDeliveries deliveries;
  for (bool listingOnItsWay : {false, true}) {
    SCOPED_TRACE(listingOnItsWay ? "destroyed with the listing on its way back" : "destroyed while reading");
    for (int i = 0; i < 5; ++i) {
      auto model = std::make_unique<FileBrowserModel>();
      model->openFolderBytes(dir.path());
      EXPECT_TRUE(model->loading());
      if (listingOnItsWay) ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
      deliveries.gone.push_back(model.get());
      model.reset();
    }
    finishAllReadings();
    EXPECT_EQ(deliveries.toGone, 0) << "a listing was delivered to a destroyed model";
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
  }
  deliveries.gone.clear();  // addresses a new model may take again

  FileBrowserModel model;
  model.openFolderBytes(dir.path());
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  EXPECT_EQ(model.rowCount(), 1 + 3000);
  EXPECT_EQ(model.folderBytes(), dir.path());
}

// Playlist files are listed beside the videos: a double click plays their entries.
TEST(FileBrowserModel, ListsPlaylistFilesBesideVideos) {
  Folder dir;
  for (const char* name : {"b.m3u8", "a.mp4", "c.PLS", "d.m3u", "notes.txt", "e.m3u.bak"}) dir.file(name);
  FileBrowserModel model;
  model.openFolderBytes(dir.path());
  ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
  QStringList names;
  for (const Row& row : rowsOf(model))
    if (!row.isUp) names << row.name;
  EXPECT_EQ(names, (QStringList{"a.mp4", "b.m3u8", "c.PLS", "d.m3u"}));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
