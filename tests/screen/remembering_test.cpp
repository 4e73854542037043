// Where media was left, with real stores in a temporary folder and the real
// player: leaving a media remembers its point (another open, Stop, closing the
// screen, every 10 s while it plays), opening it again starts there with a notice
// that offers to start over, and a new screen over the same stores (the next run)
// resumes it and takes back the volume, mute and panel tab.
#include <QSettings>
#include <QTemporaryDir>

#include "history/history_store.h"
#include "real_player_screen.h"
#include "stream_server.h"

namespace {

using namespace screen_test;

// Two minutes: long enough to be remembered, with room at 70 s.
std::filesystem::path twoMinuteClip() {
  return service_test::makeClip("two_minutes.mp4",
                                "-f lavfi -i testsrc=size=160x120:rate=10 -t 120 -pix_fmt yuv420p");
}

class RememberingTest : public RealPlayerScreenTest {
 protected:
  // The stores are made where the app makes them: with the UI thread's scheduler
  // current (the history's worker reports to it).
  void beforeState() override {
    ASSERT_TRUE(folder.isValid());
    history = std::make_shared<app::HistoryService>(folder.path().toStdString() + "/state");
    settings = std::make_shared<app::SettingsStore>(folder.path().toStdString() + "/config");
  }

  void seekTo(double seconds) {
    state->seekDragStart();
    async::detach(state->seekDragEnd(seconds));
    ASSERT_TRUE(settle([&] { return state->mpv().getPosition().value_or(0) >= seconds - 0.5; }));
  }

  // What the database holds for `source`, after every queued write.
  std::optional<app::HistoryEntry> stored(const std::string& source) {
    history->flush();
    app::HistoryStore store;
    store.open(folder.path().toStdString() + "/state");
    return store.find(source);
  }

  double position() { return state->mpv().getPosition().value_or(-1); }

  // Opens `path` as a drop does and waits until it is the media that plays (the
  // fixture's openAndPlay takes the media before it for it).
  void openAndPlay(const std::string& path) {
    async::detach(state->_onFilesDropped({path}));
    std::string name = path.substr(path.find_last_of('/') + 1);
    ASSERT_TRUE(settle([&] {
      return state->session().current().source == path && state->session().displayName() == name &&
             state->isPlaying() && position() > 0.3;
    })) << "never played: "
        << path;
  }

  QTemporaryDir folder;
};

TEST_F(RememberingTest, AnOpenResumesWhereTheMediaWasLeftAndStartOverGoesToZero) {
  startOnSoftware();
  std::string clip = twoMinuteClip().string();
  openAndPlay(clip);
  seekTo(70);
  openAndPlay(longClip().string());  // leaving it for another item remembers it
  ASSERT_TRUE(stored(clip));
  EXPECT_NEAR(stored(clip)->position, 70, 2);

  openAndPlay(clip);
  EXPECT_NEAR(position(), 70, 2);
  ASSERT_TRUE(state->chrome().notice());
  EXPECT_EQ(state->chrome().notice()->rfind("从 01:1", 0), 0u) << *state->chrome().notice();
  EXPECT_NE(state->chrome().notice()->find("继续播放"), std::string::npos);
  EXPECT_EQ(state->chrome().noticeAction(), "从头播放");

  state->chrome().triggerNoticeAction();
  ASSERT_TRUE(settle([&] { return position() >= 0 && position() < 5; }));
  EXPECT_FALSE(state->chrome().notice());
}

TEST_F(RememberingTest, StopAndTheTenSecondTickRememberAndTheNextRunResumes) {
  startOnSoftware();
  std::string clip = twoMinuteClip().string();
  openAndPlay(clip);
  seekTo(40);
  fake.advance(app::Remembering::kSaveEvery);  // the periodic save while it plays
  ASSERT_TRUE(stored(clip));
  EXPECT_NEAR(stored(clip)->position, 40, 3);
  seekTo(80);
  async::detach(state->stopButton());
  ASSERT_TRUE(settle([&] { return state->session().isStopped(); }));
  EXPECT_NEAR(stored(clip)->position, 80, 2);

  // The next run: a new screen over the same stores.
  makeState();
  startOnSoftware();
  openAndPlay(clip);
  EXPECT_NEAR(position(), 80, 2);
  ASSERT_TRUE(settle([&] { return state->remembering().recent().size() == 1; }));
  EXPECT_EQ(state->remembering().recent()[0].source, clip);
}

// A stream that was left at 70 s comes back from a server without byte ranges:
// it cannot seek, so it starts at its beginning and the notice says so instead
// of claiming a resume.
TEST_F(RememberingTest, AStreamThatCannotSeekSaysItStartsFromTheBeginning) {
  startOnSoftware();
  // Its index first, as a stream read from the start needs it.
  const std::string clip =
      service_test::makeClip(
          "two_minutes_stream.mp4",
          "-f lavfi -i testsrc=size=160x120:rate=10 -t 120 -pix_fmt yuv420p -movflags +faststart")
          .string();
  int port = 0;
  std::string url;
  {
    test_server::StreamServer ranged(STREAM_SERVER_SCRIPT, "file", {clip});
    ASSERT_TRUE(ranged.running());
    port = ranged.port();
    url = ranged.url("/two_minutes.mp4");
    openAndPlay(url);
    seekTo(70);
    openAndPlay(longClip().string());  // leaving it remembers it
    ASSERT_TRUE(stored(url));
    EXPECT_NEAR(stored(url)->position, 70, 2);
  }
  test_server::StreamServer plain(STREAM_SERVER_SCRIPT, "file", {clip, "--no-ranges"}, port);
  ASSERT_TRUE(plain.running());
  openAndPlay(url);
  ASSERT_TRUE(settle([&] { return state->chrome().notice().has_value(); }));
  EXPECT_EQ(*state->chrome().notice(), "此串流无法跳转，从头播放");
  EXPECT_EQ(state->chrome().noticeAction(), "");
  EXPECT_LT(position(), 10) << "it did start over";
}

TEST_F(RememberingTest, ShortMediaAndTheFirstSecondsStartOver) {
  startOnSoftware();
  std::string shortClip = longClip().string();  // 20 s: shorter than a minute
  openAndPlay(shortClip);
  seekTo(15);
  std::string clip = twoMinuteClip().string();
  openAndPlay(clip);  // plays under 10 s
  openAndPlay(shortClip);
  EXPECT_LT(position(), 5);
  EXPECT_FALSE(state->chrome().notice());
  openAndPlay(clip);
  EXPECT_LT(position(), 5);
  EXPECT_FALSE(state->chrome().notice());
}

TEST_F(RememberingTest, VolumeMuteAndTabComeBackInTheNextRun) {
  startOnSoftware();
  finish(state->volumeChanged(60));
  finish(state->toggleMute());
  state->selectPlaylistTab(1);
  makeState();  // closing the screen writes the settings
  EXPECT_EQ(settings->volume(), 60);
  startOnSoftware();
  ASSERT_TRUE(settle([&] { return state->session().isMuted(); }));
  EXPECT_DOUBLE_EQ(state->session().volume(), 60);
  EXPECT_EQ(state->mpv().getVolume().value_or(0), 60);
  EXPECT_EQ(state->mpv().getMute(), true);
  EXPECT_EQ(state->panel().tabIndex(), 1);
}

TEST_F(RememberingTest, AudioNormalisationIsTheCoresFilterAndComesBackInTheNextRun) {
  startOnSoftware();
  openAndPlay(longClip().string());
  EXPECT_EQ(state->mpv().getProperty("af").value_or("-"), "");
  state->toggleNormalize();
  EXPECT_TRUE(state->options().normalize());
  EXPECT_NE(state->mpv().getProperty("af").value_or("").find("dynaudnorm"), std::string::npos)
      << state->mpv().getProperty("af").value_or("-");
  EXPECT_EQ(state->chrome().notice().value_or(""), "音量均衡：开");
  EXPECT_TRUE(settle([&] { return state->isPlaying() && position() > 1; }))
      << "it plays on through the filter";
  makeState();
  EXPECT_EQ(settings->normalize(), true);
  startOnSoftware();
  EXPECT_TRUE(state->options().normalize());
  openAndPlay(longClip().string());
  EXPECT_NE(state->mpv().getProperty("af").value_or("").find("dynaudnorm"), std::string::npos);
  state->toggleNormalize();
  EXPECT_EQ(state->mpv().getProperty("af").value_or("-"), "");
  EXPECT_EQ(state->chrome().notice().value_or(""), "音量均衡：关");
  EXPECT_EQ(settings->normalize(), false);
}

// The subtitle size is kept between runs, also in the file; the timing, the
// subtitle's place and the picture are not.
TEST_F(RememberingTest, TheSubtitleSizeComesBackInTheNextRunAndTheRestStartsOver) {
  startOnSoftware();
  play();
  app::Adjustments& adjust = state->adjustments();
  for (int i = 0; i < 3; ++i) adjust.stepSubtitleScale(1);
  adjust.stepSubtitleDelay(1);
  adjust.stepSubtitlePosition(-1);
  adjust.setPicture(app::PictureValue::contrast, 30);
  makeState();  // closing the screen writes the settings
  EXPECT_EQ(settings->subtitleScale(), 130);
  EXPECT_EQ(app::SettingsStore(folder.path().toStdString() + "/config").subtitleScale(), 130);
  startOnSoftware();
  EXPECT_EQ(state->adjustments().subtitleScale(), 130);
  EXPECT_EQ(state->mpv().getProperty("sub-scale"), "1.300000");
  play();
  EXPECT_EQ(state->mpv().getProperty("sub-scale"), "1.300000");
  EXPECT_EQ(state->mpv().getProperty("sub-delay"), "0.000000");
  EXPECT_EQ(state->mpv().getProperty("sub-pos"), "100");
  EXPECT_EQ(state->mpv().getProperty("vf"), "");
  EXPECT_EQ(state->adjustments().picture(), app::PictureAdjustments{});

  // A value out of range or of the wrong kind in the file reads as none.
  for (const char* bad : {"1000", "12", "1.5", "large"}) {
    QSettings(settings->filePath(), QSettings::IniFormat).setValue(app::SettingsStore::kSubtitleScale, bad);
    EXPECT_EQ(app::SettingsStore(folder.path().toStdString() + "/config").subtitleScale(), std::nullopt) << bad;
  }
}

// For 150 ms after an open the core holds the new file while the screen still
// shows the item before it. A save then, whatever asks for it, must not pair the
// new file with the previous one's duration or position: a 20 s clip played,
// then a two-minute file remembered at 70 s opens, and each trigger saves at once.
TEST_F(RememberingTest, ASaveInTheFirstStepsOfAnOpenKeepsOneFilesPointAndDuration) {
  const std::string clip = twoMinuteClip().string();
  const std::string shortClip = longClip().string();
  struct Row {
    const char* trigger;
    std::function<void(async::TimePoint startedAt)> prepare, save;
  };
  const Row rows[] = {
      {"the 10 s tick",
       // The next tick falls 100 ms after the open, inside its first 150 ms.
       [&](async::TimePoint startedAt) {
         auto next = startedAt;
         while (next - fake.now() <= 100ms) next += app::Remembering::kSaveEvery;
         fake.advance(std::chrono::duration_cast<std::chrono::milliseconds>(next - 100ms - fake.now()));
       },
       [&](auto) { fake.advance(100ms); }},
      {"Stop", nullptr, [&](auto) { async::detach(state->stopButton()); }},
      {"closing the screen", nullptr, [&](auto) { makeState(); }},
      {"the next open", nullptr,
       [&](auto) {
         async::detach(state->_onFilesDropped({shortClip}));
         ASSERT_TRUE(
             service_test::waitReal(fake, [&] { return state->session().current().source == shortClip; }));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.trigger);
    makeState();
    const auto startedAt = fake.now();  // when the periodic save starts
    startOnSoftware();
    history->save({clip, "two_minutes.mp4", 120, 70, 0, false});
    openAndPlay(shortClip);
    if (row.prepare) row.prepare(startedAt);
    // Opened, and the core plays it from its point; the screen has not shown it yet
    // (no fake time passes).
    async::detach(state->_onFilesDropped({clip}));
    ASSERT_TRUE(service_test::waitReal(
        fake, [&] { return state->session().current().source == clip && position() > 69; }));
    ASSERT_NE(state->session().displayName(), "two_minutes.mp4");
    row.save(startedAt);
    std::optional<app::HistoryEntry> entry = stored(clip);
    ASSERT_TRUE(entry);
    EXPECT_NEAR(entry->duration, 120, 1);
    EXPECT_NEAR(entry->position, 70, 2);
    ASSERT_TRUE(stored(shortClip));
    EXPECT_NEAR(stored(shortClip)->duration, 20, 1);
  }
}

// A backend the user picked decides the next start; without one the automatic
// switch to the native window runs as before.
TEST_F(RememberingTest, APickedBackendHoldsOverTheAutomaticNativeSwitch) {
  struct Row {
    std::optional<RenderBackend> picked;
    RenderBackend expected;
  } rows[] = {{std::nullopt, RenderBackend::nativeWindow}, {RenderBackend::swRgba, RenderBackend::swRgba}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.picked ? "picked" : "none picked");
    settings = std::make_shared<app::SettingsStore>(folder.path().toStdString() + "/config-" +
                                                    (row.picked ? "picked" : "none"));
    if (row.picked) settings->setBackend(*row.picked);
    makeState();
    state->setOnRebuild([this] {
      if (state->isInitialized() && !laidOut) {
        laidOut = true;
        state->computeLayout(640, 422);
      }
    });
    state->initState();
    ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->isInitialized(); }));
    fake.frame();
    ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
    fake.advance(400ms);
    EXPECT_EQ(state->targets().backend(), row.expected);
  }
}

}  // namespace
