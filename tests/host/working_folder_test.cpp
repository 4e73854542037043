// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line names made absolute against the folder they were given in.
#include "working_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A name is joined to the folder unless, after leading white space, it is empty, starts with a
// slash or begins with a scheme and "://". Names left alone come back byte for byte, white space
// included.
TEST(WorkingFolderTest, RelativeNamesJoinTheFolderEverythingElseStaysAsGiven) {
  struct Case {
    const char* name;
    std::string item;
    std::string expected;
  };
  const std::string home = "/home/u/Videos";
  const std::vector<Case> cases = {
      {"a bare name", "clip.mp4", home + "/clip.mp4"},
      {"a name in a sub-folder", "a/b.mkv", home + "/a/b.mkv"},
      {"dot parts and doubled slashes drop", "./a//./b.mkv", home + "/a/b.mkv"},
      {"dot-dot stays (links)", "../Music/x.ogg", home + "/../Music/x.ogg"},
      {"non-UTF-8 bytes are kept", "caf\xe9 \xff\xfe.mp4", home + "/caf\xe9 \xff\xfe.mp4"},
      {"a lone dash is a file named so", "-", home + "/-"},
      {"a name that starts with a dash", "-x.mp4", home + "/-x.mp4"},
      {"a backslash is an ordinary byte", "a\\b.mp4", home + "/a\\b.mp4"},
      {"leading space belongs to the name", " clip.mp4", home + "/ clip.mp4"},
      {"a colon without // is a name", "file:clip.mp4", home + "/file:clip.mp4"},
      {"C: is a name", "C:clip.mp4", home + "/C:clip.mp4"},
      {"a folder keeps its slash", "shows/", home + "/shows/"},
      {"the folder itself", ".", home},
      {"absolute", "/srv/v.mp4", "/srv/v.mp4"},
      {"absolute with dots stays as given", "/srv/./v.mp4", "/srv/./v.mp4"},
      {"absolute after white space", "  /srv/v.mp4", "  /srv/v.mp4"},
      {"http", "http://host/v.mp4", "http://host/v.mp4"},
      {"https in capitals", "HTTPS://host/v.mp4", "HTTPS://host/v.mp4"},
      {"an address after white space", " rtsp://cam/live", " rtsp://cam/live"},
      {"an undecoded file URI", "file://server/share/a.mp4", "file://server/share/a.mp4"},
      {"any scheme", "srt+x.1://h:9/s", "srt+x.1://h:9/s"},
      {"not a scheme before ://", "my clip://x.mp4", home + "/my clip:/x.mp4"},
      {"a digit cannot start a scheme", "1a://x", home + "/1a:/x"},
      {"empty", "", ""},
      {"white space alone", " \t", " \t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(working_folder::AbsoluteItem(c.item, home), c.expected);
  }
  // A folder that already ends in a slash gets no second one, the root included.
  EXPECT_EQ(working_folder::AbsoluteItem("x.mp4", "/"), "/x.mp4");
  EXPECT_EQ(working_folder::AbsoluteItem("x.mp4", "/a/"), "/a/x.mp4");
}

TEST(WorkingFolderTest, EveryItemOrNoneWithoutAFolder) {
  std::vector<std::string> items = {"a.mp4", "https://h/v", "/b.mp4"};
  EXPECT_TRUE(working_folder::MakeItemsAbsolute(items, std::string("/w")));
  // The list is rewritten in place and keeps its order; just the relative entry changes.
  EXPECT_EQ(items, (std::vector<std::string>{"/w/a.mp4", "https://h/v", "/b.mp4"}));

  // One relative name without a folder fails the whole call, and the list stays as it was.
  std::vector<std::string> relative = {"/b.mp4", "a.mp4"};
  EXPECT_FALSE(working_folder::MakeItemsAbsolute(relative, std::nullopt));
  EXPECT_EQ(relative, (std::vector<std::string>{"/b.mp4", "a.mp4"}));
  // With no relative name in the list, the missing folder does not matter.
  std::vector<std::string> absolute = {"/b.mp4", "rtsp://cam/1"};
  EXPECT_TRUE(working_folder::MakeItemsAbsolute(absolute, std::nullopt));
}

// The folder as the shell names it: through a link when $PWD says so and is true.
class CurrentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::string(MORVELO_TEST_TMP) + "/working-folder-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer; afterwards
    // the pattern is the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(root_ / "real");
    fs::create_directory(root_ / "other");
    fs::create_directory_symlink(root_ / "real", root_ / "link");
    saved_ = fs::current_path();
    // Copied, because a later setenv may invalidate the pointer from getenv.
    if (const char* pwd = getenv("PWD")) savedPwd_ = pwd;
  }
  // The current folder and PWD belong to the whole process, so both go back for later tests, and
  // the process leaves the tree before it is deleted.
  void TearDown() override {
    fs::current_path(saved_);
    setenv("PWD", savedPwd_.c_str(), 1);
    fs::remove_all(root_);
  }
  fs::path root_;
  fs::path saved_;
  std::string savedPwd_;
};

TEST_F(CurrentFolderTest, PwdWhenItNamesTheCurrentFolderElseThePhysicalPath) {
  // The system keeps just the physical folder after this; the link's name can come from PWD alone.
  fs::current_path(root_ / "link");
  // Made canonical because the temporary area may itself lie behind a link.
  const std::string physical = fs::canonical(root_ / "real").string();
  struct Case {
    const char* name;
    std::string pwd;
    std::string expected;
  };
  // The dot-dot row does lead to the current folder and is still refused.
  const std::vector<Case> cases = {
      {"through the link", (root_ / "link").string(), (root_ / "link").string()},
      {"another folder", (root_ / "other").string(), physical},
      {"with a dot-dot part", (root_ / "other/../link").string(), physical},
      {"relative", "link", physical},
      {"missing", (root_ / "gone").string(), physical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // PWD has to be read afresh on each call, or later rows would see the first value.
    setenv("PWD", c.pwd.c_str(), 1);
    EXPECT_EQ(working_folder::Current(), std::optional<std::string>(c.expected));
  }
  unsetenv("PWD");
  EXPECT_EQ(working_folder::Current(), std::optional<std::string>(physical));
}

TEST_F(CurrentFolderTest, NoneWhenTheCurrentFolderWasRemoved) {
  fs::create_directory(root_ / "doomed");
  fs::current_path(root_ / "doomed");
  // Linux lets a process remove its own current folder; asking for its path then fails, which must
  // come back as no value.
  fs::remove(root_ / "doomed");
  unsetenv("PWD");
  EXPECT_EQ(working_folder::Current(), std::nullopt);
  // A PWD that still holds the old path must not bring the removed folder back.
  setenv("PWD", (root_ / "doomed").c_str(), 1);
  EXPECT_EQ(working_folder::Current(), std::nullopt);
}

}  // namespace
