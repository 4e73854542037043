// SPDX-License-Identifier: GPL-3.0-or-later
// What the volume keys, the mute key and the file browser's double click do to
// the real player service, bridge and libmpv: the `mute` and `volume` properties
// as libmpv reports them, and a browsed file opened by its exact bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "channels/contracts.h"
#include "screen/video_player_screen_state.h"
#include "service_test_support.h"

namespace {

using namespace std::chrono_literals;
using app::VideoPlayerScreenState;
using channels::Value;
using service_test::ScriptedPeer;

class VolumeKeysTest : public service_test::FakeSchedulerTest {
 protected:
  void SetUp() override {
    FakeSchedulerTest::SetUp();
    // No video host: the screen stays on the software texture.
    window = std::make_unique<ScriptedPeer>(messenger.peer(), channels::window::kChannel);
    window->succeed("createVideoHost", Value(int64_t{0}));
    rgba = std::make_unique<ScriptedPeer>(messenger.peer(), channels::rgba_texture::kChannel);
    rgba->succeed("create", Value(int64_t{5}));
    rgba->succeed("nativePointer", Value(sink.pointer()));

    state = std::make_shared<VideoPlayerScreenState>(app::ScreenEnvironment{},
                                                     std::make_unique<app::WindowService>(&messenger.app()),
                                                     std::make_unique<app::RgbaRenderer>(&messenger.app()),
                                                     [] { return std::make_unique<app::MpvService>(); });
    state->setOnRebuild([this] { ++rebuilds; });
    state->initState();
    ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->isInitialized(); }));
    ASSERT_GE(service_test::setBridgeProperty(state->mpv().handle(), "ao", "null"), 0);
    fake.frame();
    fake.runPosted();
  }
  void TearDown() override {
    if (state) state->dispose();
    fake.runPosted();
    state.reset();
    FakeSchedulerTest::TearDown();
  }

  // The property as libmpv reports it.
  std::string mpv(const std::string& name) { return state->mpv().getProperty(name).value_or("<none>"); }
  double mpvVolume() { return std::stod(mpv("volume")); }

  service_test::TestMessenger messenger;
  service_test::TestSink sink;
  std::unique_ptr<ScriptedPeer> window, rgba;
  std::shared_ptr<VideoPlayerScreenState> state;
  int rebuilds = 0;
};

TEST_F(VolumeKeysTest, MuteFlipsLibmpvsMutePropertyAndKeepsTheLevel) {
  ASSERT_EQ(mpv("mute"), "no");
  double level = state->session().volume();

  int before = rebuilds;
  finish(state->toggleMute());
  EXPECT_EQ(mpv("mute"), "yes");
  EXPECT_TRUE(state->session().isMuted());
  EXPECT_GT(rebuilds, before) << "the volume slider is not told";
  EXPECT_EQ(state->session().volume(), level);
  EXPECT_DOUBLE_EQ(mpvVolume(), level);

  finish(state->toggleMute());
  EXPECT_EQ(mpv("mute"), "no");
  EXPECT_FALSE(state->session().isMuted());

  // libmpv's own state decides: muted behind the screen's back, M unmutes.
  ASSERT_GE(service_test::setBridgeProperty(state->mpv().handle(), "mute", "yes"), 0);
  finish(state->toggleMute());
  EXPECT_EQ(mpv("mute"), "no");
  EXPECT_FALSE(state->session().isMuted());
}

TEST_F(VolumeKeysTest, UpAndDownStepByFiveWithinZeroToHundred) {
  struct Step {
    double delta;
    double expected;
  };
  finish(state->volumeChanged(90));
  const Step steps[] = {{5, 95}, {5, 100}, {5, 100}, {-5, 95}, {-5, 90}};
  for (const Step& s : steps) {
    finish(state->volumeStep(s.delta));
    EXPECT_DOUBLE_EQ(state->session().volume(), s.expected);
    EXPECT_DOUBLE_EQ(mpvVolume(), s.expected);
  }
  finish(state->volumeChanged(3));
  finish(state->volumeStep(-5));
  EXPECT_DOUBLE_EQ(state->session().volume(), 0);
  EXPECT_DOUBLE_EQ(mpvVolume(), 0);
}

TEST_F(VolumeKeysTest, AVolumeChosenWhileMutedUnmutes) {
  finish(state->volumeChanged(50));
  finish(state->toggleMute());
  ASSERT_EQ(mpv("mute"), "yes");
  finish(state->volumeStep(5));
  EXPECT_EQ(mpv("mute"), "no");
  EXPECT_FALSE(state->session().isMuted());
  EXPECT_DOUBLE_EQ(mpvVolume(), 55);
}

TEST_F(VolumeKeysTest, ABrowsedFileOpensByItsExactBytesLikeADrop) {
  // A name that is not UTF-8, in a folder of its own.
  std::filesystem::path folder = service_test::mediaDir() / ("browse-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string path = folder.string() + "/caf\xe9 clip.MP4";
  std::filesystem::copy_file(service_test::testClip(), path,
                             std::filesystem::copy_options::overwrite_existing);
  async::detach(state->_onFilesDropped({"/tmp/notes.txt"}));  // an earlier refused drop
  ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->errorMessage().has_value(); }));

  state->openFromBrowser(path);
  ASSERT_TRUE(service_test::waitReal(fake, [&] {
    fake.advance(50ms);
    return state->session().hasMedia() && !state->session().isPaused() &&
           mpv("path") == path;  // libmpv opens it in its own time
  }));
  // Shown (and sent as the window title) as UTF-8, with U+FFFD for the byte that is not.
  EXPECT_EQ(state->session().displayName(), "caf\xef\xbf\xbd clip.MP4");
  EXPECT_FALSE(state->errorMessage().has_value()) << "a drop clears the error text";
  auto titles = window->callsOf("setTitle");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back().arguments,
            Value(channels::ValueMap{{"title", "Morvelo | caf\xef\xbf\xbd clip.MP4"}}));

  // Not a video, over the clip that plays: a notice that leaves by itself; the clip
  // plays on with its picture.
  state->openFromBrowser(folder.string() + "/notes.txt");
  ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->chrome().notice().has_value(); }));
  EXPECT_EQ(state->chrome().notice(), "Unsupported file type: .txt");
  EXPECT_FALSE(state->errorMessage().has_value());
  EXPECT_TRUE(state->isPlaying());
  fake.advance(app::ScreenChrome::kNoticeTime);
  EXPECT_FALSE(state->chrome().notice().has_value());
  std::filesystem::remove_all(folder);
}

}  // namespace
