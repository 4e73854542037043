// SPDX-License-Identifier: GPL-3.0-or-later
// Playlist files as the player reads and writes them: the parser over text of
// every shape people and programs write, the reader over real files (relative
// and absolute entries, URIs, lists in lists, loops, folders, devices, junk, a
// huge list), the writer read back, and the shuffled order of a queue.
#include "queue/playlist_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "queue/playlist_reader.h"
#include "queue/playlist_writer.h"
#include "queue/shuffle_order.h"

namespace {

namespace fs = std::filesystem;
using app::ParsedPlaylist;
using app::PlaylistFormat;

// One entry as the parser should return it. A duration of 0 means no known length: it is expected
// both where a list gives no length and where it gives -1, as live streams do.
struct Expected {
  std::string location, title;
  double duration;
};

// Works on text alone, with no file system: locations are compared as written, since joining them
// to a folder is the job of resolvePlaylistEntry. For pls the number in the key gives the order,
// so File2 written before File1 still comes second, and a Title3 without a File3 makes no entry.
TEST(PlaylistParser, ReadsEntriesTitlesAndDurationsAndSkipsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    PlaylistFormat format;
    std::vector<Expected> entries;
  } cases[] = {
      {"plain m3u with comments and blank lines",
       "a.mp4\n\n# a comment\n/abs/b.mkv\n   \nhttp://host/c.ts\n",
       PlaylistFormat::m3u,
       {{"a.mp4", "", 0}, {"/abs/b.mkv", "", 0}, {"http://host/c.ts", "", 0}}},
      {"extended m3u",
       "#EXTM3U\n#EXTINF:123,Song One\none.mp3\n#EXTINF:-1,Live\nrtsp://cam/1\n",
       PlaylistFormat::m3u,
       {{"one.mp3", "Song One", 123}, {"rtsp://cam/1", "Live", 0}}},
      {"EXTINF attributes with a comma in quotes",
       "#EXTM3U\n#EXTINF:-1 tvg-name=\"a,b\" group-title=\"x\",Channel, the first\nhttp://tv/1\n",
       PlaylistFormat::m3u,
       {{"http://tv/1", "Channel, the first", 0}}},
      {"a title applies to the next entry only",
       "#EXTINF:5,First\nx.mp4\ny.mp4\n",
       PlaylistFormat::m3u,
       {{"x.mp4", "First", 5}, {"y.mp4", "", 0}}},
      {"UTF-8 byte-order mark and CRLF",
       "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:7,Caf\xC3\xA9\r\ncaf\xC3\xA9.mp4\r\n",
       PlaylistFormat::m3u,
       {{"caf\xC3\xA9.mp4", "Caf\xC3\xA9", 7}}},
      {"lone CR line ends", "a.mp4\rb.mp4\r", PlaylistFormat::m3u, {{"a.mp4", "", 0}, {"b.mp4", "", 0}}},
      {"invalid UTF-8 keeps its bytes",
       "#EXTINF:1,\xFF\xFEname\n\xFF\xFE.mp4\n",
       PlaylistFormat::m3u,
       {{"\xFF\xFE.mp4", "\xFF\xFEname", 1}}},
      {"pls in any order, numbered",
       "[playlist]\nTitle2=Two\nFile2=two.mp4\nFile1=one.mp4\nLength1=60\n"
       "NumberOfEntries=2\nVersion=2\n",
       PlaylistFormat::pls,
       {{"one.mp4", "", 60}, {"two.mp4", "Two", 0}}},
      {"pls with CRLF and a title without a file",
       "[Playlist]\r\nFile1=http://radio/s\r\nTitle3=ghost\r\n",
       PlaylistFormat::pls,
       {{"http://radio/s", "", 0}}},
      {"empty m3u", "#EXTM3U\n", PlaylistFormat::m3u, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedPlaylist list = app::parsePlaylist(c.text, c.format);
    // A list without entries is still a valid one: the "empty m3u" case expects ok together with
    // zero entries.
    ASSERT_TRUE(list.ok) << list.error;
    // The sizes must agree before the loop below, which counts over the expected entries but also
    // indexes the parsed ones.
    ASSERT_EQ(list.entries.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(list.entries[i].location, c.entries[i].location);
      EXPECT_EQ(list.entries[i].title, c.entries[i].title);
      EXPECT_DOUBLE_EQ(list.entries[i].duration, c.entries[i].duration);
    }
  }
}

TEST(PlaylistParser, RefusesJunk) {
  // The explicit length carries the string past its NUL byte. Built from the bare literal it would
  // end after "video.mp4" and its line end, which is a good m3u list.
  std::string binary("#EXTM3U\nvideo.mp4\n\x00\x01\x02garbage\x7f", 28);
  std::string random;
  // The factor is odd, so each run of 256 steps yields every byte value once, NUL and other
  // control bytes included. The sequence starts 13, 252 and is the same on each run.
  for (int i = 0; i < 4096; ++i) random += static_cast<char>((i * 7919 + 13) % 256);
  for (const std::string& junk : {binary, random}) {
    for (PlaylistFormat format : {PlaylistFormat::m3u, PlaylistFormat::pls}) {
      ParsedPlaylist list = app::parsePlaylist(junk, format);
      EXPECT_FALSE(list.ok);
      EXPECT_FALSE(list.error.empty());
    }
  }
  // Readable text is refused as well when it is to be pls and has no section header.
  EXPECT_FALSE(app::parsePlaylist("just some words\nno sections\n", PlaylistFormat::pls).ok);
}

TEST(PlaylistParser, NamesAndEntriesResolve) {
  // The name alone decides, by its last extension and in any letter case. A bare "m3u" has no
  // extension, and "a.m3u.txt" counts as txt.
  for (const char* name : {"a.m3u", "B.M3U8", "c.Pls", "/x/y.m3u8"})
    EXPECT_TRUE(app::isPlaylistName(name)) << name;
  for (const char* name : {"a.mp4", "m3u", "a.m3u.txt", "a.pls~"})
    EXPECT_FALSE(app::isPlaylistName(name)) << name;
  // An empty `resolved` means the entry is refused, as for a file URI that names another host.
  // Relative entries are joined to the folder without tidying, so "../up.mp4" keeps its dots.
  // Percent escapes become raw bytes even when these are not UTF-8, and a backslash is an ordinary
  // character of the name.
  struct Case {
    const char* location;
    const char* resolved;
  } cases[] = {
      {"clip.mp4", "/lists/clip.mp4"},
      {"sub/clip.mp4", "/lists/sub/clip.mp4"},
      {"../up.mp4", "/lists/../up.mp4"},
      {"/abs/clip.mp4", "/abs/clip.mp4"},
      {"file:///videos/caf%C3%A9.mp4", "/videos/caf\xC3\xA9.mp4"},
      {"file:///videos/%FF%FE.mp4", "/videos/\xFF\xFE.mp4"},
      {"file://localhost/v/a%20b.mp4", "/v/a b.mp4"},
      {"file://otherhost/v/a.mp4", ""},
      {"https://example.com/live.m3u8", "https://example.com/live.m3u8"},
      {"back\\slash.mp4", "/lists/back\\slash.mp4"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::resolvePlaylistEntry(c.location, "/lists"), c.resolved) << c.location;
}

// Gives each test a folder of its own on the real file system, with small files that need only
// exist, since nothing here decodes them.
class PlaylistFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("playlist_files_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left after a crash; TearDown does
    // not run then.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Writes a file and returns its full path. The folder part of `name` must exist already, because
  // a stream creates no folders and a failed write is not reported here. The temporary stream
  // closes at the end of its statement, so the text is on disk before the path is returned.
  std::string file(const std::string& name, const std::string& text = "media") {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  static std::vector<std::string> sources(const app::OpenedRows& opened) {
    std::vector<std::string> out;
    for (const app::QueueRow& row : opened.rows) out.push_back(row.source);
    return out;
  }
  fs::path dir;
};

// Relative, absolute, URI and titled entries become one row each; what names
// nothing playable is a struck-out row where it stands, with a notice.
TEST_F(PlaylistFiles, EntriesBecomeRowsAndTheUnplayableAreStruckOut) {
  const std::string rel = file("sub/rel.mp4"), abs = file("abs.mp4"), uri = file("uri é.mp4");
  const std::string titled = file("titled.mp4");
  const std::string list = file("list.m3u", "#EXTM3U\nsub/rel.mp4\n" + abs + "\nfile://" + dir.string() +
                                                "/uri%20%C3%A9.mp4\n#EXTINF:42,My Title\ntitled.mp4\n"
                                                "missing.mp4\nsub\n/dev/zero\nhttp://example.com/s.mp4\n");
  app::OpenedRows opened = app::rowsOfPlaylist(list);
  // An assertion that stops the test, because the checks below index rows 3 and 7 directly.
  ASSERT_EQ(sources(opened),
            (std::vector<std::string>{rel, abs, uri, titled, (dir / "missing.mp4").string(),
                                      (dir / "sub").string(), "/dev/zero", "http://example.com/s.mp4"}));
  std::vector<std::string> names;
  for (const app::QueueRow& row : opened.rows) names.push_back(row.displayName);
  EXPECT_EQ(names, (std::vector<std::string>{"rel.mp4", "abs.mp4", "uri é.mp4", "My Title", "missing.mp4",
                                             "sub", "zero", "http://example.com/s.mp4"}));
  EXPECT_DOUBLE_EQ(opened.rows[3].duration, 42);
  for (size_t i = 0; i < opened.rows.size(); ++i) {
    // Rows 4 to 6 are the missing file, the folder and the device. The address in row 7 is not
    // struck out, although nothing has shown that it can be reached.
    const bool dead = i >= 4 && i <= 6;
    EXPECT_EQ(opened.rows[i].failed, dead) << i;
    EXPECT_EQ(opened.rows[i].unplayable, dead) << i;
  }
  EXPECT_TRUE(opened.rows[7].isUrl);
  // The three dead entries share a single notice that gives their count.
  ASSERT_EQ(opened.notices.size(), 1u);
  EXPECT_NE(opened.notices[0].find("3 entries"), std::string::npos) << opened.notices[0];
}

// Lists in lists are read to a small depth; a list naming itself, or two lists
// naming each other, end as a struck-out row, never in a loop.
TEST_F(PlaylistFiles, ListsInListsAreReadWithoutLoops) {
  const std::string a = file("a.mp4"), b = file("b.mp4"), c = file("c.mp4");
  file("self.m3u", "a.mp4\nself.m3u\n");
  file("one.m3u8", "a.mp4\ntwo.pls\n");
  file("two.pls", "[playlist]\nFile1=b.mp4\nFile2=one.m3u8\n");
  file("d1.m3u", "a.mp4\nd2.m3u\n");
  file("d2.m3u", "b.mp4\nd3.m3u\n");
  file("d3.m3u", "c.mp4\nd4.m3u\n");
  file("d4.m3u", "a.mp4\n");
  // `struck` runs parallel to `sources`. In the d1 chain three lists are read, giving a, b and c;
  // d4.m3u is one level too deep, so it stands as a struck-out row and its own a.mp4 never
  // appears.
  struct Case {
    const char* list;
    std::vector<std::string> sources;
    std::vector<bool> struck;
  } cases[] = {
      {"self.m3u", {a, (dir / "self.m3u").string()}, {false, true}},
      {"one.m3u8", {a, b, (dir / "one.m3u8").string()}, {false, false, true}},
      {"d1.m3u", {a, b, c, (dir / "d4.m3u").string()}, {false, false, false, true}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.list);
    app::OpenedRows opened = app::rowsOfPlaylist((dir / k.list).string());
    EXPECT_EQ(sources(opened), k.sources);
    // Bounded by both sizes, because the comparison above does not stop the test when the row
    // counts differ.
    for (size_t i = 0; i < opened.rows.size() && i < k.struck.size(); ++i)
      EXPECT_EQ(opened.rows[i].unplayable, k.struck[i]) << i;
  }
}

// Lists that are no lists, or name nothing that plays, bring no rows and say why;
// nothing blocks (a FIFO named .m3u has no writer) and a huge list is cut.
TEST_F(PlaylistFiles, BadListsAreRefusedWithANotice) {
  std::string junk;
  for (int i = 0; i < 100000; ++i) junk += static_cast<char>((i * 31 + 7) % 256);
  file("junk.m3u", junk);
  // A missing file, a device and a folder: with no playable entry at all the struck-out rows are
  // dropped too, unlike in a list where something else plays.
  file("dead.m3u", "missing1.mp4\n/dev/null\n" + dir.string() + "\n");
  file("empty.pls", "");
  ASSERT_EQ(mkfifo((dir / "fifo.m3u").c_str(), 0600), 0);
  fs::create_directories(dir / "folder.m3u");
  // One byte over the limit. A file too large in bytes is refused whole, while one with too many
  // entries, tested further down, keeps its first ones.
  std::string big(static_cast<size_t>(app::kMaxPlaylistBytes) + 1, 'x');
  file("big.m3u", big);
  for (const char* name :
       {"junk.m3u", "dead.m3u", "empty.pls", "fifo.m3u", "folder.m3u", "big.m3u", "no.m3u"}) {
    SCOPED_TRACE(name);
    app::OpenedRows opened = app::rowsOfPlaylist((dir / name).string());
    EXPECT_TRUE(opened.rows.empty());
    ASSERT_EQ(opened.notices.size(), 1u);
    EXPECT_NE(opened.notices[0].find(name), std::string::npos) << opened.notices[0];
  }

  const std::string clip = file("clip.mp4");
  std::string lines = "#EXTM3U\n";
  // Every entry names the same clip, so the count also shows that duplicates are kept. The text
  // comes to about 3 MB and has to stay below kMaxPlaylistBytes, or the list would be refused
  // instead of cut.
  for (int i = 0; i < 100000; ++i) lines += "#EXTINF:1,Clip " + std::to_string(i) + "\nclip.mp4\n";
  app::OpenedRows opened = app::rowsOfPlaylist(file("long.m3u8", lines));
  EXPECT_EQ(opened.rows.size(), app::kMaxPlaylistEntries);
  // Titles count from 0, so with a limit of 10000 the last row kept is "Clip 9999".
  EXPECT_EQ(opened.rows.back().displayName, "Clip " + std::to_string(app::kMaxPlaylistEntries - 1));
  ASSERT_EQ(opened.notices.size(), 1u);
  EXPECT_NE(opened.notices[0].find(std::to_string(app::kMaxPlaylistEntries)), std::string::npos);
}

// Named items (the command line, the desktop) and drops: folders bring their
// videos in natural order, lists their entries, other files themselves.
TEST_F(PlaylistFiles, NamedItemsAndDropsExpandFoldersAndLists) {
  fs::create_directories(dir / "season");
  // Plain text order would put e10 before e2; natural order compares the numbers, 2 before 10.
  const std::string e10 = file("season/e10.mp4"), e2 = file("season/e2.mp4");
  file("season/notes.txt", "text");
  const std::string song = file("song.mp3"), clip = file("clip.mp4");
  const std::string list = file("l.m3u", "song.mp3\nclip.mp4\n");
  // The text file in the folder is left out, song.mp3 comes twice because it is named twice, and
  // the address ending in .m3u8 stays one row instead of being read as a list.
  EXPECT_EQ(sources(app::rowsOfNamedItems({(dir / "season").string(), list, song, "http://h/x.m3u8"})),
            (std::vector<std::string>{e2, e10, song, clip, song, "http://h/x.m3u8"}));
  EXPECT_EQ(sources(app::rowsOfDroppedFiles({clip, list, song})),
            (std::vector<std::string>{clip, song, clip}));
  // Named directly, a missing list leaves a struck-out row, whereas rowsOfPlaylist gives no row
  // for one, as no.m3u shows above.
  app::OpenedRows missing = app::rowsOfNamedItems({(dir / "gone.m3u").string()});
  ASSERT_EQ(missing.rows.size(), 1u);
  EXPECT_TRUE(missing.rows[0].unplayable) << "a list that is not there is no file for the core";
}

// What is saved reads back as the same rows: relative under the list's folder,
// absolute elsewhere, addresses as they are, names that need a URI in one.
TEST_F(PlaylistFiles, ASavedQueueReadsBackAsTheSameRows) {
  const std::string under = file("sub/under.mp4"), beside = file("beside.mp4");
  // Written bare, this name would read back as a comment line, so the writer puts "./" before it.
  const std::string hash = file("#hash.mp4");
  // The byte FF is not valid UTF-8, so the name cannot stand as it is in an m3u8 file. Its display
  // name below carries the replacement character instead.
  const std::string odd = file("odd\xFF.mp4");
  fs::create_directories(dir / "lists");
  const std::string elsewhere = file("lists/../elsewhere.mp4");
  std::vector<app::QueueRow> rows = {
      {under, "under.mp4", false, 61.4},
      {beside, "Beside, with a comma", false, 0},
      {hash, "#hash.mp4", false, 3},
      {odd, "odd\xEF\xBF\xBD.mp4", false, 0},
      {"https://example.com/a b?x=1", "example", true, 0},
  };
  const std::string saved = (dir / "saved.m3u8").string();
  // The folder passed to m3u8Of must be the one the list is saved in, since relative entries are
  // resolved against it on reading. An empty result means success; otherwise it holds the error.
  ASSERT_EQ(app::writeFileAtomically(saved, app::m3u8Of(rows, dir.string())), "");
  std::ifstream in(saved, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Searching backwards from position 0 tests for a prefix, so only the first three entries are
  // compared literally. Lengths are written in whole seconds, 61.4 as 61, and an unknown length of
  // 0 as -1.
  EXPECT_EQ(
      text.rfind("#EXTM3U\n#EXTINF:61,under.mp4\nsub/under.mp4\n#EXTINF:-1,Beside, with a comma\nbeside.mp4\n"
                 "#EXTINF:3,#hash.mp4\n./#hash.mp4\n",
                 0),
      0u)
      << text;
  app::OpenedRows back = app::rowsOfPlaylist(saved);
  ASSERT_EQ(back.rows.size(), rows.size()) << text;
  // Durations are left out of the comparison because the fraction is lost on saving.
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // The "./" stays in the path that is read back, so this row names the same file with a
    // different string.
    EXPECT_EQ(back.rows[i].source, i == 2 ? (dir / "./#hash.mp4").string() : rows[i].source);
    EXPECT_EQ(back.rows[i].displayName, rows[i].displayName);
    EXPECT_EQ(back.rows[i].isUrl, rows[i].isUrl);
    EXPECT_FALSE(back.rows[i].failed);
  }
  struct stat info {};
  ASSERT_EQ(stat(saved.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  (void)elsewhere;
}

TEST_F(PlaylistFiles, AFailedSaveLeavesTheOldFileAndNoTemporaryOne) {
  const std::string saved = file("keep.m3u8", "#EXTM3U\nold.mp4\n");
  EXPECT_NE(app::writeFileAtomically((dir / "no-such-folder/x.m3u8").string(), "x"), "");
  fs::create_directories(dir / "a-folder.m3u8");
  // The parent folder is writable here but a folder already holds the target's name, and a file
  // cannot replace it.
  EXPECT_NE(app::writeFileAtomically((dir / "a-folder.m3u8").string(), "#EXTM3U\n"), "");
  std::ifstream in(saved);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "#EXTM3U\nold.mp4\n");
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind(".morvelo-", 0), std::string::npos) << entry.path();
}

// ---------------------------------------------------------------- shuffle

std::vector<std::uint64_t> ids(std::uint64_t count) {
  // Ids start at 1, so id n is the nth row.
  std::vector<std::uint64_t> out;
  for (std::uint64_t i = 1; i <= count; ++i) out.push_back(i);
  return out;
}

// A random source that is fixed, so a round is the same each run.
app::ShuffleOrder::Random seeded(unsigned seed) {
  // Held by shared pointer so that copies of the callable go on with one common sequence instead
  // of each repeating it.
  auto state = std::make_shared<unsigned>(seed);
  return [state](std::size_t bound) {
    *state = *state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after few steps, so they are shifted out. Seed 1
    // with a bound of 19 gives 1103527590, then 4310654, then 10. The bound must not be 0.
    return static_cast<std::size_t>(*state >> 8) % bound;
  };
}

TEST(ShuffleOrder, EachRowPlaysOnceARoundAndLoopingStartsANewOne) {
  for (unsigned seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    app::ShuffleOrder order(seeded(seed));
    const std::vector<std::uint64_t> rows = ids(20);
    // Row 5 counts as played already, which leaves 19 draws for this round.
    order.restart(5);
    std::vector<std::uint64_t> played{5};
    // next() only proposes a row; moved() then reports that playback went there. The tests keep to
    // this pairing for each step.
    while (std::optional<std::uint64_t> next = order.next(rows, false)) {
      order.moved(*next);
      played.push_back(*next);
      // Ends the test if the order repeats rows and the loop would otherwise never finish.
      ASSERT_LE(played.size(), 20u);
    }
    EXPECT_EQ(std::set<std::uint64_t>(played.begin(), played.end()).size(), 20u);
    EXPECT_FALSE(order.hasNext(rows, false));
    EXPECT_TRUE(order.hasNext(rows, true));
    // Looping: a new round of all 20 again, not starting with the row that just played.
    std::vector<std::uint64_t> round;
    for (int i = 0; i < 20; ++i) {
      std::optional<std::uint64_t> next = order.next(rows, true);
      ASSERT_TRUE(next);
      order.moved(*next);
      round.push_back(*next);
    }
    // The row that ended one round may come anywhere in the next except first.
    EXPECT_NE(round.front(), played.back());
    EXPECT_EQ(std::set<std::uint64_t>(round.begin(), round.end()).size(), 20u);
  }
  app::ShuffleOrder one(seeded(3));
  one.restart(1);
  // With a single row the rule against an immediate repeat has to give way.
  EXPECT_EQ(one.next({1}, true), std::optional<std::uint64_t>(1)) << "a queue of one row loops on it";
  EXPECT_FALSE(app::ShuffleOrder(seeded(3)).next({}, true));
}

// Back goes through what this round played; forward again replays that walk
// before anything new is drawn; rows that went away are stepped over.
TEST(ShuffleOrder, BackAndForwardWalkThisRound) {
  app::ShuffleOrder order(seeded(9));
  std::vector<std::uint64_t> rows = ids(10);
  // Starts a round in which nothing has played yet, so there is nothing to go back to.
  order.restart(std::nullopt);
  EXPECT_FALSE(order.previous(rows));
  std::vector<std::uint64_t> played;
  for (int i = 0; i < 5; ++i) {
    std::uint64_t next = *order.next(rows, false);
    order.moved(next);
    played.push_back(next);
  }
  // Starts at 3 because played[4] is the current row; four steps lead back to played[0].
  for (int i = 3; i >= 0; --i) {
    std::optional<std::uint64_t> back = order.previous(rows);
    ASSERT_EQ(back, played[i]);
    order.moved(*back);
  }
  EXPECT_FALSE(order.previous(rows));
  for (int i = 1; i < 5; ++i) {
    std::optional<std::uint64_t> next = order.next(rows, false);
    ASSERT_EQ(next, played[i]);
    order.moved(*next);
  }
  // Drawn but not reported through moved(), so the current row is still played[4] for the checks
  // below.
  std::optional<std::uint64_t> fresh = order.next(rows, false);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(std::count(played.begin(), played.end(), *fresh), 0);
  // A removed row is no longer gone back to.
  std::vector<std::uint64_t> fewer;
  for (std::uint64_t id : rows)
    if (id != played[3]) fewer.push_back(id);
  // From played[4] the step back passes over the removed played[3] and lands on played[2].
  EXPECT_EQ(order.previous(fewer), played[2]);
  // Walking back and forth added nothing, the proposed row is absent, and the removed row is still
  // in the history: it is skipped, not erased.
  EXPECT_EQ(order.history(), played);
}

}  // namespace
