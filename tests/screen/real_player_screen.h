// SPDX-License-Identifier: GPL-3.0-or-later
// A player screen with the real player service, bridge and libmpv on a virtual
// clock; the host is a scripted peer whose video host window is a real X window.
#pragma once

#include <gtest/gtest.h>

#include "channels/contracts.h"
#include "fake_surroundings.h"
#include "history/history_service.h"
#include "history/settings_store.h"
#include "screen/video_player_screen_state.h"
#include "service_test_support.h"
#include "x_test_window.h"

namespace screen_test {

// 20 s of the test pattern: long enough for switches while it plays.
inline std::filesystem::path longClip() {
  return service_test::makeClip("long.mp4",
                                "-f lavfi -i testsrc=size=320x240:rate=30 -t 20 -pix_fmt yuv420p");
}

using namespace std::chrono_literals;
using app::RenderBackend;
using app::VideoPlayerScreenState;
using channels::Value;
using service_test::ScriptedPeer;

async::Task<std::optional<std::string>> nothing() { co_return std::nullopt; }

class RealPlayerScreenTest : public service_test::FakeSchedulerTest {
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

    beforeState();
    makeState();
  }
  // Runs once the scheduler is current, before the first screen is made.
  virtual void beforeState() {}
  // A new screen over the same peers (the one before is disposed first).
  void makeState() {
    if (state) {
      state->dispose();
      fake.runPosted();
    }
    laidOut = false;
    surroundings.url = [this](std::string) { return typedUrl(); };
    surroundings.files = [this] { return chosenFiles(); };
    surroundings.settings = [this] { return settingsOpen(); };
    app::ScreenEnvironment env = surroundings.env();
    env.commandLineItems = commandLine;
    env.history = history;
    env.settings = settings;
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
    // Tasks still waiting hold the state, and its window service the messenger:
    // both go before the messenger and the host window do.
    fake.dropPending();
    state.reset();
    test_x::destroyWindow(hostWindow);
    FakeSchedulerTest::TearDown();
  }

  // The URL dialog answers at once with `urlAnswer` (nothing: cancelled).
  async::Task<std::optional<std::string>> typedUrl() { co_return urlAnswer; }

  // The file dialog answers at once with `pickedFiles`.
  async::Task<std::vector<std::string>> chosenFiles() { co_return pickedFiles; }

  async::Task<void> settingsOpen() {
    co_await async::delay(settingsOpenFor);  // the user looks at the dialog
  }

  // Starts the screen as the app does (the view lays the screen out, then its
  // first frame starts the automatic native switch) and lets that switch be
  // refused, so it runs on the software texture.
  void startOnSoftware() {
    window->succeed("createVideoHost", Value(int64_t{0}));
    // The view's body appears with the rebuild that marks the screen ready, and
    // lays the screen out there: before the screen asks for its first frame.
    state->setOnRebuild([this] {
      if (state->isInitialized() && !laidOut) {
        laidOut = true;
        state->computeLayout(640, 422);
      }
    });
    state->initState();
    ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->isInitialized(); }));
    ASSERT_TRUE(laidOut);
    ASSERT_GE(service_test::setBridgeProperty(state->mpv().handle(), "ao", "null"), 0);
    fake.frame();
    fake.runPosted();
    EXPECT_EQ(state->targets().backend(), RenderBackend::swRgba);
    window->succeed("createVideoHost", Value(static_cast<int64_t>(hostWindow)));
    fake.advance(400ms);
    ASSERT_EQ(state->targets().targetBackend(), RenderBackend::swRgba);
    ASSERT_GT(state->targets().targetWidth(), 0);
  }

  // Opens a 20 s clip through the screen and waits until it plays.
  void play() { openAndPlay(longClip().string()); }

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

  // Opens `path` through the screen as a drop does and waits until it plays.
  void openAndPlay(const std::string& path) {
    async::detach(state->_onFilesDropped({path}));
    ASSERT_TRUE(settle([&] { return state->isPlaying() && state->mpv().getPosition().value_or(0) > 0.3; }))
        << "never played: " << path;
  }

  // The window titles sent so far, last one last.
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (auto& call : window->callsOf("setTitle"))
      out.push_back(*call.arguments.find("title")->get<std::string>());
    return out;
  }

  // As the screen's model sets them under Qt Quick's software adaptation.
  void useSoftwareSceneGraph() {
    softwareSceneGraph = true;
    state->mpv().softwareWindowedOutput = true;
    state->setGpuTextureAvailable(false);
  }

  bool softwareSceneGraph = false;
  bool laidOut = false;
  std::chrono::milliseconds settingsOpenFor = 1s;
  std::optional<std::string> urlAnswer;
  std::vector<std::string> pickedFiles;
  std::vector<std::string> commandLine;  // given to the next screen made
  // What the next screen made remembers with (none unless a test sets them).
  std::shared_ptr<app::HistoryService> history;
  std::shared_ptr<app::SettingsStore> settings;
  uint64_t hostWindow = 0;
  service_test::TestMessenger messenger;
  service_test::TestSink sink;
  std::unique_ptr<ScriptedPeer> window, rgba, gpu;
  test_screen::FakeSurroundings surroundings;  // before the screen: it outlives it
  std::shared_ptr<VideoPlayerScreenState> state;
};

}  // namespace screen_test
