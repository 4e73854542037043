// SPDX-License-Identifier: GPL-3.0-or-later
// The GPU texture channel client and the RGBA texture plug-in client against
// scripted peers on a real messenger: requests as sent, answers checked, the
// three state errors, the RGBA client's failure values, and hostile replies.
#include <gtest/gtest.h>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "service_test_support.h"
#include "video/gpu_texture_plugin.h"
#include "video/rgba_renderer.h"

namespace {

namespace gt = channels::gpu_texture;
namespace rt = channels::rgba_texture;
using channels::Bytes;
using channels::Value;
using channels::ValueList;
using channels::ValueMap;
using service_test::ScriptedPeer;
using service_test::TestMessenger;

// The base class supplies finish(), endOf(), the fake scheduler and the list of printed lines that
// the tests use; this fixture adds one client and one scripted host that meet on the same
// messenger.
class GpuTextureClientTest : public service_test::FakeSchedulerTest {
 protected:
  // Runs the task to its end and turns the outcome into text, so a table row can compare it with
  // one string. Only a StateError gives its bare message; another standard exception gets a
  // prefix, so an error of the wrong type fails the comparison even if its text matches.
  template <typename T>
  std::string stateError(async::Task<T> task) {
    // Handlers are tried in order, so the StateError one has to stay ahead of the general one.
    try {
      finish(std::move(task));
    } catch (const app::StateError& error) {
      return error.what();
    } catch (const std::exception& error) {
      return std::string("other error: ") + error.what();
    }
    return "no error";
  }

  // Declared first because the host and the client are both built from it, and members go in
  // reverse order, so it outlives them.
  TestMessenger messenger;
  ScriptedPeer host{messenger.peer(), gt::kChannel};
  app::GpuTexturePlugin client{&messenger.app()};
};

TEST_F(GpuTextureClientTest, RequestsCarryCodecIntegersUnderTheShortNames) {
  host.succeed(gt::kCreate, ValueMap{{"textureId", int64_t{7}}, {"sharedHandle", "99"}});
  host.succeed(gt::kUpdate, ValueMap{{"sharedHandle", "100"}});
  host.succeed(gt::kDispose, true);

  EXPECT_EQ(finish(client.create(1280, 720, 99)).textureId, 7);
  // Both shifted values lie beyond the 32-bit maximum of 2147483647 (2^40 is the id, 2^33 the
  // handle), so the expected map below holds them as int64_t, while 640 and 360 are int32_t.
  finish(client.update(int64_t{1} << 40, 640, 360, int64_t{1} << 33));
  finish(client.dispose(int64_t{1} << 40));

  // An assertion that stops the test, since the lines below index the recorded calls.
  ASSERT_EQ(host.calls.size(), 3u);
  EXPECT_EQ(host.calls[0].method, "create");
  EXPECT_EQ(
      host.calls[0].arguments,
      Value(ValueMap{{"width", int32_t{1280}}, {"height", int32_t{720}}, {"sharedHandle", int32_t{99}}}));
  EXPECT_EQ(host.calls[1].method, "update");
  EXPECT_EQ(host.calls[1].arguments, Value(ValueMap{{"textureId", int64_t{1} << 40},
                                                    {"width", int32_t{640}},
                                                    {"height", int32_t{360}},
                                                    {"sharedHandle", int64_t{1} << 33}}));
  EXPECT_EQ(host.calls[2].method, "dispose");
  EXPECT_EQ(host.calls[2].arguments, Value(ValueMap{{"textureId", int64_t{1} << 40}}));
}

TEST_F(GpuTextureClientTest, CreateAcceptsEitherIntegerWidthForTheId) {
  // The handle only has to be a string: this text is no number and create still completes.
  host.succeed(gt::kCreate, ValueMap{{"textureId", int32_t{7}}, {"sharedHandle", "anything"}});
  EXPECT_EQ(finish(client.create(1, 1, 1)).textureId, 7);
  // A second scripted answer for the same method replaces the first: the next create gives 2^50,
  // not 7.
  host.succeed(gt::kCreate, ValueMap{{"textureId", int64_t{1} << 50}, {"sharedHandle", ""}});
  EXPECT_EQ(finish(client.create(1, 1, 1)).textureId, int64_t{1} << 50);
}

// A success that is no map is named by its type. A map with either entry absent or of the wrong
// kind gets one shared message: 7.0 is not taken as an integer id, nor the integer 99 as a handle.
TEST_F(GpuTextureClientTest, MalformedCreateAnswersRaiseTheStateErrors) {
  struct Case {
    Value answer;
    const char* message;
  } cases[] = {
      {nullptr, "gpu_texture.create: invalid response type: null"},
      {ValueList{Value(int32_t{7})}, "gpu_texture.create: invalid response type: list"},
      {"7", "gpu_texture.create: invalid response type: string"},
      {ValueMap{{"textureId", int32_t{7}}, {"sharedHandle", int32_t{99}}},
       "gpu_texture.create: missing textureId/sharedHandle"},
      {ValueMap{{"sharedHandle", "99"}}, "gpu_texture.create: missing textureId/sharedHandle"},
      {ValueMap{{"textureId", 7.0}, {"sharedHandle", "99"}},
       "gpu_texture.create: missing textureId/sharedHandle"},
      {ValueMap{{"textureId", int32_t{7}}}, "gpu_texture.create: missing textureId/sharedHandle"},
  };
  for (auto& c : cases) {
    host.succeed(gt::kCreate, c.answer);
    EXPECT_EQ(stateError(client.create(64, 64, 1)), c.message);
  }
}

// Update needs only the handle, so its second message names that alone; an integer 5 in its place
// counts as missing.
TEST_F(GpuTextureClientTest, MalformedUpdateAnswersRaiseTheStateErrors) {
  struct Case {
    Value answer;
    const char* message;
  } cases[] = {
      {nullptr, "gpu_texture.update: invalid response type: null"},
      {true, "gpu_texture.update: invalid response type: bool"},
      {ValueMap{}, "gpu_texture.update: missing sharedHandle"},
      {ValueMap{{"sharedHandle", int64_t{5}}}, "gpu_texture.update: missing sharedHandle"},
  };
  for (auto& c : cases) {
    host.succeed(gt::kUpdate, c.answer);
    EXPECT_EQ(stateError(client.update(3, 64, 64, 1)), c.message);
  }
}

TEST_F(GpuTextureClientTest, HostErrorsAndMissingMethodsReachTheCallerAsChannelErrors) {
  host.fail(gt::kCreate, gt::kRegisterFailed.code, gt::kRegisterFailed.message);
  host.fail(gt::kUpdate, gt::kTextureNotFound.code, gt::kTextureNotFound.message);
  host.notImplemented(gt::kDispose);
  try {
    finish(client.create(1, 1, 1));
    // Without this line a create that completes normally would skip the handler and the test would
    // pass.
    ADD_FAILURE() << "no error";
  } catch (const async::ChannelError& error) {
    EXPECT_EQ(error.code, "register_failed");
    EXPECT_EQ(error.message, "RegisterTexture returned 0");
  }
  try {
    finish(client.update(9, 1, 1, 1));
    ADD_FAILURE() << "no error";
  } catch (const async::ChannelError& error) {
    EXPECT_EQ(error.code, "not_found");
  }
  EXPECT_THROW(finish(client.dispose(9)), async::ChannelError);
}

TEST_F(GpuTextureClientTest, DisposeWaitsForTheAnswer) {
  host.reply(gt::kDispose,
             [](const channels::MethodCall&, channels::MethodResponder& r) { r.success("ignored"); });
  // The handler succeeds the moment it runs, yet the task must still be open here; it completes
  // only once finish() drives it. The answer is a string where other tests give true, so dispose
  // accepts a success whatever it carries.
  async::Task<void> task = client.dispose(5);
  EXPECT_FALSE(task.done());
  finish(std::move(task));
}

TEST_F(GpuTextureClientTest, WithoutAMessengerCallsFailAsChannelErrors) {
  app::GpuTexturePlugin orphan;  // no messenger given and no running app
  // The orphan is built outside the expectation, so having no messenger must show in the call and
  // not in the constructor.
  EXPECT_THROW(finish(orphan.create(1, 1, 1)), async::ChannelError);
}

// Every call against a host that answers with random bytes, cut-off replies or
// well-formed results of the wrong kind: a reply that is no reply, an error or
// not-implemented raises the channel's error; a success that is not the expected
// map raises the state error; only a proper answer completes. Afterwards the
// client works as before with a host that answers properly.
TEST_F(GpuTextureClientTest, HostileRepliesRaiseTheirErrorsAndTheClientRecovers) {
  Bytes reply;
  // The peer gets the address of the buffer, so it is installed once and the loop changes the
  // answer by assigning to it. The buffer must live as long as calls are made.
  service_test::answerWithBytes(messenger.peer(), gt::kChannel, &reply);
  for (const Bytes& bytes : service_test::hostileReplies(1337)) {
    reply = bytes;
    SCOPED_TRACE(service_test::hexOf(bytes));
    const service_test::ReplyMeaning meaning = service_test::meaningOf(bytes);
    // Builds the text endOf() should give: the channel error when the reply carries no success
    // value, otherwise "done" or the state error, depending on whether the value suits the call.
    const auto expected = [&](const char* stateError, bool wellFormed) -> std::string {
      if (!meaning.value) return "channel error " + meaning.errorCode;
      return wellFormed ? "done" : std::string("exception ") + stateError;
    };
    // Null for a reply without a success value; the two lookups below then stay null as well, and
    // expected() settles on the channel error before it looks at wellFormed.
    const Value* value = meaning.value ? &*meaning.value : nullptr;
    const Value* id = value ? value->find(gt::kTextureId) : nullptr;
    const Value* handle = value ? value->find(gt::kSharedHandle) : nullptr;
    const bool hasHandle = handle && handle->is<std::string>();

    const std::string created = endOf(client.create(64, 64, 1));
    // A null value goes to the else branch too, so that branch covers channel errors as well as
    // maps.
    if (value && !value->is<ValueMap>())
      EXPECT_EQ(created,
                std::string("exception gpu_texture.create: invalid response type: ") + value->typeName());
    else
      EXPECT_EQ(created, expected("gpu_texture.create: missing textureId/sharedHandle",
                                  id && id->isInteger() && hasHandle));
    // The same bytes can end differently here: a map with a string handle but no id completes
    // update and fails create.
    const std::string updated = endOf(client.update(7, 64, 64, 1));
    if (value && !value->is<ValueMap>())
      EXPECT_EQ(updated,
                std::string("exception gpu_texture.update: invalid response type: ") + value->typeName());
    else
      EXPECT_EQ(updated, expected("gpu_texture.update: missing sharedHandle", hasHandle));
    // Dispose has no state error: each success completes it, so the empty message is never used.
    EXPECT_EQ(endOf(client.dispose(7)), expected("", true));
  }
  // The failures reach the caller alone; no line may be printed for them.
  EXPECT_TRUE(printed.empty());

  // Takes over the channel from the byte-answering peer, while the client stays the one that went
  // through the loop.
  ScriptedPeer healthy(messenger.peer(), gt::kChannel);
  healthy.succeed(gt::kCreate, ValueMap{{"textureId", int64_t{7}}, {"sharedHandle", "99"}});
  healthy.succeed(gt::kUpdate, ValueMap{{"sharedHandle", "100"}});
  healthy.succeed(gt::kDispose, true);
  EXPECT_EQ(finish(client.create(64, 64, 99)).textureId, 7);
  EXPECT_EQ(endOf(client.update(7, 32, 32, 100)), "done");
  EXPECT_EQ(endOf(client.dispose(7)), "done");
  EXPECT_EQ(healthy.calls.size(), 3u);
}

class RgbaRendererTest : public service_test::FakeSchedulerTest {
 protected:
  // First for the same reason as in the other fixture: the plug-in peer and the renderer are built
  // from it.
  TestMessenger messenger;
  ScriptedPeer plugin{messenger.peer(), rt::kChannel};
  app::RgbaRenderer renderer{&messenger.app()};
};

TEST_F(RgbaRendererTest, CreateAndNativePointerGiveTheIntegersOrTheirFailureValues) {
  plugin.succeed(rt::kCreate, int64_t{12});
  // Wider than 32 bits, so a pointer cut to an int on the way would fail the check below.
  plugin.succeed(rt::kNativePointer, int64_t{0x7f00deadbe00});
  EXPECT_EQ(finish(renderer.create(1)), 12);
  EXPECT_EQ(finish(renderer.nativePointer(1)), 0x7f00deadbe00);
  EXPECT_EQ(plugin.calls[0].arguments, Value(ValueMap{{"key", int32_t{1}}}));

  // The plug-in's own -1 passes through as an ordinary integer, so a caller cannot tell it from
  // the failure value.
  plugin.succeed(rt::kCreate, -1);
  EXPECT_EQ(finish(renderer.create(1)), -1);
  // A string is not parsed, even when it spells a number: "12" gives -1, and a null pointer answer
  // gives 0.
  plugin.succeed(rt::kCreate, "12");
  plugin.succeed(rt::kNativePointer, nullptr);
  EXPECT_EQ(finish(renderer.create(1)), -1);
  EXPECT_EQ(finish(renderer.nativePointer(1)), 0);

  // Errors of the channel reach the caller, which shows them as texture init errors.
  plugin.fail(rt::kCreate, rt::kMissingKey.code, rt::kMissingKey.message);
  plugin.fail(rt::kNativePointer, "x", "y");
  EXPECT_EQ(endOf(renderer.create(1)), "channel error " + std::string(rt::kMissingKey.code));
  EXPECT_EQ(endOf(renderer.nativePointer(1)), "channel error x");
  // With its handler removed the channel answers not_implemented, a different code from the
  // channel_unavailable of a renderer without a messenger.
  plugin.channel().setMethodCallHandler({});
  EXPECT_EQ(endOf(renderer.create(1)), "channel error not_implemented");
  EXPECT_EQ(endOf(renderer.nativePointer(1)), "channel error not_implemented");
  app::RgbaRenderer unconnected;  // no messenger at all
  EXPECT_EQ(endOf(unconnected.create(1)), "channel error channel_unavailable");
}

TEST_F(RgbaRendererTest, CloseSendsTheKeyWithoutWaiting) {
  renderer.close(1);
  // close() gives no task to finish, so the posted work has to be run before the plug-in's record
  // is looked at.
  fake.runPosted();
  ASSERT_EQ(plugin.callsOf(rt::kClose).size(), 1u);
  EXPECT_EQ(plugin.callsOf(rt::kClose)[0].arguments, Value(ValueMap{{"key", int32_t{1}}}));
}

// Hostile replies: a success with an integer gives the integer, any other success
// the failure values (-1 for create, 0 for the pointer), and an error, a
// not-implemented or an undecodable reply a channel error; close ignores whatever
// comes back. Afterwards a proper plug-in answers as usual.
TEST_F(RgbaRendererTest, HostileRepliesGiveTheFailureValuesAndTheClientRecovers) {
  Bytes reply;
  service_test::answerWithBytes(messenger.peer(), rt::kChannel, &reply);
  for (const Bytes& bytes : service_test::hostileReplies(4242)) {
    reply = bytes;
    SCOPED_TRACE(service_test::hexOf(bytes));
    const service_test::ReplyMeaning meaning = service_test::meaningOf(bytes);
    if (!meaning.value) {
      // Looks only for the channel error prefix, not for the code as the GPU texture test does.
      EXPECT_NE(endOf(renderer.create(1)).find("channel error"), std::string::npos);
      EXPECT_NE(endOf(renderer.nativePointer(1)).find("channel error"), std::string::npos);
    } else {
      const bool integer = meaning.value->isInteger();
      // The integer is taken whatever its sign or size; asInt64() is reached only when the value
      // is an integer.
      EXPECT_EQ(finish(renderer.create(1)), integer ? meaning.value->asInt64() : -1);
      EXPECT_EQ(finish(renderer.nativePointer(1)), integer ? meaning.value->asInt64() : 0);
    }
    // Run to its end inside the round, so that close meets this round's bytes before the buffer is
    // overwritten.
    renderer.close(1);
    fake.runPosted();
  }
  // Covers close as well: nobody awaits it, and its bad replies must not be printed either.
  EXPECT_TRUE(printed.empty());

  ScriptedPeer healthy(messenger.peer(), rt::kChannel);
  healthy.succeed(rt::kCreate, int64_t{12});
  healthy.succeed(rt::kNativePointer, int64_t{0x7f00deadbe00});
  EXPECT_EQ(finish(renderer.create(1)), 12);
  EXPECT_EQ(finish(renderer.nativePointer(1)), 0x7f00deadbe00);
  renderer.close(1);
  fake.runPosted();
  // One, because this peer records only what arrives after it took the channel, not the closes of
  // the loop.
  EXPECT_EQ(healthy.callsOf(rt::kClose).size(), 1u);
}

}  // namespace
