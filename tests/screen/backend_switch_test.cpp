// SPDX-License-Identifier: GPL-3.0-or-later
// Switching render backends from the settings dialog while media plays, with the
// real player service, bridge and libmpv, and a scripted host whose video host
// window is a real X window.
#include "real_player_screen.h"

namespace {

using namespace screen_test;

class BackendSwitchTest : public RealPlayerScreenTest {};

TEST_F(BackendSwitchTest, SoftwareToGpuKeepsPlayingTheSameMedia) {
  startOnSoftware();
  play();
  double before = *state->mpv().getPosition();
  async::detach(state->selectBackend(RenderBackend::gpuExternalTexture));
  ASSERT_TRUE(settle([&] { return state->targets().gpuTextureId() == 9; }));
  EXPECT_EQ(state->targets().backend(), RenderBackend::gpuExternalTexture);
  EXPECT_EQ(gpu->callsOf("create").size(), 1u);
  // No reload: the position goes on from where it was.
  ASSERT_TRUE(settle([&] { return state->mpv().getPosition().value_or(0) > before; }));
  EXPECT_TRUE(state->mpv().getProperty("path").has_value());
  EXPECT_FALSE(state->errorMessage().has_value()) << *state->errorMessage();
}

// Without a GL scene graph the GPU texture backend is refused: the running backend
// and the radio group's value stay, the media keeps playing, and no error replaces
// the screen (which would hide the control bar and its settings button).
TEST_F(BackendSwitchTest, WithoutAGlSceneGraphTheGpuTextureIsRefusedAndPlayingGoesOn) {
  useSoftwareSceneGraph();
  startOnSoftware();
  play();
  double before = *state->mpv().getPosition();
  uint64_t frames = sink.published();
  async::detach(state->selectBackend(RenderBackend::gpuExternalTexture));
  EXPECT_FALSE(state->targets().switchInProgress());
  EXPECT_EQ(state->targets().backend(), RenderBackend::swRgba);
  EXPECT_EQ(state->mpv().backend, RenderBackend::swRgba);
  ASSERT_TRUE(settle(
      [&] { return sink.published() > frames + 3 && state->mpv().getPosition().value_or(0) > before; }));
  EXPECT_TRUE(gpu->callsOf("create").empty());
  EXPECT_EQ(state->targets().targetBackend(), RenderBackend::swRgba);
  EXPECT_FALSE(state->errorMessage().has_value()) << *state->errorMessage();
  // The other backends are still offered.
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
  EXPECT_EQ(state->targets().backend(), RenderBackend::nativeWindow);
}

// On the software scene graph the windowed core draws without GL: xv where the
// server has an adaptor, x11 otherwise (Xvfb has none).
TEST_F(BackendSwitchTest, IntoNativeOnTheSoftwareSceneGraphUsesAnOutputWithoutGl) {
  useSoftwareSceneGraph();
  startOnSoftware();
  play();
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
  EXPECT_EQ(state->targets().backend(), RenderBackend::nativeWindow);
  EXPECT_FALSE(state->errorMessage().has_value()) << *state->errorMessage();
  EXPECT_EQ(state->mpv().getProperty("vo"), "xv,x11");
  std::optional<std::string> vo;
  ASSERT_TRUE(settle([&] {
    vo = state->mpv().getProperty("current-vo");
    return vo.has_value() && state->mpv().getPosition().value_or(0) > 0.2;
  }));
  EXPECT_TRUE(*vo == "xv" || *vo == "x11") << *vo;
}

// Every switch that makes a new core opens the media again where it was, playing
// or paused as it was, with no seek after the load.
TEST_F(BackendSwitchTest, NativeSoftwareGpuNativeKeepsTheMediaWhereItWas) {
  startOnSoftware();
  play();
  std::string source = state->session().current().source;
  for (RenderBackend next : {RenderBackend::nativeWindow, RenderBackend::swRgba,
                             RenderBackend::gpuExternalTexture, RenderBackend::nativeWindow}) {
    SCOPED_TRACE(static_cast<int>(next));
    double before = state->mpv().getPosition().value_or(0);
    async::detach(state->selectBackend(next));
    ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
    EXPECT_EQ(state->targets().backend(), next);
    EXPECT_FALSE(state->errorMessage().has_value()) << *state->errorMessage();
    ASSERT_TRUE(settle([&] { return state->mpv().getProperty("path") == source; }));
    if (next != RenderBackend::nativeWindow && next != RenderBackend::gpuExternalTexture)
      ASSERT_GE(service_test::setBridgeProperty(state->mpv().handle(), "ao", "null"), 0);
    ASSERT_TRUE(settle([&] { return state->mpv().getPosition().has_value(); }));
    EXPECT_NEAR(*state->mpv().getPosition(), before, 1.0);
    EXPECT_EQ(state->mpv().getProperty("pause"), "no");
    EXPECT_TRUE(state->isPlaying());
  }
  // A picture reaches the texture after the reopen on the software core.
  async::detach(state->selectBackend(RenderBackend::swRgba));
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
  uint64_t frames = sink.published();
  ASSERT_TRUE(settle([&] { return sink.published() > frames + 3; }));
}

// What the user adjusted reaches each new core of a switch, and the box, the
// native host's bounds and the texture target take the aspect and the turn.
TEST_F(BackendSwitchTest, AdjustmentsReachEveryNewCoreAndTheBoxFollowsAspectAndTurn) {
  startOnSoftware();
  play();  // 320 x 240: 4:3 of its own
  app::Adjustments& adjust = state->adjustments();
  adjust.setAspect(app::AspectChoice::wide);
  adjust.setPicture(app::PictureValue::brightness, 20);
  adjust.stepSubtitleDelay(1);
  adjust.stepSubtitleDelay(1);
  adjust.stepAudioDelay(-1);
  adjust.stepSubtitleScale(1);
  adjust.setDeinterlace(true);
  // The native host's bounds as last sent: their aspect.
  auto boundsAspect = [&] {
    auto calls = window->callsOf("setVideoHostBounds");
    if (calls.empty()) return 0.0;
    return double(calls.back().arguments.find("w")->asInt64()) / double(calls.back().arguments.find("h")->asInt64());
  };
  auto boxAspect = [&] {
    app::VideoLayout layout = state->computeLayout(1000, 600);
    return layout.boxWidth / layout.boxHeight;
  };
  for (RenderBackend next : {RenderBackend::nativeWindow, RenderBackend::gpuExternalTexture}) {
    SCOPED_TRACE(static_cast<int>(next));
    async::detach(state->selectBackend(next));
    ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
    ASSERT_EQ(state->targets().backend(), next);
    ASSERT_TRUE(settle([&] { return state->mpv().getPosition().value_or(0) > 0.2; }));
    EXPECT_EQ(state->mpv().getProperty("video-aspect-override"), "1.777778");
    EXPECT_NE(state->mpv().getProperty("vf").value_or("").find("brightness=0.2:"), std::string::npos)
        << state->mpv().getProperty("vf").value_or("");
    EXPECT_EQ(state->mpv().getProperty("sub-delay"), "0.200000");
    EXPECT_EQ(state->mpv().getProperty("audio-delay"), "-0.100000");
    EXPECT_EQ(state->mpv().getProperty("sub-scale"), "1.100000");
    EXPECT_EQ(state->mpv().getProperty("deinterlace"), "yes");
    EXPECT_EQ(adjust.timing().subtitleDelayTenths, 2) << "a switch is no new file";
    EXPECT_TRUE(settle([&] { return std::abs(boxAspect() - 16.0 / 9) < 0.01; })) << boxAspect();
    if (next == RenderBackend::nativeWindow) {
      EXPECT_TRUE(settle([&] { return std::abs(boundsAspect() - 16.0 / 9) < 0.01; })) << boundsAspect();
      // A quarter turn stands the box and the host upright.
      adjust.rotate();
      EXPECT_TRUE(settle([&] { return std::abs(boxAspect() - 9.0 / 16) < 0.01; })) << boxAspect();
      EXPECT_TRUE(settle([&] { return std::abs(boundsAspect() - 9.0 / 16) < 0.01; })) << boundsAspect();
      adjust.setRotation(0);
    } else {
      EXPECT_TRUE(settle([&] {
        boxAspect();
        fake.advance(300ms);
        const int w = state->targets().targetWidth(), h = state->targets().targetHeight();
        return h > 0 && std::abs(double(w) / h - 16.0 / 9) < 0.01;
      })) << state->targets().targetWidth() << "x" << state->targets().targetHeight();
    }
  }
}

TEST_F(BackendSwitchTest, APausedMediaStaysPausedWhereItWasAcrossASwitch) {
  startOnSoftware();
  play();
  async::detach(state->playPauseButton());
  ASSERT_TRUE(settle([&] { return state->mpv().getProperty("pause") == "yes"; }));
  double before = *state->mpv().getPosition();
  for (RenderBackend next : {RenderBackend::nativeWindow, RenderBackend::swRgba}) {
    async::detach(state->selectBackend(next));
    ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
    ASSERT_TRUE(settle([&] { return state->mpv().getPosition().has_value(); }));
    settle([] { return false; }, 0.5);
    EXPECT_NEAR(*state->mpv().getPosition(), before, 0.5);
    EXPECT_EQ(state->mpv().getProperty("pause"), "yes");
    EXPECT_FALSE(state->isPlaying());
  }
}

TEST_F(BackendSwitchTest, IntoNativeWithoutMediaLoadsNothing) {
  startOnSoftware();
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
  EXPECT_EQ(state->targets().backend(), RenderBackend::nativeWindow);
  EXPECT_NE(state->mpv().handle(), nullptr);
  EXPECT_FALSE(state->mpv().getProperty("path").has_value());
}

TEST_F(BackendSwitchTest, QuickPicksDoNotInterleaveAndTheSelectedOneDoesNothing) {
  startOnSoftware();
  async::detach(state->selectBackend(RenderBackend::swRgba));  // already selected
  EXPECT_FALSE(state->targets().switchInProgress());
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  async::detach(state->selectBackend(RenderBackend::gpuExternalTexture));  // ignored while the first runs
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
  EXPECT_EQ(state->targets().backend(), RenderBackend::nativeWindow);
  EXPECT_EQ(window->callsOf("createVideoHost").size(), 2u);  // the refused automatic one, then this one
  EXPECT_TRUE(gpu->callsOf("create").empty());
}

TEST_F(BackendSwitchTest, SettingsDialogHidesTheVideoHostOnlyInNativeMode) {
  startOnSoftware();
  async::detach(state->_openSettings());
  settle([] { return false; }, 0.3);
  fake.advance(2s);
  EXPECT_TRUE(window->callsOf("setVideoHostVisible").empty());

  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
  async::detach(state->_openSettings());
  fake.runPosted();
  auto calls = window->callsOf("setVideoHostVisible");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments.find("visible")->get<bool>() ? *calls[0].arguments.find("visible")->get<bool>()
                                                            : true,
            false);
  fake.advance(2s);
  calls = window->callsOf("setVideoHostVisible");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(*calls[1].arguments.find("visible")->get<bool>());
}

TEST_F(BackendSwitchTest, RefusedAutomaticSwitchStillEndsOnTheSoftwareTexture) {
  // The window exists but the id is bogus: the windowed core cannot be made.
  window->succeed("createVideoHost", Value(int64_t{0x7ffffff0}));
  state->initState();
  ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->isInitialized(); }));
  fake.frame();
  ASSERT_TRUE(
      settle([&] { return state->mpv().handle() != nullptr && state->targets().videoHostHandle() == 0; }));
  EXPECT_EQ(state->targets().backend(), RenderBackend::swRgba);
  EXPECT_EQ(window->callsOf("destroyVideoHost").size(), 1u);
  ASSERT_GE(service_test::setBridgeProperty(state->mpv().handle(), "ao", "null"), 0);
  state->computeLayout(640, 422);
  ASSERT_TRUE(settle([&] { return state->targets().targetBackend() == RenderBackend::swRgba; }));
  play();
  uint64_t frames = sink.published();
  ASSERT_TRUE(settle([&] { return sink.published() > frames + 3; }));
}

TEST_F(BackendSwitchTest, HeldRightArrowStopsAtTheDuration) {
  startOnSoftware();
  play();
  ASSERT_GT(state->session().duration(), 0);
  for (int repeat = 0; repeat < 5; ++repeat) {  // auto-repeat of the key, faster than the polling
    async::detach(state->_seekStep(10));
    fake.runPosted();
    EXPECT_LE(state->session().position(), state->session().duration());
  }
  EXPECT_DOUBLE_EQ(state->session().position(), state->session().duration());
}

TEST_F(BackendSwitchTest, DisposalLeavesNoTimerOrSubscriptionRunning) {
  startOnSoftware();
  play();
  state->_toggleDebugInfo();
  async::detach(state->_toggleFullscreen());
  fake.runPosted();
  ASSERT_GT(fake.activeTimers(), 0u);
  auto& positions = state->mpv().positionStream();
  state->dispose();
  EXPECT_EQ(positions.listenerCount(), 0u);
  // Polling, the overlay refresh and the hide timer are gone at once; the one-shot
  // wait of the fullscreen change ends on its own without touching the screen.
  fake.advance(500ms);
  EXPECT_EQ(fake.activeTimers(), 0u);
  EXPECT_EQ(state->mpv().handle(), nullptr);
  fake.advance(5s);  // late work finds the screen gone and changes nothing
  EXPECT_FALSE(state->errorMessage().has_value());
}

}  // namespace

namespace {

// The new core of a switch sounds as the old one did: volume and mute carry over.
TEST_F(BackendSwitchTest, VolumeAndMuteCarryOverToTheNewCore) {
  startOnSoftware();
  play();
  async::detach(state->volumeChanged(37));
  async::detach(state->mpv().setMute(true));
  fake.runPosted();
  for (RenderBackend next : {RenderBackend::nativeWindow, RenderBackend::swRgba}) {
    async::detach(state->selectBackend(next));
    ASSERT_TRUE(settle([&] { return !state->targets().switchInProgress(); }));
    EXPECT_EQ(state->mpv().getVolume(), 37.0);
    EXPECT_EQ(state->mpv().getMute(), true);
  }
}

}  // namespace
