// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile and broken inputs through the real UI paths of the running player (the
// URL dialog, an XDND drop, the file dialog). Each case has one clear outcome, and
// after each the player still plays the next good file: nothing is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "e2e_support.h"

namespace fs = std::filesystem;

namespace {

using namespace e2e;

const Rgb kOrange{230, 120, 20};
const Rgb kGreen{40, 200, 60};

XServer* g_server = nullptr;

enum class Way { url, urlPaste, drop, fileDialog };
enum class Outcome {
  plays,     // the file plays: title and video
  notice,    // refused over the clip that plays: it plays on, no error text takes its place
  mpvFails,  // accepted, then the player cannot open it: error text, title back to "Morvelo"
  ignored,   // nothing happens
  mayPlay,   // broken media: mpv plays what it can or fails; no crash either way
};

struct Case {
  std::string name;
  Way way;
  std::string input;  // the text typed, or the path dropped or chosen
  Outcome outcome;
  bool orange = false;  // for `plays`: which good clip the input names
};

const char* WayName(Way w) {
  switch (w) {
    case Way::url:
      return "url";
    case Way::urlPaste:
      return "url-paste";
    case Way::drop:
      return "drop";
    case Way::fileDialog:
      return "file-dialog";
  }
  return "?";
}

// The screen names a file by the part after the last "/" or "\\".
std::string Base(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// The title the screen gives a URL: the trimmed text, or 57 characters and "..." when
// it is longer than 60 (ASCII here, so bytes are UTF-16 units).
std::string UrlTitle(const std::string& text) {
  return "Morvelo | " + (text.size() <= 60 ? text : text.substr(0, 57) + "...");
}

// A hard link of a good clip under a hostile name.
std::string Hostile(const std::string& dir, const std::string& name, const std::string& clip) {
  const std::string path = dir + "/" + name;
  ::unlink(path.c_str());
  if (::link(clip.c_str(), path.c_str()) != 0) fs::copy_file(clip, path);
  return path;
}

class RobustnessE2E : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const Clips& clips = TestClips();
    dir_ = MediaDir() + "/hostile";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Truncated: the first 40 % of a clip whose index comes first.
    const std::string whole = ReadText(clips.greenAudio);
    WriteText(dir_ + "/truncated.mp4", whole.substr(0, whole.size() * 2 / 5));
    WriteText(dir_ + "/zero.mp4", "");
    WriteText(dir_ + "/text.mkv", "This is not a video.\n/etc/passwd\nhttp://127.0.0.1:9/x.mp4\n");
    WriteText(dir_ + "/notes.txt", "plain text\n");
    WriteText(dir_ + "/NODOT", "no extension\n");
  }

  // Loads a good clip by a drop (the way back even from the error state) and checks
  // that it plays: the player kept working.
  void ExpectRecovers(Player& p, int round) {
    const std::string& clip = round % 2 ? TestClips().greenAudio : TestClips().orangeMute;
    ASSERT_TRUE(p.dropFile(clip)) << "drop refused";
    EXPECT_TRUE(p.waitTitle("Morvelo | " + Base(clip))) << p.title();
    EXPECT_TRUE(p.waitColour(round % 2 ? kGreen : kOrange)) << "the next good file does not play";
  }

  static std::string dir_;
};
std::string RobustnessE2E::dir_;

TEST_F(RobustnessE2E, HostileAndBrokenInputsThroughTheUi) {
  const Clips& clips = TestClips();
  const std::string& d = dir_;
  const std::string longUrl = "http://127.0.0.1:9/" + std::string(10 * 1024, 'a') + ".mp4";
  const std::vector<Case> cases = {
      // Names that a careless command line would break or expand.
      {"quote", Way::url, Hostile(d, "q\"uote.mp4", clips.orangeMute), Outcome::plays, true},
      {"line break (file)", Way::drop, Hostile(d, "line\nbreak.mp4", clips.orangeMute), Outcome::plays, true},
      {"backslash", Way::url, Hostile(d, "back\\slash.mp4", clips.greenAudio), Outcome::plays, false},
      {"semicolon", Way::url, Hostile(d, "semi;colon; quit; x.mp4", clips.orangeMute), Outcome::plays, true},
      {"expansion", Way::url, Hostile(d, "dollar ${path} ${=vo} $$ $.mp4", clips.greenAudio), Outcome::plays,
       false},
      {"quote", Way::drop, d + "/q\"uote.mp4", Outcome::plays, true},
      {"backslash", Way::drop, d + "/back\\slash.mp4", Outcome::plays, false},
      {"semicolon", Way::drop, d + "/semi;colon; quit; x.mp4", Outcome::plays, true},
      {"expansion", Way::drop, d + "/dollar ${path} ${=vo} $$ $.mp4", Outcome::plays, false},
      {"quote", Way::fileDialog, d + "/q\"uote.mp4", Outcome::plays, true},
      {"backslash", Way::fileDialog, d + "/back\\slash.mp4", Outcome::plays, false},
      {"semicolon", Way::fileDialog, d + "/semi;colon; quit; x.mp4", Outcome::plays, true},
      {"expansion", Way::fileDialog, d + "/dollar ${path} ${=vo} $$ $.mp4", Outcome::plays, false},
      // Broken media and addresses: mpv's own failure, no crash.
      {"nonexistent file", Way::url, d + "/missing.mp4", Outcome::mpvFails},
      {"nonexistent file", Way::drop, d + "/missing.mp4", Outcome::mpvFails},
      {"zero-byte file", Way::drop, d + "/zero.mp4", Outcome::mpvFails},
      {"zero-byte file", Way::fileDialog, d + "/zero.mp4", Outcome::mpvFails},
      {"text named .mkv", Way::drop, d + "/text.mkv", Outcome::mpvFails},
      {"text named .mkv", Way::url, d + "/text.mkv", Outcome::mpvFails},
      {"truncated mp4", Way::drop, d + "/truncated.mp4", Outcome::mayPlay},
      {"truncated mp4", Way::fileDialog, d + "/truncated.mp4", Outcome::mayPlay},
      {"closed port", Way::url, "http://127.0.0.1:9/x.mp4", Outcome::mpvFails},
      {"10 kB URL", Way::urlPaste, longUrl, Outcome::mpvFails},
      // The screen's own refusals.
      {"unsupported extension", Way::drop, d + "/notes.txt", Outcome::notice},
      {"no extension", Way::drop, d + "/NODOT", Outcome::notice},
      {"white space only", Way::url, "   \n\t  \n", Outcome::ignored},
  };

  Player p("robust");
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  if (g_server->windowManager()) ResizeClient(p.window(), 60, 60, 1600, 900);
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1600 || !g_server->windowManager(); }, 5000));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
      },
      10000));
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));

  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " via " + WayName(c.way));
    const std::string before = p.title();
    bool done = false;
    switch (c.way) {
      case Way::url:
        done = p.openUrl(c.input);
        break;
      case Way::urlPaste:
        done = p.openUrl(c.input, true);
        break;
      case Way::drop:
        done = p.dropFile(c.input);
        break;
      case Way::fileDialog:
        done = p.openFileDialog(c.input);
        break;
    }
    ASSERT_TRUE(done) << "the way in did not work";
    const bool viaUrl = c.way == Way::url || c.way == Way::urlPaste;
    const std::string expectedTitle = viaUrl ? UrlTitle(c.input) : "Morvelo | " + Base(c.input);
    switch (c.outcome) {
      case Outcome::plays:
        EXPECT_TRUE(p.waitTitle(expectedTitle)) << p.title();
        EXPECT_TRUE(p.waitColour(c.orange ? kOrange : kGreen)) << "does not play";
        break;
      case Outcome::mpvFails: {
        // The player could not open it: the screen names it, the title goes back.
        const std::string error = (viaUrl ? "Failed to load url: " : "Failed to load video file: ") + c.input;
        EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 8000))
            << "no error text on the screen";
        EXPECT_TRUE(p.waitTitle("Morvelo")) << p.title();
        EXPECT_TRUE(WaitUntil([&] { return p.stdoutText().find(error + "\n") != std::string::npos; }, 3000))
            << "not on standard output: " << error;
        EXPECT_FALSE(p.showsColour(Grab(), kOrange) || p.showsColour(Grab(), kGreen))
            << "the previous media still shows";
        break;
      }
      case Outcome::mayPlay:
        EXPECT_TRUE(p.waitTitle(expectedTitle)) << p.title();
        Sleep(1500);
        break;
      case Outcome::notice: {
        Sleep(1000);
        EXPECT_FALSE(p.showsErrorText(Grab())) << "the refusal covers the clip";
        EXPECT_TRUE(p.videoMoves()) << "the clip that played stopped";
        EXPECT_EQ(p.title(), before);
        break;
      }
      case Outcome::ignored:
        Sleep(1000);
        EXPECT_EQ(p.title(), before);
        break;
    }
    std::string name = std::string(WayName(c.way)) + "_" + c.name;
    for (char& ch : name)
      if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    Grab().save("robustness_" + name);
    ASSERT_TRUE(p.running()) << "the player died: " << ReadText(p.tmpDir() + "/vextro_mpv_crash.txt");
    if (c.outcome != Outcome::plays) ExpectRecovers(p, round++);
  }
  EXPECT_EQ(p.close(g_server->windowManager()), 0);
  EXPECT_FALSE(p.crashReportExists());
}

}  // namespace

int main(int argc, char** argv) {
  return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager(), &g_server);
}
