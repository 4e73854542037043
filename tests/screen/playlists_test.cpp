// SPDX-License-Identifier: GPL-3.0-or-later
// Playlist files, folders, shuffle and saving through the real screen and
// libmpv: a list from the command line, a drop or the file dialog becomes one
// row per entry and the core only ever gets the entries; a folder comes in
// natural order; shuffle plays each row once a round; a saved queue reads back.
#include <filesystem>
#include <fstream>
#include <set>

#include "queue/playlist_file.h"
#include "queue/playlist_reader.h"
#include "real_player_screen.h"

namespace {

using namespace screen_test;
namespace fs = std::filesystem;

class PlaylistsTest : public RealPlayerScreenTest {
 protected:
  void beforeState() override {
    dir = service_test::mediaDir() / ("playlists-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
  }
  void TearDown() override {
    RealPlayerScreenTest::TearDown();
    fs::remove_all(dir);
  }
  // A clip of `seconds` under the test's folder (a copy of one made once).
  std::string clip(const std::string& name, int seconds = 20) {
    const fs::path made = service_test::makeClip(
        "playlist-" + std::to_string(seconds) + "s.mp4",
        "-f lavfi -i testsrc=size=160x120:rate=30 -t " + std::to_string(seconds) + " -pix_fmt yuv420p");
    fs::copy_file(made, dir / name, fs::copy_options::overwrite_existing);
    return (dir / name).string();
  }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  // The four kinds of entry: relative, absolute, a file: URI and a titled one.
  std::string fourEntryList() {
    rel = clip("sub/rel.mp4"), abs = clip("abs.mp4"), uri = clip("uri é.mp4"), titled = clip("titled.mp4");
    return write("four.m3u", "#EXTM3U\nsub/rel.mp4\n" + abs + "\nfile://" + dir.string() +
                                 "/uri%20%C3%A9.mp4\n#EXTINF:20,A Title\ntitled.mp4\n");
  }
  bool plays(const std::string& path) {
    return settle([&] {
      return state->mpv().getProperty("path") == path && state->mpv().getPosition().value_or(0) > 0.1;
    });
  }
  std::vector<std::string> rowSources() const {
    std::vector<std::string> out;
    for (const app::QueueRow& row : state->queue().rows()) out.push_back(row.source);
    return out;
  }
  std::vector<std::string> rowNames() const {
    std::vector<std::string> out;
    for (const app::QueueRow& row : state->queue().rows()) out.push_back(row.displayName);
    return out;
  }
  // The core held one file, never a playlist of its own.
  void expectCoreHoldsOneFile() {
    EXPECT_EQ(state->mpv().getProperty("playlist-count"), "1");
    const std::string path = state->mpv().getProperty("path").value_or("");
    EXPECT_FALSE(app::isPlaylistName(path)) << path;
  }

  fs::path dir;
  std::string rel, abs, uri, titled;
};

// One row per entry, whatever way the list comes in (the browser's double click
// opens as a drop does); each plays in the core as
// itself when the queue reaches it.
TEST_F(PlaylistsTest, AListGivesOneRowPerEntryByCommandLineDropAndDialog) {
  const std::string list = fourEntryList();
  const std::vector<std::string> names{"rel.mp4", "abs.mp4", "uri é.mp4", "A Title"};
  for (const char* way : {"command line", "drop", "dialog", "browser"}) {
    SCOPED_TRACE(way);
    commandLine.clear();
    if (std::string(way) == "command line") commandLine = {list};
    makeState();
    startOnSoftware();
    if (std::string(way) == "drop") async::detach(state->_onFilesDropped({list}));
    if (std::string(way) == "browser") state->openFromBrowser(list);
    if (std::string(way) == "dialog") {
      pickedFiles = {list};
      async::detach(state->_openVideoFile());
    }
    ASSERT_TRUE(plays(rel)) << state->mpv().getProperty("path").value_or("nothing");
    EXPECT_EQ(rowSources(), (std::vector<std::string>{rel, abs, uri, titled}));
    EXPECT_EQ(rowNames(), names);
    expectCoreHoldsOneFile();
    for (const std::string& next : {abs, uri, titled}) {
      async::detach(state->playNextInQueue());
      ASSERT_TRUE(plays(next));
      expectCoreHoldsOneFile();
    }
    ASSERT_TRUE(settle([&] { return titles().back() == "Morvelo | A Title"; }));
  }
}

// A list that names nothing playable is a notice over what plays, which goes
// on; one with dead entries strikes them out and plays the rest.
TEST_F(PlaylistsTest, BadListsLeaveWhatPlaysAndStrikeOutDeadEntries) {
  const std::string playing = clip("playing.mp4");
  std::string junk;
  for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 131 + 3) % 256);
  const std::string junkList = write("junk.m3u", junk);
  const std::string dead = write("dead.m3u8", "/dev/zero\n" + dir.string() + "\nmissing.mp4\n");
  const std::string self = write("self.m3u", "self.m3u\n");
  startOnSoftware();
  async::detach(state->_onFilesDropped({playing}));
  ASSERT_TRUE(plays(playing));
  for (const std::string& list : {junkList, dead, self}) {
    SCOPED_TRACE(list);
    async::detach(state->_onFilesDropped({list}));
    ASSERT_TRUE(settle([&] {
      return state->chrome().notice().value_or("").find(app::displayNameOfPath(list)) != std::string::npos;
    }));
    EXPECT_EQ(state->queue().size(), 1u);
    EXPECT_FALSE(state->errorMessage());
    EXPECT_TRUE(state->isPlaying());
    EXPECT_EQ(state->mpv().getProperty("path"), playing);
  }
  // 100,000 lines are read off the UI thread (the drop returns before any row
  // joins), and the first 10,000 entries join with a notice.
  std::string lines = "#EXTM3U\n";
  for (int i = 0; i < 50000; ++i) lines += "#EXTINF:20,Row " + std::to_string(i) + "\nplaying.mp4\n";
  const std::string huge = write("huge.m3u8", lines);
  async::detach(state->_onFilesDropped({huge}));
  EXPECT_EQ(state->queue().size(), 1u) << "the list was read on the UI thread";
  ASSERT_TRUE(settle([&] { return state->queue().size() == 1 + app::kMaxPlaylistEntries; }, 30));
  EXPECT_NE(state->chrome().notice().value_or("").find("10000"), std::string::npos);
  ASSERT_TRUE(plays(playing));
  state->clearQueue();
  async::detach(state->_onFilesDropped({playing}));
  ASSERT_TRUE(settle([&] { return state->queue().size() == 1; }));

  const std::string good = clip("good.mp4");
  write("mixed.m3u", "/dev/zero\ngood.mp4\n");
  async::detach(state->_onFilesDropped({(dir / "mixed.m3u").string()}));
  ASSERT_TRUE(plays(good)) << "the struck-out row before it was not passed over";
  ASSERT_EQ(state->queue().size(), 3u);
  EXPECT_TRUE(state->queue().rows()[1].failed);
  // Chosen again, a struck-out row stays out of the core.
  async::detach(state->playQueueRow(1));
  settle([] { return false; }, 1);
  EXPECT_TRUE(state->queue().rows()[1].failed);
  EXPECT_NE(state->mpv().getProperty("path"), "/dev/zero");
}

// A list the core would read by its content (a name that says nothing of it) is
// no file to play: struck out, and the core holds none of its entries.
TEST_F(PlaylistsTest, AListByContentIsStruckOutAndItsEntriesNeverPlay) {
  const std::string inner = clip("inner.mp4"), after = clip("after.mp4");
  const std::string disguised = write("disguised.txt", "#EXTM3U\ninner.mp4\n");
  commandLine = {disguised, after};
  makeState();
  startOnSoftware();
  ASSERT_TRUE(plays(after)) << state->mpv().getProperty("path").value_or("nothing");
  ASSERT_EQ(state->queue().size(), 2u);
  EXPECT_TRUE(state->queue().rows()[0].failed);
  expectCoreHoldsOneFile();
  for (const std::string& title : titles()) EXPECT_EQ(title.find("inner"), std::string::npos) << title;
}

// A folder named on the command line fills the queue in natural order, as a
// dropped folder does; the core never gets the folder.
TEST_F(PlaylistsTest, AFolderOnTheCommandLineGivesItsVideosInNaturalOrder) {
  fs::create_directories(dir / "season");
  const std::string e1 = clip("season/ep1.mp4"), e2 = clip("season/ep2.mp4"), e10 = clip("season/ep10.mp4");
  write("season/notes.txt", "not a video");
  commandLine = {(dir / "season").string()};
  makeState();
  startOnSoftware();
  ASSERT_TRUE(plays(e1));
  EXPECT_EQ(rowSources(), (std::vector<std::string>{e1, e2, e10}));
  expectCoreHoldsOneFile();
}

// Shuffled, a 20-row queue plays every row once before any comes again, as the
// clips end by themselves; with the queue's loop a new round follows.
TEST_F(PlaylistsTest, ShufflePlaysEveryRowOfTwentyOnceBeforeAnyRepeats) {
  std::vector<std::string> clips;
  for (int i = 0; i < 20; ++i) clips.push_back(clip("s" + std::to_string(i) + ".mp4", 1));
  startOnSoftware();
  async::detach(state->_onFilesDropped(clips));
  ASSERT_TRUE(plays(clips[0]));
  state->setShuffle(true);
  async::detach(state->setLoop(app::LoopMode::queue));
  std::vector<std::string> played{clips[0]};
  while (played.size() < 24) {
    ASSERT_TRUE(settle([&] { return state->mpv().getProperty("path").value_or("") != played.back(); }, 20))
        << "stuck after " << played.size();
    played.push_back(state->mpv().getProperty("path").value_or(""));
  }
  EXPECT_EQ(std::set<std::string>(played.begin(), played.begin() + 20),
            std::set<std::string>(clips.begin(), clips.end()))
      << "a row came again within the round";
  EXPECT_NE(played[20], played[19]) << "the new round began with the row that just played";
  EXPECT_EQ(std::set<std::string>(played.begin() + 20, played.end()).size(), 4u);
  EXPECT_NE(std::vector<std::string>(played.begin(), played.begin() + 20), clips) << "not shuffled";
}

// PageUp goes back through what this round played, newest first, and no
// further than its start; PageDown then replays the same walk before drawing.
TEST_F(PlaylistsTest, PageUpGoesBackThroughTheShuffledRound) {
  std::vector<std::string> clips;
  for (int i = 0; i < 6; ++i) clips.push_back(clip("long" + std::to_string(i) + ".mp4"));
  startOnSoftware();
  async::detach(state->_onFilesDropped(clips));
  ASSERT_TRUE(plays(clips[0]));
  state->setShuffle(true);
  std::vector<std::string> walk{clips[0]};
  for (int i = 0; i < 3; ++i) {
    async::detach(state->playNextInQueue());
    ASSERT_TRUE(settle([&] { return state->mpv().getProperty("path").value_or("") != walk.back(); }));
    walk.push_back(state->mpv().getProperty("path").value_or(""));
    ASSERT_TRUE(plays(walk.back()));
  }
  EXPECT_EQ(std::set<std::string>(walk.begin(), walk.end()).size(), 4u);
  for (int i = 2; i >= 0; --i) {
    async::detach(state->playPreviousInQueue());
    ASSERT_TRUE(plays(walk[i])) << "back to step " << i;
  }
  async::detach(state->playPreviousInQueue());
  settle([] { return false; }, 0.5);
  EXPECT_EQ(state->mpv().getProperty("path"), walk[0]) << "went back past the round's start";
  for (int i = 1; i <= 3; ++i) {
    async::detach(state->playNextInQueue());
    ASSERT_TRUE(plays(walk[i])) << "forward again, step " << i;
  }
  async::detach(state->playNextInQueue());
  ASSERT_TRUE(settle([&] { return state->mpv().getProperty("path").value_or("") != walk[3]; }));
  const std::string fresh = state->mpv().getProperty("path").value_or("");
  EXPECT_EQ(std::count(walk.begin(), walk.end(), fresh), 0) << "drew a row this round had played";
}

// The queue saved through the save dialog reads back as the same rows.
TEST_F(PlaylistsTest, ASavedQueueReadsBackAsTheSameRows) {
  const std::string list = fourEntryList();
  const std::string url = "http://127.0.0.1:9/stream.ts";
  startOnSoftware();
  async::detach(state->_onFilesDropped({list}));
  ASSERT_TRUE(plays(rel));
  state->openItems({url});
  ASSERT_TRUE(settle([&] { return state->queue().size() == 5; }));
  async::detach(state->playQueueRow(0));
  ASSERT_TRUE(plays(rel));
  const std::string saved = (dir / "saved").string();  // ".m3u8" is added
  surroundings.saveAs = [saved]() -> async::Task<std::vector<std::string>> { co_return std::vector{saved}; };
  async::detach(state->saveQueue());
  ASSERT_TRUE(settle([&] {
    return state->chrome().notice().value_or("").find("saved.m3u8") != std::string::npos;
  })) << state->chrome().notice().value_or("no notice");
  EXPECT_EQ(surroundings.offeredName.rfind(".m3u8"), surroundings.offeredName.size() - 5);
  std::ifstream in(saved + ".m3u8");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("#EXTINF:20,rel.mp4\nsub/rel.mp4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("#EXTINF:-1,"), std::string::npos) << "the address has no known duration: " << text;

  const std::vector<std::string> sources = rowSources(), names = rowNames();
  state->clearQueue();
  async::detach(state->_onFilesDropped({saved + ".m3u8"}));
  ASSERT_TRUE(settle([&] { return state->queue().size() == 5; }));
  EXPECT_EQ(rowSources(), sources);
  EXPECT_EQ(rowNames(), names);

  // A folder that cannot be written: a notice says so, nothing else changes.
  surroundings.saveAs = []() -> async::Task<std::vector<std::string>> {
    co_return std::vector<std::string>{"/proc/no-such/x.m3u8"};
  };
  async::detach(state->saveQueue());
  ASSERT_TRUE(
      settle([&] { return state->chrome().notice().value_or("").find("Cannot save") != std::string::npos; }));
  EXPECT_EQ(state->queue().size(), 5u);
}

}  // namespace
