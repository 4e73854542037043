// Switching render backends from the settings dialog while media plays, with the
// real player service, bridge and libmpv, and a scripted host whose video host
// window is a real X window.
#include <gtest/gtest.h>

#include "channels/contracts.h"
#include "screen/video_player_screen_state.h"
#include "service_test_support.h"
#include "x_test_window.h"

namespace {

using namespace std::chrono_literals;
using app::RenderBackend;
using app::VideoPlayerScreenState;
using channels::Value;
using service_test::ScriptedPeer;

async::Task<std::optional<std::string>> nothing() { co_return std::nullopt; }

class BackendSwitchTest : public service_test::FakeSchedulerTest {
 protected:
  void SetUp() override {
    FakeSchedulerTest::SetUp();
    hostWindow = test_x::createWindow(320, 240);
    ASSERT_NE(hostWindow, 0u) << "needs an X server";

    window = std::make_unique<ScriptedPeer>(messenger.peer(), channels::window::kChannel);
    window->succeed("createVideoHost", Value(static_cast<int64_t>(hostWindow)));
    window->succeed("toggleFullscreen", Value(true));
    rgba = std::make_unique<ScriptedPeer>(messenger.peer(), channels::rgba_texture::kChannel);
    rgba->succeed("create", Value(int64_t{5}));
    rgba->succeed("nativePointer", Value(sink.pointer()));
    gpu = std::make_unique<ScriptedPeer>(messenger.peer(), channels::gpu_texture::kChannel);
    gpu->succeed("create",
                 Value(channels::ValueMap{{"textureId", Value(int64_t{9})}, {"sharedHandle", Value("1")}}));
    gpu->succeed("update", Value(channels::ValueMap{{"sharedHandle", Value("1")}}));

    app::ScreenEnvironment env;
    env.showUrlDialog = [](std::string) { return nothing(); };
    env.showSettingsDialog = [this] { return settingsOpen(); };
    state = std::make_shared<VideoPlayerScreenState>(
        env, std::make_unique<app::WindowService>(&messenger.app()),
        std::make_unique<app::RgbaRenderer>(&messenger.app()), [this] {
          auto service = std::make_unique<app::MpvService>();
          service->gpuTexturePlugin() = app::GpuTexturePlugin(&messenger.app());
          service->softwareWindowedOutput = softwareSceneGraph;
          return service;
        });
  }
  void TearDown() override {
    if (state) state->dispose();
    fake.runPosted();
    state.reset();
    test_x::destroyWindow(hostWindow);
    FakeSchedulerTest::TearDown();
  }

  async::Task<void> settingsOpen() {
    co_await async::delay(1s);  // the user looks at the dialog for a second
  }

  // Starts the screen and lets the automatic native switch be refused, so it runs
  // on the software texture as after a failed switch.
  void startOnSoftware() {
    window->succeed("createVideoHost", Value(int64_t{0}));
    state->initState();
    ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->_isInitialized; }));
    ASSERT_GE(service_test::setBridgeProperty(state->_mpvService->handle, "ao", "null"), 0);
    fake.frame();
    fake.runPosted();
    EXPECT_EQ(state->_renderBackend, RenderBackend::swRgba);
    window->succeed("createVideoHost", Value(static_cast<int64_t>(hostWindow)));
    state->computeLayout(640, 422);
    fake.frame();
    fake.advance(400ms);
    ASSERT_EQ(state->_targetBackend, RenderBackend::swRgba);
    ASSERT_GT(state->_targetWidth, 0);
  }

  void play() {
    std::string clip = service_test::testClip().string();
    async::detach(state->_mpvService->loadFile(clip));
    fake.runPosted();
    async::detach(state->_mpvService->play());
    ASSERT_TRUE(
        service_test::waitReal(fake, [&] { return state->_mpvService->getPosition().value_or(0) > 0.3; }));
    state->_hasMedia = true;
    state->_isPaused = false;
  }

  // Runs timers, frames and posted work until `done`, with real time for mpv.
  bool settle(const std::function<bool()>& done, double seconds = 10) {
    return service_test::waitReal(
        fake,
        [&] {
          fake.advance(50ms);
          fake.frame();
          return done();
        },
        seconds);
  }

  // As the screen's model sets them under Qt Quick's software adaptation.
  void useSoftwareSceneGraph() {
    softwareSceneGraph = true;
    state->_gpuTextureAvailable = false;
  }

  bool softwareSceneGraph = false;
  uint64_t hostWindow = 0;
  service_test::TestMessenger messenger;
  service_test::TestSink sink;
  std::unique_ptr<ScriptedPeer> window, rgba, gpu;
  std::shared_ptr<VideoPlayerScreenState> state;
};

TEST_F(BackendSwitchTest, SoftwareToGpuKeepsPlayingTheSameMedia) {
  startOnSoftware();
  play();
  double before = *state->_mpvService->getPosition();
  async::detach(state->selectBackend(RenderBackend::gpuExternalTexture));
  ASSERT_TRUE(settle([&] { return state->_gpuTextureId == 9; }));
  EXPECT_EQ(state->_renderBackend, RenderBackend::gpuExternalTexture);
  EXPECT_EQ(gpu->callsOf("create").size(), 1u);
  // No reload: the position goes on from where it was.
  ASSERT_TRUE(settle([&] { return state->_mpvService->getPosition().value_or(0) > before; }));
  EXPECT_TRUE(state->_mpvService->getProperty("path").has_value());
  EXPECT_FALSE(state->_errorMessage.has_value()) << *state->_errorMessage;
}

// Without a GL scene graph the GPU texture backend is refused: the running backend
// and the radio group's value stay, the media keeps playing, and no error replaces
// the screen (which would hide the control bar and its settings button).
TEST_F(BackendSwitchTest, WithoutAGlSceneGraphTheGpuTextureIsRefusedAndPlayingGoesOn) {
  useSoftwareSceneGraph();
  startOnSoftware();
  play();
  double before = *state->_mpvService->getPosition();
  uint64_t frames = sink.published();
  async::detach(state->selectBackend(RenderBackend::gpuExternalTexture));
  EXPECT_FALSE(state->_switchInProgress);
  EXPECT_EQ(state->_renderBackend, RenderBackend::swRgba);
  EXPECT_EQ(state->_mpvService->backend, RenderBackend::swRgba);
  ASSERT_TRUE(settle([&] {
    return sink.published() > frames + 3 && state->_mpvService->getPosition().value_or(0) > before;
  }));
  EXPECT_TRUE(gpu->callsOf("create").empty());
  EXPECT_EQ(state->_targetBackend, RenderBackend::swRgba);
  EXPECT_FALSE(state->_errorMessage.has_value()) << *state->_errorMessage;
  // The other backends are still offered.
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }));
  EXPECT_EQ(state->_renderBackend, RenderBackend::nativeWindow);
}

// On the software scene graph the windowed core draws without GL: xv where the
// server has an adaptor, x11 otherwise (Xvfb has none).
TEST_F(BackendSwitchTest, IntoNativeOnTheSoftwareSceneGraphUsesAnOutputWithoutGl) {
  useSoftwareSceneGraph();
  startOnSoftware();
  play();
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }));
  EXPECT_EQ(state->_renderBackend, RenderBackend::nativeWindow);
  EXPECT_FALSE(state->_errorMessage.has_value()) << *state->_errorMessage;
  EXPECT_EQ(state->_mpvService->getProperty("vo"), "xv,x11");
  std::optional<std::string> vo;
  ASSERT_TRUE(settle([&] {
    vo = state->_mpvService->getProperty("current-vo");
    return vo.has_value() && state->_mpvService->getPosition().value_or(0) > 0.2;
  }));
  EXPECT_TRUE(*vo == "xv" || *vo == "x11") << *vo;
}

TEST_F(BackendSwitchTest, IntoNativeWhilePlayingReloadsAndPlaysThenLeavingStartsEmpty) {
  startOnSoftware();
  play();
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }));
  EXPECT_EQ(state->_renderBackend, RenderBackend::nativeWindow);
  EXPECT_EQ(state->_videoHostHandle, static_cast<int64_t>(hostWindow));
  EXPECT_FALSE(state->_errorMessage.has_value()) << *state->_errorMessage;
  ASSERT_TRUE(settle([&] { return state->_mpvService->getPosition().value_or(0) > 0.2; }));
  EXPECT_EQ(state->_mpvService->getProperty("pause"), "no");

  // Leaving: the windowed core goes before the window, a fresh empty core follows.
  size_t destroysBefore = window->callsOf("destroyVideoHost").size();
  async::detach(state->selectBackend(RenderBackend::swRgba));
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }));
  EXPECT_EQ(window->callsOf("destroyVideoHost").size(), destroysBefore + 1);
  EXPECT_EQ(state->_videoHostHandle, 0);
  EXPECT_FALSE(state->_mpvService->getProperty("path").has_value());
  // The new core gets a target even though the size did not change.
  ASSERT_TRUE(settle([&] { return state->_targetBackend == RenderBackend::swRgba; }));
  ASSERT_GE(service_test::setBridgeProperty(state->_mpvService->handle, "ao", "null"), 0);
  uint64_t frames = sink.published();
  play();
  ASSERT_TRUE(settle([&] { return sink.published() > frames + 3; }));
}

TEST_F(BackendSwitchTest, IntoNativeWithoutMediaLoadsNothing) {
  startOnSoftware();
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }));
  EXPECT_EQ(state->_renderBackend, RenderBackend::nativeWindow);
  EXPECT_NE(state->_mpvService->handle, nullptr);
  EXPECT_FALSE(state->_mpvService->getProperty("path").has_value());
}

TEST_F(BackendSwitchTest, QuickPicksDoNotInterleaveAndTheSelectedOneDoesNothing) {
  startOnSoftware();
  async::detach(state->selectBackend(RenderBackend::swRgba));  // already selected
  EXPECT_FALSE(state->_switchInProgress);
  async::detach(state->selectBackend(RenderBackend::nativeWindow));
  async::detach(state->selectBackend(RenderBackend::gpuExternalTexture));  // ignored while the first runs
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }));
  EXPECT_EQ(state->_renderBackend, RenderBackend::nativeWindow);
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
  ASSERT_TRUE(settle([&] { return !state->_switchInProgress; }));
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
  ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->_isInitialized; }));
  fake.frame();
  ASSERT_TRUE(settle([&] { return state->_mpvService->handle != nullptr && state->_videoHostHandle == 0; }));
  EXPECT_EQ(state->_renderBackend, RenderBackend::swRgba);
  EXPECT_EQ(window->callsOf("destroyVideoHost").size(), 1u);
  ASSERT_GE(service_test::setBridgeProperty(state->_mpvService->handle, "ao", "null"), 0);
  state->computeLayout(640, 422);
  ASSERT_TRUE(settle([&] { return state->_targetBackend == RenderBackend::swRgba; }));
  play();
  uint64_t frames = sink.published();
  ASSERT_TRUE(settle([&] { return sink.published() > frames + 3; }));
}

TEST_F(BackendSwitchTest, HeldRightArrowStopsAtTheDuration) {
  startOnSoftware();
  play();
  state->_duration = *state->_mpvService->getDuration();
  for (int repeat = 0; repeat < 5; ++repeat) {  // auto-repeat of the key, faster than the polling
    async::detach(state->_seekStep(10));
    fake.runPosted();
    EXPECT_LE(state->_position, state->_duration);
  }
  EXPECT_DOUBLE_EQ(state->_position, state->_duration);
}

TEST_F(BackendSwitchTest, DisposalLeavesNoTimerOrSubscriptionRunning) {
  startOnSoftware();
  play();
  state->_toggleDebugInfo();
  async::detach(state->_toggleFullscreen());
  fake.runPosted();
  ASSERT_GT(fake.activeTimers(), 0u);
  auto& positions = state->_mpvService->positionStream();
  state->dispose();
  EXPECT_EQ(positions.listenerCount(), 0u);
  // Polling, the overlay refresh and the hide timer are gone at once; the one-shot
  // wait of the fullscreen change ends on its own without touching the screen.
  fake.advance(500ms);
  EXPECT_EQ(fake.activeTimers(), 0u);
  EXPECT_EQ(state->_mpvService->handle, nullptr);
  fake.advance(5s);  // late work finds the screen gone and changes nothing
  EXPECT_FALSE(state->_errorMessage.has_value());
}

}  // namespace
