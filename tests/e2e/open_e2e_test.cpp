// SPDX-License-Identifier: GPL-3.0-or-later
// Opening what the desktop hands over, end to end under Xvfb with openbox: items
// on the command line (several, a file:// URI, a missing file), several files and
// a folder dropped at once. The queue plays them in order; titles and pictures
// are checked on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "e2e_support.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

const Rgb kBlue{30, 80, 220};
const Rgb kGreen{40, 200, 60};

std::string Folder(const std::string& name) {
  const std::string dir = MediaDir() + "/" + name;
  fs::create_directories(dir);
  return dir;
}

// The titles the window has had, each as soon as it showed, until `last` shows.
std::vector<std::string> TitlesUntil(const Player& p, const std::string& last, int timeoutMs) {
  std::vector<std::string> seen;
  WaitUntil(
      [&] {
        std::string title = p.title();
        if (seen.empty() || seen.back() != title) seen.push_back(title);
        return title == last;
      },
      timeoutMs, 40);
  return seen;
}

// Titles naming media, in the order they came, without repeats.
std::vector<std::string> MediaTitles(const std::vector<std::string>& titles) {
  std::vector<std::string> out;
  for (const std::string& t : titles)
    if (t.rfind("Morvelo | ", 0) == 0 && (out.empty() || out.back() != t)) out.push_back(t);
  return out;
}

TEST(OpenE2E, CommandLineItemsPlayOneAfterTheOther) {
  const std::string dir = Folder("cli");
  const std::string a = MakeClip(dir + "/a.mp4", "0x1E50DC", 3), b = MakeClip(dir + "/b.mp4", "0xE67814", 3);
  Player p("cli", {}, {a, b});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  auto titles = TitlesUntil(p, "Morvelo | b.mp4", 20000);
  EXPECT_EQ(MediaTitles(titles), (std::vector<std::string>{"Morvelo | a.mp4", "Morvelo | b.mp4"}));
  EXPECT_TRUE(p.videoMoves()) << "b does not play";
  Grab().save("command_line_second_item");
  EXPECT_EQ(p.close(true), 0);
}

// The first command-line item opens on the core that shows it, before the screen
// is built: on the native backend (the start's own choice) and on a software
// texture picked in an earlier session, the window shows after its first frame
// with the clip's title and its moving picture in the box, at the box's size.
TEST(OpenE2E, TheFirstCommandLineItemShowsOnTheStartBackend) {
  struct Case {
    const char* name;
    const char* settings;  // morvelo.conf of the earlier session
    bool nativeHost;
  } cases[] = {
      {"native", "", true},
      {"software texture", "[render]\nbackend=sw-rgba\n", false},
  };
  const std::string clip = MakeClip(Folder("first-item") + "/first.mp4", "0x1E50DC", 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string config = Folder(std::string("first-item-config-") + (c.nativeHost ? "native" : "sw"));
    std::filesystem::create_directories(config + "/morvelo");
    WriteText(config + "/morvelo/morvelo.conf", c.settings);
    Player p("first-item", {{"XDG_CONFIG_HOME", config}}, {clip});
    ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
    EXPECT_EQ(p.firstFrameLoggedWhenShown(), std::optional<bool>(true)) << "shown before its first frame";
    EXPECT_TRUE(p.waitTitle("Morvelo | first.mp4", 15000)) << p.title();
    ASSERT_TRUE(p.waitColour(kBlue)) << p.stdoutText();
    EXPECT_EQ(p.videoHostShown(), c.nativeHost);
    // The picture fills the box: the clip's left half, its colour, reaches the
    // box's left, top and bottom edges. The window manager may still shrink a
    // window it has just mapped to fit the screen; the core follows its host's
    // new size a frame or so later (longer on a loaded machine).
    const Rect box = p.videoBox();
    const std::pair<int, int> edges[] = {{box.x + 12, box.y + box.h / 2},
                                         {box.x + box.w / 4, box.y + 12},
                                         {box.x + box.w / 4, box.y + box.h - 12}};
    Shot shot = Grab();
    const bool fills = WaitUntil(
        [&] {
          shot = Grab();
          for (const auto& [x, y] : edges)
            if (!Near(shot.at(x, y), kBlue, 40)) return false;
          return true;
        },
        3000, 100);
    shot.save(std::string("first_item_") + (c.nativeHost ? "native" : "sw"));
    for (const auto& [x, y] : edges) EXPECT_TRUE(Near(shot.at(x, y), kBlue, 40)) << "at " << x << "," << y;
    EXPECT_TRUE(fills);
    EXPECT_TRUE(p.videoMoves()) << "the clip does not play";
    EXPECT_EQ(p.close(true), 0);
  }
}

TEST(OpenE2E, AFileUriFromAFileManagerPlaysUnderItsOwnName) {
  const std::string clip = MakeClip(Folder("cli") + "/café.mp4", "0x1E50DC", 20);
  Player p("uri", {}, {FileUri(clip)});
  ASSERT_NE(p.findWindow(20000), 0u);
  EXPECT_TRUE(p.waitTitle("Morvelo | café.mp4", 15000)) << p.title();
  EXPECT_TRUE(p.waitColour(kBlue));
  EXPECT_EQ(p.close(true), 0);
}

TEST(OpenE2E, AMissingFileShowsTheErrorAndADropAfterwardsPlays) {
  const std::string missing = Folder("cli") + "/missing.mp4";
  Player p("missing", {}, {missing});
  ASSERT_NE(p.findWindow(20000), 0u);
  EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 15000)) << "no error text";
  EXPECT_NE(p.stdoutText().find("Failed to load video file: " + missing), std::string::npos)
      << p.stdoutText();
  Grab().save("command_line_missing_file");
  const std::string good = MakeClip(Folder("cli") + "/good.mp4", "0x1E50DC", 20);
  ASSERT_TRUE(p.dropFile(good));
  EXPECT_TRUE(p.waitTitle("Morvelo | good.mp4")) << p.title();
  EXPECT_TRUE(p.waitColour(kBlue));
  EXPECT_EQ(p.close(true), 0);
}

// A refused drop over a playing clip leaves it playing with its picture, on the
// native backend (the start-up choice) and on the software texture; with nothing
// playing it is the error text.
TEST(OpenE2E, ARefusedDropOverAPlayingClipLeavesItPlaying) {
  const std::string clip = MakeClip(Folder("refused") + "/playing.mp4", "0x1E50DC", 60);
  const std::string notes = Folder("refused") + "/notes.srt";
  WriteText(notes, "1\n00:00:01,000 --> 00:00:02,000\nhello\n");
  Player p("refused", {}, {clip});
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(p.waitTitle("Morvelo | playing.mp4", 15000)) << p.title();
  ASSERT_TRUE(p.waitColour(kBlue));
  ASSERT_TRUE(p.dropFile(notes));
  Sleep(800);
  Shot shot = Grab();
  shot.save("refused_drop_over_playing");
  EXPECT_FALSE(p.showsErrorText(shot)) << "the refusal covers the clip";
  EXPECT_TRUE(p.showsColour(shot, kBlue)) << "the picture went away";
  EXPECT_TRUE(p.videoMoves()) << "the clip stopped";
  EXPECT_EQ(p.title(), "Morvelo | playing.mp4");
  // The keys still act on the clip: fullscreen and back.
  Key("f");
  Sleep(1200);
  EXPECT_TRUE(p.waitColour(kBlue));
  Key("Escape");
  Sleep(1200);
  EXPECT_TRUE(p.videoMoves());
  EXPECT_EQ(p.close(true), 0);
}

// Three files dropped at once all play, in order; a dropped folder's videos
// play in natural order (2 before 10), its other files left out.
TEST(OpenE2E, DroppedFilesAndFoldersAreQueuedInOrder) {
  Player p("drops");
  ASSERT_NE(p.findWindow(20000), 0u);
  ResizeClient(p.window(), 60, 60, 1600, 900);
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));
  const std::string dir = Folder("drops");
  std::vector<std::string> files = {MakeClip(dir + "/one.mp4", "0x1E50DC", 2),
                                    MakeClip(dir + "/two.mp4", "0xE67814", 2),
                                    MakeClip(dir + "/three.mp4", "0x28C83C", 2)};
  ASSERT_TRUE(p.dropFiles(files));
  auto titles = TitlesUntil(p, "Morvelo | three.mp4", 20000);
  EXPECT_EQ(MediaTitles(titles),
            (std::vector<std::string>{"Morvelo | one.mp4", "Morvelo | two.mp4", "Morvelo | three.mp4"}));

  const std::string folder = Folder("drops/season");
  MakeClip(folder + "/episode 10.mp4", "0x1E50DC", 2);
  MakeClip(folder + "/episode 2.mp4", "0xE67814", 2);
  WriteText(folder + "/notes.txt", "not a video\n");
  ASSERT_TRUE(p.dropFiles({folder}));
  titles = TitlesUntil(p, "Morvelo | episode 10.mp4", 20000);
  EXPECT_EQ(MediaTitles(titles), (std::vector<std::string>{"Morvelo | three.mp4", "Morvelo | episode 2.mp4",
                                                           "Morvelo | episode 10.mp4"}));
  // The queue in the panel lists all five, the last one marked.
  p.clickRightButton(1);
  EXPECT_TRUE(
      WaitUntil([&] { return p.queueRowsShown(Grab()) == 5 && p.queuePlayingRow(Grab()) == 4; }, 5000))
      << p.queueRowsShown(Grab()) << " rows listed, see " << Grab().save("queue_after_drops");
  EXPECT_EQ(p.close(true), 0);
}

// The queue in the side panel: a double click plays a row, a row's ✕ takes it
// out, and taking out the row that plays keeps the queue's place: PageDown plays
// the row that followed it, PageUp the one before it.
TEST(OpenE2E, TheQueuePanelPlaysAndRemovesRowsAndKeepsItsPlace) {
  const std::string dir = Folder("queue");
  const std::vector<std::string> clips = {
      MakeClip(dir + "/a.mp4", "0x1E50DC", 40), MakeClip(dir + "/b.mp4", "0xE67814", 40),
      MakeClip(dir + "/c.mp4", "0x28C83C", 40), MakeClip(dir + "/d.mp4", "0xB43CC8", 40)};
  Player p("queue", {}, clips);
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(p.waitTitle("Morvelo | a.mp4", 15000)) << p.title();
  p.clickRightButton(1);
  auto listed = [&](int rows, std::optional<int> playing) {
    return WaitUntil(
        [&] {
          const Shot shot = Grab();
          return p.queueRowsShown(shot) == rows && p.queuePlayingRow(shot) == playing;
        },
        5000);
  };
  ASSERT_TRUE(listed(4, 0)) << "see " << Grab().save("queue_panel_opened");

  // A double click plays the row.
  const Rect c = p.queueRow(2);
  DoubleClick(c.x + 60, c.y + c.h / 2);
  EXPECT_TRUE(p.waitTitle("Morvelo | c.mp4")) << p.title();
  EXPECT_TRUE(p.waitColour(kGreen));
  EXPECT_TRUE(listed(4, 2)) << "see " << Grab().save("queue_double_clicked");
  EXPECT_EQ(p.qmlWarnings(), std::vector<std::string>{});

  auto remove = [&](int row) {
    const Rect button = p.queueRemoveButton(row);
    Click(button.x + button.w / 2, button.y + button.h / 2);
  };
  // A row that does not play goes; the one that plays stays marked and playing.
  remove(0);
  EXPECT_TRUE(listed(3, 1)) << "see " << Grab().save("queue_first_removed");
  EXPECT_EQ(p.title(), "Morvelo | c.mp4");

  // The row that plays goes (b, d are left): PageDown plays d, which followed it.
  remove(1);
  EXPECT_TRUE(listed(2, std::nullopt)) << "see " << Grab().save("queue_playing_removed");
  Key("Next");
  EXPECT_TRUE(p.waitTitle("Morvelo | d.mp4")) << p.title();
  EXPECT_TRUE(listed(2, 1)) << "see " << Grab().save("queue_next_after_removal");

  // The last row goes while it plays: PageUp plays b, the row before it.
  remove(1);
  EXPECT_TRUE(listed(1, std::nullopt)) << "see " << Grab().save("queue_last_removed");
  Key("Prior");
  EXPECT_TRUE(p.waitTitle("Morvelo | b.mp4")) << p.title();
  EXPECT_TRUE(listed(1, 0)) << "see " << Grab().save("queue_previous_after_removal");
  EXPECT_EQ(p.close(true), 0);
}

// A queue of 100 one-second clips from the command line, its list scrolled far
// down with the wheel: the list stays where it was while the next rows start
// one after another (the playing row, near the top, never comes back into view).
TEST(OpenE2E, TheQueueListKeepsItsPlaceWhileTheNextRowsStart) {
  const std::string dir = Folder("queue100");
  const std::string one = MakeClip(dir + "/source.mp4", "0x1E50DC", 1);
  std::vector<std::string> clips;
  for (int i = 0; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/clip%03d.mp4", i);
    const std::string path = dir + name;
    if (!fs::exists(path)) {
      const std::string partial = path + ".partial-" + std::to_string(getpid());
      fs::copy_file(one, partial, fs::copy_options::overwrite_existing);
      fs::rename(partial, path);
    }
    clips.push_back(path);
  }
  Player p("queue100", {}, clips);
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ASSERT_TRUE(p.waitTitle("Morvelo | clip000.mp4", 15000)) << p.title();
  p.clickRightButton(1);
  ASSERT_TRUE(WaitUntil([&] { return p.queueRowsShown(Grab()) > 10; }, 5000))
      << "see " << Grab().save("queue100");

  // Down the list with the wheel, past the first rows and the one that plays.
  const Rect top = p.queueRow(0);
  const int rows = p.queueRowsShown(Grab());
  const Rect list{top.x, top.y, top.w - 30, 28 * rows};
  for (int notch = 0; notch < 40; ++notch) Click(list.x + 80, list.y + list.h / 2, 5);
  MoveTo(list.x - 200, list.y);  // off the list: no row under the pointer
  Sleep(500);
  const Shot before = Grab();
  ASSERT_EQ(p.queuePlayingRow(before), std::nullopt)
      << "the list did not scroll; see " << before.save("queue100_scrolled");

  // Three rows start after the one playing now.
  int playing = -1;
  ASSERT_EQ(std::sscanf(p.title().c_str(), "Morvelo | clip%d.mp4", &playing), 1) << p.title();
  char third[48];
  std::snprintf(third, sizeof third, "Morvelo | clip%03d.mp4", playing + 3);
  ASSERT_TRUE(p.waitTitle(third, 20000)) << p.title();
  const Shot after = Grab();
  EXPECT_EQ(p.queuePlayingRow(after), std::nullopt) << "see " << after.save("queue100_after");
  EXPECT_LT(after.difference(before, list), 1.0)
      << "the rows shown changed; see " << before.save("queue100_before") << " and "
      << after.save("queue100_after");
  EXPECT_EQ(p.qmlWarnings(), std::vector<std::string>{});
  EXPECT_EQ(p.close(true), 0);
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, true); }
