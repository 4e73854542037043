// SPDX-License-Identifier: GPL-3.0-or-later
// Opens that meet backend switches, late file events and the command line: the
// newest open is what plays, with its picture.
#include <fstream>

#include "real_player_screen.h"

namespace {

using namespace screen_test;

class OpenRacesTest : public RealPlayerScreenTest {
 protected:
  // A short clip of its own, so that what plays is told apart by its path.
  static std::string clip(const std::string& name, int seconds = 20) {
    return service_test::makeClip(name, "-f lavfi -i testsrc=size=320x240:rate=30 -t " +
                                            std::to_string(seconds) + " -pix_fmt yuv420p")
        .string();
  }

  // Waits until `path` plays in the core and, on a texture backend, until new
  // pictures reach the target.
  void expectPlaysWithPicture(const std::string& path) {
    ASSERT_TRUE(settle([&] {
      return state->mpv().getProperty("path") == path && state->mpv().getPosition().value_or(0) > 0.2;
    })) << "plays "
        << state->mpv().getProperty("path").value_or("nothing") << ", screen's source "
        << state->session().current().source << ", error " << state->errorMessage().value_or("none")
        << ", core changing " << state->session().coreChanging() << ", idle "
        << state->mpv().getProperty("idle-active").value_or("?");
    EXPECT_EQ(state->session().current().source, path);
    EXPECT_EQ(state->mpv().getProperty("current-tracks/video/selected"), "yes") << "the video track was lost";
    if (state->targets().backend() == RenderBackend::swRgba) {
      uint64_t frames = sink.published();
      EXPECT_TRUE(settle([&] { return sink.published() > frames + 3; })) << "no picture";
    }
    ASSERT_TRUE(settle([&] { return titles().back() == "Morvelo | " + app::displayNameOfPath(path); }));
    EXPECT_FALSE(state->errorMessage().has_value());
  }

  // Runs `open` when the host is asked for `method` during a switch, before it answers.
  void openWhenAsked(const std::string& method, std::function<void()> open, channels::Value answer) {
    window->reply(method,
                  [this, open, answer, method](const channels::MethodCall&, channels::MethodResponder& r) {
                    coreWasChanging = state->session().coreChanging();
                    open();
                    r.success(answer);
                  });
  }
  bool coreWasChanging = false;
};

// A drop, a queue row and PageDown, each made while a switch from native to a
// texture backend runs, play the new file, not the one before it.
TEST_F(OpenRacesTest, AnOpenDuringASwitchToATexturePlaysTheNewFile) {
  std::string first = clip("race-a.mp4"), second = clip("race-b.mp4");
  startOnSoftware();
  async::detach(state->_onFilesDropped({first, second}));
  expectPlaysWithPicture(first);
  struct Case {
    const char* name;
    std::function<void()> open;
    std::string expected;
  } cases[] = {
      {"drop", [&] { async::detach(state->_onFilesDropped({second})); }, second},
      {"queue row", [&] { async::detach(state->playQueueRow(0)); }, first},
      {"PageDown", [&] { async::detach(state->playNextInQueue()); }, second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    async::detach(state->selectBackend(RenderBackend::nativeWindow));
    ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
    // The old core is gone when the host is told to drop its window; the new
    // one has no target yet.
    openWhenAsked("destroyVideoHost", c.open, Value(true));
    async::detach(state->selectBackend(RenderBackend::swRgba));
    expectPlaysWithPicture(c.expected);
    EXPECT_TRUE(coreWasChanging);
    window->succeed("destroyVideoHost", Value(true));
    ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
    settle([] { return false; }, 0.5);  // nothing older comes back later
    EXPECT_EQ(state->mpv().getProperty("path"), c.expected);
  }
}

// The same on the way into native: the host is made first, and what was opened
// while it was made is what the new core plays.
TEST_F(OpenRacesTest, AnOpenDuringASwitchIntoNativePlaysTheNewFile) {
  std::string first = clip("race-c.mp4"), second = clip("race-d.mp4");
  startOnSoftware();
  async::detach(state->_onFilesDropped({first}));
  expectPlaysWithPicture(first);
  // Dropped while the host makes the window.
  openWhenAsked(
      "createVideoHost", [&] { async::detach(state->_onFilesDropped({second})); },
      Value(static_cast<int64_t>(hostWindow)));
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  expectPlaysWithPicture(second);
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
  settle([] { return false; }, 0.5);
  EXPECT_EQ(state->mpv().getProperty("path"), second);
  EXPECT_EQ(state->targets().backend(), RenderBackend::nativeWindow);
}

// File events reach the screen in posted work. One about an older open that
// arrives after a newer open changes nothing: no failure mark on the new row,
// no move past it.
TEST_F(OpenRacesTest, ALateEventOfAnOlderOpenIsDropped) {
  std::string first = clip("late-a.mp4"), second = clip("late-b.mp4"), third = clip("late-c.mp4");
  startOnSoftware();
  async::detach(state->_onFilesDropped({first, second, third}));
  expectPlaysWithPicture(first);
  uint64_t olderLoad = state->mpv().lastLoad();
  async::detach(state->playQueueRow(1));
  expectPlaysWithPicture(second);
  for (app::FileEventKind kind : {app::FileEventKind::failed, app::FileEventKind::endReached}) {
    state->mpv().fileEventStream().add(app::FileEvent{kind, olderLoad});
    settle([] { return false; }, 0.3);
    EXPECT_EQ(state->queue().current(), std::optional<size_t>(1));
    EXPECT_FALSE(state->queue().rows()[1].failed);
    EXPECT_FALSE(state->errorMessage().has_value());
    EXPECT_EQ(state->mpv().getProperty("path"), second);
  }
}

// Command-line items open by content, whatever their names say; what cannot be
// opened is a struck-out row, never nothing.
TEST_F(OpenRacesTest, CommandLineItemsOpenByContent) {
  std::string ogv = clip("cli.ogv");  // an MP4 by content
  std::string threeGp = clip("cli.3gp");
  std::string vob = (service_test::mediaDir() / "cli-notes.vob").string();
  std::ofstream(vob) << "not a video\n";
  commandLine = {vob, ogv, threeGp};
  makeState();
  startOnSoftware();
  expectPlaysWithPicture(ogv);  // the unreadable first one was skipped
  ASSERT_EQ(state->queue().size(), 3u);
  EXPECT_TRUE(state->queue().rows()[0].failed);
  EXPECT_EQ(state->queue().current(), std::optional<size_t>(1));
  async::detach(state->playNextInQueue());
  expectPlaysWithPicture(threeGp);
}

// A drop of a folder reads it off the UI thread: the drop returns before the
// folder is listed, and its videos then join the queue in natural order.
TEST_F(OpenRacesTest, ADroppedFolderIsListedOffTheUiThreadInNaturalOrder) {
  std::filesystem::path folder = service_test::mediaDir() / "drop-folder";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* name : {"ep10.mp4", "ep2.mp4", "ep1.mp4"})
    std::filesystem::copy_file(clip("one.mp4", 2), folder / name);
  std::ofstream(folder / "notes.txt") << "not a video\n";
  startOnSoftware();
  async::detach(state->_onFilesDropped({folder.string()}));
  EXPECT_TRUE(state->queue().empty()) << "the folder was read on the UI thread";
  ASSERT_TRUE(settle([&] { return state->queue().size() == 3; }));
  std::vector<std::string> names;
  for (const app::QueueRow& row : state->queue().rows()) names.push_back(row.displayName);
  EXPECT_EQ(names, (std::vector<std::string>{"ep1.mp4", "ep2.mp4", "ep10.mp4"}));
  expectPlaysWithPicture((folder / "ep1.mp4").string());
}

// A switch between the texture backends while a file opens keeps the file's
// video track and its picture, whatever the moment: 50 opens, each met by a switch.
TEST_F(OpenRacesTest, ASwitchWhileAFileOpensKeepsItsPicture) {
  std::string path = clip("switch-open.mp4");
  startOnSoftware();
  async::detach(state->_onFilesDropped({path}));
  expectPlaysWithPicture(path);
  for (int run = 0; run < 50; ++run) {
    SCOPED_TRACE(run);
    RenderBackend next = run % 2 == 0 ? RenderBackend::gpuExternalTexture : RenderBackend::swRgba;
    async::detach(state->playQueueRow(0));
    for (int step = 0; step < run % 5; ++step) fake.runPosted();
    async::detach(state->selectBackend(next));
    ASSERT_TRUE(settle([&] {
      return !state->targets().switchInProgress() && state->targets().targetBackend() == next &&
             state->mpv().getPosition().value_or(0) > 0.2;
    }));
    EXPECT_EQ(state->mpv().getProperty("current-tracks/video/selected"), "yes") << "the video track was lost";
    std::string before = state->mpv().getProperty("estimated-frame-number").value_or("0");
    EXPECT_TRUE(settle([&] {
      return state->mpv().getProperty("estimated-frame-number").value_or("0") != before;
    })) << "no picture";
    if (next == RenderBackend::swRgba) {
      uint64_t frames = sink.published();
      EXPECT_TRUE(settle([&] { return sink.published() > frames + 2; })) << "no picture on the texture";
    }
  }
}

}  // namespace
