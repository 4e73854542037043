// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the screen against the RGBA texture plug-in's channel, with the real
// player service and libmpv; the plug-in is a scripted peer, so its failures are
// deterministic.
#include <gtest/gtest.h>

#include "channels/contracts.h"
#include "screen/video_player_screen_state.h"
#include "service_test_support.h"

namespace {

using channels::Value;
using service_test::ScriptedPeer;

class TextureInitTest : public service_test::FakeSchedulerTest {};

// Each way the plug-in can fail ends in its own text on the screen; a channel
// error shows as "Texture init error: " with the error's text. The texture fields
// stay unset and the busy state is left.
TEST_F(TextureInitTest, PluginFailuresShowTheirTexts) {
  namespace rt = channels::rgba_texture;
  struct Case {
    const char* name;
    std::function<void(ScriptedPeer&)> script;
    std::string message;
  } cases[] = {
      {"create answers an error",
       [](ScriptedPeer& p) { p.fail(rt::kCreate, "texture_failed", "no room for a texture"); },
       "Texture init error: texture_failed: no room for a texture"},
      {"nativePointer answers an error",
       [](ScriptedPeer& p) {
         p.succeed(rt::kCreate, Value(int64_t{5}));
         p.fail(rt::kNativePointer, "missing_key", "no texture for key 1");
       },
       "Texture init error: missing_key: no texture for key 1"},
      {"create is not implemented", [](ScriptedPeer& p) { p.notImplemented(rt::kCreate); },
       "Texture init error: not_implemented: No implementation found for method create on channel " +
           std::string(rt::kChannel)},
      {"create gives no texture", [](ScriptedPeer& p) { p.succeed(rt::kCreate, Value(int64_t{-1})); },
       "Failed to create Vextro RGBA texture"},
      {"nativePointer gives no pointer",
       [](ScriptedPeer& p) {
         p.succeed(rt::kCreate, Value(int64_t{5}));
         p.succeed(rt::kNativePointer, Value(int64_t{0}));
       },
       "Failed to get Vextro texture pointer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service_test::TestMessenger messenger;
    ScriptedPeer plugin(messenger.peer(), rt::kChannel);
    c.script(plugin);
    auto state = std::make_shared<app::VideoPlayerScreenState>(
        app::ScreenEnvironment{}, std::make_unique<app::WindowService>(&messenger.app()),
        std::make_unique<app::RgbaRenderer>(&messenger.app()),
        [] { return std::make_unique<app::MpvService>(); });
    state->initState();
    ASSERT_TRUE(service_test::waitReal(fake, [&] { return state->errorMessage().has_value(); }));
    EXPECT_EQ(*state->errorMessage(), c.message);
    EXPECT_FALSE(state->isInitialized());
    EXPECT_EQ(state->targets().rgbaTextureId(), -1);
    state->dispose();
    fake.runPosted();
  }
}

}  // namespace
