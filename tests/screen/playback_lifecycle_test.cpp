// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows and what its controls do at the end of a clip, after
// Stop, and when an open fails after the load was accepted, with the real player.
#include <fstream>

#include "real_player_screen.h"

namespace {

using namespace screen_test;

class PlaybackLifecycleTest : public RealPlayerScreenTest {
 protected:
  void SetUp() override {
    RealPlayerScreenTest::SetUp();
    async::setPrintFunction([this](const std::string& line) { printed.push_back(line); });
  }
  void TearDown() override {
    async::setPrintFunction(nullptr);
    RealPlayerScreenTest::TearDown();
  }
  std::vector<std::string> printed;
};

TEST_F(PlaybackLifecycleTest, AtTheEndTheClipStaysAndPlayStartsItOver) {
  startOnSoftware();
  openAndPlay(service_test::testClip().string());  // 3 s
  ASSERT_TRUE(settle([&] { return state->mpv().isAtEnd(); }));
  ASSERT_TRUE(settle([&] { return !state->isPlaying(); }));
  EXPECT_TRUE(state->session().isPaused());
  EXPECT_GT(state->session().duration(), 2.9);
  EXPECT_DOUBLE_EQ(state->session().position(), state->session().duration());
  EXPECT_EQ(VideoPlayerScreenState::_fmtTime(state->session().position()), "00:03");
  EXPECT_TRUE(state->mpv().getProperty("path").has_value()) << "the file stays loaded";

  // Seeking back works at the end, and Play starts over from the beginning.
  async::detach(state->_seekStep(-10));
  ASSERT_TRUE(settle([&] { return state->mpv().getPosition().value_or(9) < 0.5; }));
  async::detach(state->_seekStep(10));  // to the end again
  ASSERT_TRUE(settle([&] { return state->mpv().isAtEnd(); }));
  async::detach(state->playPauseButton());
  ASSERT_TRUE(settle([&] { return state->isPlaying(); }));
  ASSERT_TRUE(settle([&] {
    double at = state->mpv().getPosition().value_or(9);
    return at > 0.2 && at < 2.5;
  }));
  EXPECT_EQ(state->mpv().getProperty("pause"), "no");
  // And it reaches the end once more on its own.
  ASSERT_TRUE(settle([&] { return !state->isPlaying() && state->mpv().isAtEnd(); }));
}

TEST_F(PlaybackLifecycleTest, StopThenPlayOpensTheFullSourceAgainFromTheBeginning) {
  startOnSoftware();
  play();
  std::string source = state->session().current().source;
  ASSERT_EQ(source, longClip().string());
  settle([] { return false; }, 0.5);
  async::detach(state->stopButton());
  ASSERT_TRUE(settle([&] { return state->session().isStopped(); }));
  EXPECT_FALSE(state->isPlaying());
  EXPECT_EQ(state->session().position(), 0);
  ASSERT_TRUE(settle([&] { return !state->mpv().getProperty("path").has_value(); }));

  async::detach(state->playPauseButton());
  ASSERT_TRUE(settle([&] { return state->mpv().getProperty("path") == source; }));
  ASSERT_TRUE(settle([&] { return state->mpv().getPosition().value_or(0) > 0.1; }));
  EXPECT_LT(*state->mpv().getPosition(), 1.5);
  EXPECT_TRUE(state->isPlaying());
  EXPECT_FALSE(state->session().isStopped());
  EXPECT_EQ(titles().back(), "Morvelo | long.mp4");
}

TEST_F(PlaybackLifecycleTest, ASeekAfterStopOpensTheMediaThereAndPaused) {
  startOnSoftware();
  play();
  async::detach(state->stopButton());
  ASSERT_TRUE(settle([&] { return state->session().isStopped(); }));
  state->seekDragStart();
  async::detach(state->seekDragEnd(7));
  ASSERT_TRUE(settle([&] { return state->mpv().getPosition().value_or(0) > 6.5; }));
  EXPECT_EQ(state->mpv().getProperty("pause"), "yes");
  EXPECT_FALSE(state->session().isStopped());
}

// Play, Pause and Stop change the screen only when the player took the command.
TEST_F(PlaybackLifecycleTest, ControlsChangeTheScreenOnlyWhenTheCommandWasTaken) {
  struct Case {
    const char* name;
    std::function<async::Task<void>()> press;
    bool pausedBefore;
  };
  std::vector<Case> cases = {
      {"pause", [&] { return state->playPauseButton(); }, false},
      {"play", [&] { return state->playPauseButton(); }, true},
      {"stop", [&] { return state->stopButton(); }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeState();
    startOnSoftware();
    play();
    if (c.pausedBefore) {
      async::detach(state->playPauseButton());
      ASSERT_TRUE(settle([&] { return state->session().isPaused(); }));
    }
    // A player service that is gone refuses every command.
    state->mpv().dispose();
    async::detach(c.press());
    fake.runPosted();
    EXPECT_EQ(state->session().isPaused(), c.pausedBefore);
    EXPECT_FALSE(state->session().isStopped());
  }
}

// Sources that the player accepts but cannot open: the screen says so with the
// texts of the open that was made, the title goes back, and the next good file plays.
TEST_F(PlaybackLifecycleTest, FailedOpensAreShownAndTheNextGoodFilePlays) {
  startOnSoftware();
  auto dir = service_test::mediaDir();
  std::string empty = (dir / "empty.mp4").string();
  std::ofstream(empty, std::ios::trunc).close();
  std::string text = (dir / "notes.mp4").string();
  std::ofstream(text) << "these are notes, not a video\n";
  std::string missing = (dir / "missing-file.mp4").string();
  struct Case {
    std::string source;
    bool viaUrlDialog;
    std::string error;
  };
  std::vector<Case> cases = {
      {missing, false, "Failed to load video file: " + missing},
      {empty, false, "Failed to load video file: " + empty},
      {text, false, "Failed to load video file: " + text},
      {missing, true, "Failed to load url: " + missing},
      // A closed port: FFmpeg says the connection was refused.
      {"http://127.0.0.1:9/x.mp4", true, "connection refused: http://127.0.0.1:9/x.mp4"},
  };
  int turn = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.source);
    printed.clear();
    if (c.viaUrlDialog) {
      urlAnswer = c.source;
      async::detach(state->_openNetworkUrl());
    } else {
      async::detach(state->_onFilesDropped({c.source}));
    }
    ASSERT_TRUE(settle([&] { return state->errorMessage().has_value(); }));
    settle([] { return false; }, 0.4);  // the steps after the load are over
    EXPECT_EQ(*state->errorMessage(), c.error);
    EXPECT_FALSE(state->session().hasMedia());
    EXPECT_FALSE(state->isPlaying());
    EXPECT_TRUE(state->session().displayName().empty());
    if (!titles().empty()) EXPECT_EQ(titles().back(), "Morvelo");
    EXPECT_NE(std::find(printed.begin(), printed.end(), c.error), printed.end());

    // The next good file, by each way of opening in turn, plays with its picture
    // and takes the error text away.
    std::string good = longClip().string();
    std::string name = turn % 3 == 2 ? app::displayNameOfUrl(good) : "long.mp4";
    switch (turn++ % 3) {
      case 0:
        async::detach(state->_onFilesDropped({good}));
        break;
      case 1:
        pickedFiles = {good};
        async::detach(state->_openVideoFile());
        break;
      case 2:
        urlAnswer = good;
        async::detach(state->_openNetworkUrl());
        break;
    }
    ASSERT_TRUE(settle([&] { return state->isPlaying() && state->mpv().getPosition().value_or(0) > 0.3; }));
    EXPECT_FALSE(state->errorMessage().has_value());
    EXPECT_EQ(titles().back(), "Morvelo | " + name);
    uint64_t frames = sink.published();
    EXPECT_TRUE(settle([&] { return sink.published() > frames + 3; })) << "no picture";
  }
}

// A switch into native mode made from inside the settings dialog keeps the new
// video host hidden until the dialog closes, then shows it.
TEST_F(PlaybackLifecycleTest, ANativeWindowMadeWhileTheSettingsDialogIsOpenShowsWhenItCloses) {
  startOnSoftware();
  settingsOpenFor = 3s;
  async::detach(state->_openSettings());
  fake.runPosted();
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }, 2));
  auto visibility = [&] {
    std::vector<bool> out;
    for (auto& call : window->callsOf("setVideoHostVisible"))
      out.push_back(*call.arguments.find("visible")->get<bool>());
    return out;
  };
  EXPECT_EQ(visibility(), std::vector<bool>{false});
  ASSERT_TRUE(settle([&] { return visibility().size() == 2; }));
  EXPECT_EQ(visibility(), (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

// A short clip of its own, so the queue's rows are told apart by their path.
std::string shortClip(const std::string& name) {
  return service_test::makeClip(name, "-f lavfi -i testsrc=size=320x240:rate=30 -t 1 -pix_fmt yuv420p")
      .string();
}

// An opened file plays from its first picture: also over a paused one, and
// without waiting for the step that follows the load (its timer never fires here).
TEST_F(PlaybackLifecycleTest, AnOpenedFilePlaysWithoutWaitingForTheStepAfterTheLoad) {
  startOnSoftware();
  play();
  async::detach(state->playPauseButton());
  ASSERT_TRUE(settle([&] { return state->mpv().getProperty("pause") == "yes"; }));

  std::string next =
      service_test::makeClip("next.mp4", "-f lavfi -i testsrc=size=320x240:rate=30 -t 3 -pix_fmt yuv420p")
          .string();
  async::detach(state->_onFilesDropped({next}));
  ASSERT_TRUE(service_test::waitReal(
      fake,
      [&] {
        fake.runPosted();
        return state->mpv().getProperty("path") == next && state->mpv().getPosition().value_or(0) > 0.3;
      },
      10));
  EXPECT_EQ(state->mpv().getProperty("pause"), "no");
}

// Everything dropped is queued; the end of a file moves on, a row that cannot be
// opened is marked and skipped, and after the last row the player stays there.
TEST_F(PlaybackLifecycleTest, TheQueueMovesOnAtTheEndOnlyAndSkipsWhatFails) {
  startOnSoftware();
  std::string a = shortClip("queue-a.mp4"), c = shortClip("queue-c.mp4");
  std::string missing = (service_test::mediaDir() / "queue-missing.mp4").string();
  async::detach(state->_onFilesDropped({a, missing, c}));
  ASSERT_TRUE(settle([&] { return state->mpv().getProperty("path") == a; }));
  EXPECT_EQ(state->queue().size(), 3u);
  EXPECT_EQ(state->queue().current(), 0u);

  ASSERT_TRUE(settle([&] { return state->queue().current() == 2u && state->isPlaying(); }));
  EXPECT_TRUE(state->queue().rows()[1].failed);
  EXPECT_FALSE(state->errorMessage().has_value()) << "a later row played: no error text";
  EXPECT_GT(state->queue().rows()[0].duration, 0.5);
  // The row plays from its first picture; its name follows with the step after the load.
  EXPECT_TRUE(settle([&] { return titles().back() == "Morvelo | queue-c.mp4"; })) << titles().back();

  // After the last row: held at its end, Play starts it over.
  ASSERT_TRUE(settle([&] { return !state->isPlaying() && state->mpv().isAtEnd(); }));
  EXPECT_EQ(state->queue().current(), 2u);
  EXPECT_EQ(state->mpv().getProperty("path"), c);

  // Stop does not move on; a new open joins the end and plays at once.
  async::detach(state->playQueueRow(0));
  ASSERT_TRUE(settle([&] { return state->mpv().getProperty("path") == a && state->isPlaying(); }));
  async::detach(state->stopButton());
  ASSERT_TRUE(settle([&] { return state->session().isStopped(); }));
  settle([] { return false; }, 1.5);
  EXPECT_EQ(state->queue().current(), 0u);
  EXPECT_TRUE(state->session().isStopped());
  async::detach(state->_onFilesDropped({c}));
  ASSERT_TRUE(settle([&] { return state->queue().size() == 4u && state->queue().current() == 3u; }));

  // PageUp goes back over the failed row; removing and clearing keep what plays.
  async::detach(state->playPreviousInQueue());
  ASSERT_TRUE(settle([&] { return state->queue().current() == 2u; }));
  async::detach(state->playPreviousInQueue());
  ASSERT_TRUE(settle([&] { return state->queue().current() == 0u; }));
  state->removeQueueRow(0);
  EXPECT_FALSE(state->queue().current());
  state->clearQueue();
  EXPECT_TRUE(state->queue().empty());
  EXPECT_TRUE(state->session().hasMedia()) << "clearing the queue keeps the media";
}

// A queue whose last row cannot be opened ends with the error text.
TEST_F(PlaybackLifecycleTest, AFailedLastRowShowsTheError) {
  startOnSoftware();
  std::string a = shortClip("queue-a.mp4");
  std::string missing = (service_test::mediaDir() / "queue-missing.mp4").string();
  async::detach(state->_onFilesDropped({a, missing}));
  ASSERT_TRUE(settle([&] { return state->errorMessage().has_value(); }));
  EXPECT_EQ(*state->errorMessage(), "Failed to load video file: " + missing);
  EXPECT_TRUE(state->queue().rows()[1].failed);
}

}  // namespace
