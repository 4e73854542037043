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
  ASSERT_TRUE(settle([&] { return state->_mpvService->isAtEnd(); }));
  ASSERT_TRUE(settle([&] { return !state->isPlaying(); }));
  EXPECT_TRUE(state->_isPaused);
  EXPECT_GT(state->_duration, 2.9);
  EXPECT_DOUBLE_EQ(state->_position, state->_duration);
  EXPECT_EQ(VideoPlayerScreenState::_fmtTime(state->_position), "00:03");
  EXPECT_TRUE(state->_mpvService->getProperty("path").has_value()) << "the file stays loaded";

  // Seeking back works at the end, and Play starts over from the beginning.
  async::detach(state->_seekStep(-10));
  ASSERT_TRUE(settle([&] { return state->_mpvService->getPosition().value_or(9) < 0.5; }));
  async::detach(state->_seekStep(10));  // to the end again
  ASSERT_TRUE(settle([&] { return state->_mpvService->isAtEnd(); }));
  async::detach(state->playPauseButton());
  ASSERT_TRUE(settle([&] { return state->isPlaying(); }));
  ASSERT_TRUE(settle([&] {
    double at = state->_mpvService->getPosition().value_or(9);
    return at > 0.2 && at < 2.5;
  }));
  EXPECT_EQ(state->_mpvService->getProperty("pause"), "no");
  // And it reaches the end once more on its own.
  ASSERT_TRUE(settle([&] { return !state->isPlaying() && state->_mpvService->isAtEnd(); }));
}

TEST_F(PlaybackLifecycleTest, StopThenPlayOpensTheFullSourceAgainFromTheBeginning) {
  startOnSoftware();
  play();
  std::string source = state->_currentSource;
  ASSERT_EQ(source, longClip().string());
  settle([] { return false; }, 0.5);
  async::detach(state->stopButton());
  ASSERT_TRUE(settle([&] { return state->_isStopped; }));
  EXPECT_FALSE(state->isPlaying());
  EXPECT_EQ(state->_position, 0);
  ASSERT_TRUE(settle([&] { return !state->_mpvService->getProperty("path").has_value(); }));

  async::detach(state->playPauseButton());
  ASSERT_TRUE(settle([&] { return state->_mpvService->getProperty("path") == source; }));
  ASSERT_TRUE(settle([&] { return state->_mpvService->getPosition().value_or(0) > 0.1; }));
  EXPECT_LT(*state->_mpvService->getPosition(), 1.5);
  EXPECT_TRUE(state->isPlaying());
  EXPECT_FALSE(state->_isStopped);
  EXPECT_EQ(titles().back(), "Morvelo | long.mp4");
}

TEST_F(PlaybackLifecycleTest, ASeekAfterStopOpensTheMediaThereAndPaused) {
  startOnSoftware();
  play();
  async::detach(state->stopButton());
  ASSERT_TRUE(settle([&] { return state->_isStopped; }));
  state->seekDragStart();
  async::detach(state->seekDragEnd(7));
  ASSERT_TRUE(settle([&] { return state->_mpvService->getPosition().value_or(0) > 6.5; }));
  EXPECT_EQ(state->_mpvService->getProperty("pause"), "yes");
  EXPECT_FALSE(state->_isStopped);
}

// Play, Pause and Stop change the screen only when the player took the command.
TEST_F(PlaybackLifecycleTest, ControlsChangeTheScreenOnlyWhenTheCommandWasTaken) {
  startOnSoftware();
  play();
  void* core = state->_mpvService->handle;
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
    state->_isPaused = c.pausedBefore;
    state->_isStopped = false;
    // A core the bridge does not know refuses every command.
    state->_mpvService->handle = reinterpret_cast<void*>(0x8);
    async::detach(c.press());
    fake.runPosted();
    EXPECT_EQ(state->_isPaused, c.pausedBefore);
    EXPECT_FALSE(state->_isStopped);
    state->_mpvService->handle = core;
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
      {"http://127.0.0.1:9/x.mp4", true, "Failed to load url: http://127.0.0.1:9/x.mp4"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.source);
    printed.clear();
    if (c.viaUrlDialog) {
      urlAnswer = c.source;
      async::detach(state->_openNetworkUrl());
    } else {
      async::detach(state->_onFilesDropped({c.source}));
    }
    ASSERT_TRUE(settle([&] { return state->_errorMessage.has_value(); }));
    settle([] { return false; }, 0.4);  // the steps after the load are over
    EXPECT_EQ(*state->_errorMessage, c.error);
    EXPECT_FALSE(state->_hasMedia);
    EXPECT_FALSE(state->isPlaying());
    EXPECT_TRUE(state->_currentFileName.empty());
    if (!titles().empty()) EXPECT_EQ(titles().back(), "Morvelo");
    EXPECT_NE(std::find(printed.begin(), printed.end(), c.error), printed.end());

    openAndPlay(longClip().string());
    EXPECT_FALSE(state->_errorMessage.has_value());
    EXPECT_EQ(titles().back(), "Morvelo | long.mp4");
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
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }, 2));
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
  ASSERT_TRUE(settle([&] { return state->_mpvService->getProperty("pause") == "yes"; }));

  std::string next = service_test::makeClip("next.mp4", "-f lavfi -i testsrc=size=320x240:rate=30 -t 3 -pix_fmt yuv420p").string();
  async::detach(state->_onFilesDropped({next}));
  ASSERT_TRUE(service_test::waitReal(
      fake,
      [&] {
        fake.runPosted();
        return state->_mpvService->getProperty("path") == next &&
               state->_mpvService->getPosition().value_or(0) > 0.3;
      },
      10));
  EXPECT_EQ(state->_mpvService->getProperty("pause"), "no");
}

// Everything dropped is queued; the end of a file moves on, a row that cannot be
// opened is marked and skipped, and after the last row the player stays there.
TEST_F(PlaybackLifecycleTest, TheQueueMovesOnAtTheEndOnlyAndSkipsWhatFails) {
  startOnSoftware();
  std::string a = shortClip("queue-a.mp4"), c = shortClip("queue-c.mp4");
  std::string missing = (service_test::mediaDir() / "queue-missing.mp4").string();
  async::detach(state->_onFilesDropped({a, missing, c}));
  ASSERT_TRUE(settle([&] { return state->_mpvService->getProperty("path") == a; }));
  EXPECT_EQ(state->_queue.size(), 3u);
  EXPECT_EQ(state->_queue.current(), 0u);

  ASSERT_TRUE(settle([&] { return state->_queue.current() == 2u && state->isPlaying(); }));
  EXPECT_TRUE(state->_queue.rows()[1].failed);
  EXPECT_FALSE(state->_errorMessage.has_value()) << "a later row played: no error text";
  EXPECT_GT(state->_queue.rows()[0].duration, 0.5);
  // The row plays from its first picture; its name follows with the step after the load.
  EXPECT_TRUE(settle([&] { return titles().back() == "Morvelo | queue-c.mp4"; })) << titles().back();

  // After the last row: held at its end, Play starts it over.
  ASSERT_TRUE(settle([&] { return !state->isPlaying() && state->_mpvService->isAtEnd(); }));
  EXPECT_EQ(state->_queue.current(), 2u);
  EXPECT_EQ(state->_mpvService->getProperty("path"), c);

  // Stop does not move on; a new open joins the end and plays at once.
  async::detach(state->playQueueRow(0));
  ASSERT_TRUE(settle([&] { return state->_mpvService->getProperty("path") == a && state->isPlaying(); }));
  async::detach(state->stopButton());
  ASSERT_TRUE(settle([&] { return state->_isStopped; }));
  settle([] { return false; }, 1.5);
  EXPECT_EQ(state->_queue.current(), 0u);
  EXPECT_TRUE(state->_isStopped);
  async::detach(state->_onFilesDropped({c}));
  ASSERT_TRUE(settle([&] { return state->_queue.size() == 4u && state->_queue.current() == 3u; }));

  // PageUp goes back over the failed row; removing and clearing keep what plays.
  async::detach(state->playPreviousInQueue());
  ASSERT_TRUE(settle([&] { return state->_queue.current() == 2u; }));
  async::detach(state->playPreviousInQueue());
  ASSERT_TRUE(settle([&] { return state->_queue.current() == 0u; }));
  state->removeQueueRow(0);
  EXPECT_FALSE(state->_queue.current());
  state->clearQueue();
  EXPECT_TRUE(state->_queue.empty());
  EXPECT_TRUE(state->_hasMedia) << "clearing the queue keeps the media";
}

// A queue whose last row cannot be opened ends with the error text.
TEST_F(PlaybackLifecycleTest, AFailedLastRowShowsTheError) {
  startOnSoftware();
  std::string a = shortClip("queue-a.mp4");
  std::string missing = (service_test::mediaDir() / "queue-missing.mp4").string();
  async::detach(state->_onFilesDropped({a, missing}));
  ASSERT_TRUE(settle([&] { return state->_errorMessage.has_value(); }));
  EXPECT_EQ(*state->_errorMessage, "Failed to load video file: " + missing);
  EXPECT_TRUE(state->_queue.rows()[1].failed);
}

}  // namespace
