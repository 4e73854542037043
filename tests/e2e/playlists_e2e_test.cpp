// SPDX-License-Identifier: GPL-3.0-or-later
// Playlist files and folders end to end under Xvfb with openbox: an .m3u with
// relative, absolute, URI and titled entries gives one queue row each from the
// command line, a drop and the file dialog, and the entries play in order under
// their names; a folder on the command line plays in natural order; Ctrl+S saves
// the queue through the dialog, and the saved file read back gives the same rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "e2e_support.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

std::string Folder(const std::string& name) {
  const std::string dir = MediaDir() + "/" + name;
  fs::create_directories(dir);
  return dir;
}

// The window's titles naming media, each once, until `last` shows.
std::vector<std::string> TitlesUntil(const Player& p, const std::string& last, int timeoutMs) {
  std::vector<std::string> seen;
  WaitUntil(
      [&] {
        const std::string title = p.title();
        if (title.rfind("Morvelo | ", 0) == 0 && (seen.empty() || seen.back() != title))
          seen.push_back(title);
        return title == last;
      },
      timeoutMs, 40);
  return seen;
}

// A list of four 2 s clips named four ways; the titles they play under.
struct FourEntries {
  std::string list;
  std::vector<std::string> titles;
};

FourEntries MakeFourEntryList(const std::string& tag) {
  const std::string dir = Folder("lists_" + tag);
  fs::create_directories(dir + "/sub");
  MakeClip(dir + "/sub/rel.mp4", "0x1E50DC", 2);
  const std::string abs = MakeClip(dir + "/abs.mp4", "0xE67814", 2);
  MakeClip(dir + "/uri é.mp4", "0x28C83C", 2);
  MakeClip(dir + "/titled.mp4", "0x1E50DC", 2);
  const std::string list = dir + "/four.m3u";
  WriteText(list, "#EXTM3U\nsub/rel.mp4\n" + abs + "\nfile://" + dir +
                      "/uri%20%C3%A9.mp4\n#EXTINF:2,A Title\ntitled.mp4\n");
  return {list, {"Morvelo | rel.mp4", "Morvelo | abs.mp4", "Morvelo | uri é.mp4", "Morvelo | A Title"}};
}

// The titles from the list's first entry on (what played before may hold the
// last one's title still).
std::vector<std::string> TitlesOfList(const Player& p, const FourEntries& four) {
  if (!p.waitTitle(four.titles.front(), 15000)) return {p.title()};
  return TitlesUntil(p, four.titles.back(), 30000);
}

void ExpectQueueRows(Player& p, int rows, const std::string& shot) {
  p.clickRightButton(1);
  EXPECT_TRUE(WaitUntil([&] { return p.queueRowsShown(Grab()) == rows; }, 5000))
      << p.queueRowsShown(Grab()) << " rows listed, see " << Grab().save(shot);
  p.clickRightButton(1, 240);
}

TEST(PlaylistsE2E, AListOnTheCommandLineGivesOneRowPerEntry) {
  const FourEntries four = MakeFourEntryList("cli");
  Player p("list_cli", {}, {four.list});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  EXPECT_EQ(TitlesUntil(p, four.titles.back(), 30000), four.titles);
  ExpectQueueRows(p, 4, "list_cli_queue");
  EXPECT_EQ(p.close(true), 0);
}

TEST(PlaylistsE2E, ADroppedListAndOneFromTheDialogGiveOneRowPerEntry) {
  const FourEntries four = MakeFourEntryList("drop");
  Player p("list_drop");
  ASSERT_NE(p.findWindow(20000), 0u);
  ResizeClient(p.window(), 60, 60, 1600, 900);
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));
  ASSERT_TRUE(p.dropFile(four.list));
  EXPECT_EQ(TitlesUntil(p, four.titles.back(), 30000), four.titles);
  ExpectQueueRows(p, 4, "list_drop_queue");
  ASSERT_TRUE(p.openFileDialog(four.list, true));
  EXPECT_EQ(TitlesOfList(p, four), four.titles);
  ExpectQueueRows(p, 8, "list_dialog_queue");
  EXPECT_EQ(p.close(true), 0);
}

TEST(PlaylistsE2E, AFolderOnTheCommandLinePlaysInNaturalOrder) {
  const std::string dir = Folder("lists_folder/season");
  MakeClip(dir + "/ep 10.mp4", "0x1E50DC", 2);
  MakeClip(dir + "/ep 9.mp4", "0xE67814", 2);
  MakeClip(dir + "/ep 1.mp4", "0x28C83C", 2);
  WriteText(dir + "/cover.txt", "not a video\n");
  Player p("list_folder", {}, {dir});
  ASSERT_NE(p.findWindow(20000), 0u);
  EXPECT_EQ(TitlesUntil(p, "Morvelo | ep 10.mp4", 30000),
            (std::vector<std::string>{"Morvelo | ep 1.mp4", "Morvelo | ep 9.mp4", "Morvelo | ep 10.mp4"}));
  EXPECT_EQ(p.close(true), 0);
}

// Ctrl+S asks where (the player's own dialog here), writes the queue, and the
// file dropped back gives the same rows playing under the same names.
TEST(PlaylistsE2E, ASavedQueueReadsBackAsTheSameRows) {
  const FourEntries four = MakeFourEntryList("save");
  const std::string saved = Folder("lists_save_out") + "/my queue";
  fs::remove(saved + ".m3u8");
  Player p("list_save", {}, {four.list});
  ASSERT_NE(p.findWindow(20000), 0u);
  ASSERT_TRUE(p.waitTitle(four.titles[1], 20000)) << p.title();
  Key("ctrl+s");
  const Rect c = p.client();
  ASSERT_TRUE(WaitUntil([&] { return FileDialogShown(Grab(), c); }, 8000, 100)) << Grab().save("save_dialog");
  Sleep(200);
  Key("ctrl+a");
  Type(saved);
  Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved + ".m3u8"); }, 8000))
      << Grab().save("save_not_written");
  const std::string text = ReadText(saved + ".m3u8");
  EXPECT_EQ(text.rfind("#EXTM3U\n#EXTINF:2,rel.mp4\n", 0), 0u) << text;
  EXPECT_NE(text.find("#EXTINF:2,A Title\n"), std::string::npos) << text;
  ASSERT_TRUE(p.waitTitle(four.titles.back(), 20000));
  ASSERT_TRUE(p.dropFile(saved + ".m3u8"));
  EXPECT_EQ(TitlesOfList(p, four), four.titles);
  ExpectQueueRows(p, 8, "saved_queue_read_back");
  EXPECT_EQ(p.close(true), 0);
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, true); }
