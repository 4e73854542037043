// SPDX-License-Identifier: GPL-3.0-or-later
// The window channel client against a scripted host on a real messenger: what each
// operation sends, which failures it swallows, the video host handle cache, the
// single event handler, and hostile bytes both ways.
#include "services/window_service.h"

#include <gtest/gtest.h>

#include <random>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "service_test_support.h"

namespace {

namespace wc = channels::window;
using channels::Bytes;
using channels::Value;
using channels::ValueList;
using channels::ValueMap;
using service_test::ScriptedPeer;
using service_test::TestMessenger;

// Drives the window channel client through a real messenger pair: the service sits on the app end,
// and a scripted host answers on the peer end and records what it was called with. A test scripts
// a reply by method name, runs one operation to its end with finish, then checks the recorded
// calls, the result and the printed reports. Events go the other way: they start at the host's
// channel and arrive once the fake scheduler has run its posted work. The messenger is declared
// first because both the host and the service are built on its ends, and so it is also destroyed
// last.
class WindowServiceTest : public service_test::FakeSchedulerTest {
 protected:
  TestMessenger messenger;
  ScriptedPeer host{messenger.peer(), wc::kChannel};
  app::WindowService service{&messenger.app()};
};

// The calls run strictly one after another, so the index in host.calls is the order of the
// operations above it.
TEST_F(WindowServiceTest, EachOperationSendsExactlyItsArguments) {
  finish(service.setTitle("Morvelo | clip.mkv"));
  finish(service.resizeWindow(1280));
  finish(service.setVideoHostVisible(false));
  finish(service.setNativeVideoMode(true, 62));
  // The optional third argument ends up in rightPaddingPx, not in topHeightPx: 360 here, and 0 for
  // the call before, which leaves it out.
  finish(service.setNativeVideoMode(false, 93, 360));
  finish(service.destroyVideoHost());
  // Scripted because the result is checked: without a true from the host, toggleFullscreen would
  // give false.
  host.succeed(wc::kToggleFullscreen, true);
  EXPECT_TRUE(finish(service.toggleFullscreen()));

  // Fatal on a wrong count, since the lines below index up to calls[6].
  ASSERT_EQ(host.calls.size(), 7u);
  EXPECT_EQ(host.calls[0].method, wc::kSetTitle);
  EXPECT_EQ(host.calls[0].arguments, Value(ValueMap{{"title", "Morvelo | clip.mkv"}}));
  // Only the width (a number): the host keeps the outer height.
  EXPECT_EQ(host.calls[1].method, wc::kResizeWindow);
  // The width travels as a double even though the caller passed a whole number, while the pixel
  // sizes of the video mode below are 32-bit integers.
  EXPECT_EQ(host.calls[1].arguments, Value(ValueMap{{"width", 1280.0}}));
  EXPECT_EQ(host.calls[2].arguments, Value(ValueMap{{"visible", false}}));
  EXPECT_EQ(host.calls[3].method, wc::kSetNativeVideoMode);
  EXPECT_EQ(host.calls[3].arguments, Value(ValueMap{{"active", true},
                                                    {"barHeightPx", int32_t{62}},
                                                    {"topHeightPx", int32_t{0}},
                                                    {"rightPaddingPx", int32_t{0}}}));
  EXPECT_EQ(host.calls[4].arguments, Value(ValueMap{{"active", false},
                                                    {"barHeightPx", int32_t{93}},
                                                    {"topHeightPx", int32_t{0}},
                                                    {"rightPaddingPx", int32_t{360}}}));
  EXPECT_EQ(host.calls[5].method, wc::kDestroyVideoHost);
  // Operations without parameters send null as their argument, not an empty map.
  EXPECT_TRUE(host.calls[5].arguments.isNull());
  EXPECT_EQ(host.calls[6].method, wc::kToggleFullscreen);
  EXPECT_TRUE(host.calls[6].arguments.isNull());
}

// A file name need not be UTF-8, but the channel carries UTF-8 only: invalid bytes
// reach the window as U+FFFD instead of the title being refused on the way.
TEST_F(WindowServiceTest, TitleThatIsNotUtf8ArrivesWithReplacementCharacters) {
  // In the first title 0xe9 opens a three-byte sequence, but a '.' follows, so that one byte
  // becomes one U+FFFD (ef bf bd) and the '.' survives. In the second, 0xff and 0xfe can never
  // occur in UTF-8 and are replaced one by one, giving two. The third is valid and must pass
  // unchanged.
  struct Case {
    std::string title, sent;
  } cases[] = {{"Morvelo | caf\xe9.mp4", "Morvelo | caf\xef\xbf\xbd.mp4"},
               {"Morvelo | \xff\xfe", "Morvelo | \xef\xbf\xbd\xef\xbf\xbd"},
               {"Morvelo | caf\xc3\xa9.mp4", "Morvelo | caf\xc3\xa9.mp4"}};
  for (const Case& c : cases) {
    // Calls pile up over the loop, so without this calls[0] would remain the first case's title.
    host.calls.clear();
    finish(service.setTitle(c.title));
    ASSERT_EQ(host.callsOf(wc::kSetTitle).size(), 1u) << c.title;
    EXPECT_EQ(host.calls[0].arguments, Value(ValueMap{{"title", c.sent}})) << c.title;
  }
}

// Two kinds of failure are tried, an error reply and a missing handler, because they reach the
// client as different results and both have to end quietly.
TEST_F(WindowServiceTest, SwallowingOperationsCompleteOnErrorsAndMissingMethods) {
  for (const char* method : {wc::kSetTitle, wc::kResizeWindow, wc::kSetVideoHostVisible,
                             wc::kSetNativeVideoMode, wc::kDestroyVideoHost, wc::kSetVideoHostBounds})
    host.fail(method, "boom", "host failed");
  EXPECT_NO_THROW(finish(service.setTitle("x")));
  EXPECT_NO_THROW(finish(service.resizeWindow(800)));
  EXPECT_NO_THROW(finish(service.setVideoHostVisible(true)));
  EXPECT_NO_THROW(finish(service.setNativeVideoMode(true, 62)));
  EXPECT_NO_THROW(finish(service.destroyVideoHost()));
  // Five recorded calls show that the operations did reach the host and its errors were swallowed,
  // rather than the calls being skipped.
  EXPECT_EQ(host.calls.size(), 5u);

  // No handler on the host at all: every such call gets not-implemented.
  host.channel().setMethodCallHandler({});
  EXPECT_NO_THROW(finish(service.setTitle("x")));
  EXPECT_NO_THROW(finish(service.resizeWindow(800)));
  EXPECT_NO_THROW(finish(service.setVideoHostVisible(true)));
  EXPECT_NO_THROW(finish(service.setNativeVideoMode(false, 0)));
  EXPECT_NO_THROW(finish(service.destroyVideoHost()));
  // The one operation here with a result has to turn "not implemented" into a plain false.
  EXPECT_FALSE(finish(service.toggleFullscreen()));
  EXPECT_TRUE(printed.empty());  // nothing is reported either
}

TEST_F(WindowServiceTest, ToggleFullscreenGivesTheHostsBoolAndFalseForAnythingElse) {
  // Each script replaces the reply set by the row before it, so the rows can share one host. The
  // integer 1 is there to show that only a real bool counts: nothing is converted to true.
  struct Case {
    const char* what;
    std::function<void()> script;
    bool expected;
  } cases[] = {
      {"true", [&] { host.succeed(wc::kToggleFullscreen, true); }, true},
      {"false", [&] { host.succeed(wc::kToggleFullscreen, false); }, false},
      {"null", [&] { host.succeed(wc::kToggleFullscreen, nullptr); }, false},
      {"not a bool", [&] { host.succeed(wc::kToggleFullscreen, int32_t{1}); }, false},
      {"error", [&] { host.fail(wc::kToggleFullscreen, "x", "y"); }, false},
      {"not implemented", [&] { host.notImplemented(wc::kToggleFullscreen); }, false},
  };
  for (auto& c : cases) {
    c.script();
    EXPECT_EQ(finish(service.toggleFullscreen()), c.expected) << c.what;
  }
}

// The client width the host gives the window; nothing for any other answer.
TEST_F(WindowServiceTest, ResizeWindowGivesTheWidthTheHostGives) {
  // The first row answers 1022 to a request for 1240, so a service that merely echoed its argument
  // would fail. An integer reply is widened to a double, but true is not taken as the number 1.
  struct Case {
    const char* what;
    std::function<void()> script;
    std::optional<double> expected;
  } cases[] = {
      {"a double", [&] { host.succeed(wc::kResizeWindow, 1022.0); }, 1022.0},
      {"an integer", [&] { host.succeed(wc::kResizeWindow, int32_t{1240}); }, 1240.0},
      {"true", [&] { host.succeed(wc::kResizeWindow, true); }, std::nullopt},
      {"error", [&] { host.fail(wc::kResizeWindow, "x", "y"); }, std::nullopt},
      {"not implemented", [&] { host.notImplemented(wc::kResizeWindow); }, std::nullopt},
  };
  for (auto& c : cases) {
    c.script();
    EXPECT_EQ(finish(service.resizeWindow(1240)), c.expected) << c.what;
  }
}

// The second ensureVideoHost must be answered from the cache: the handle is the same and the host
// still counts a single create call.
TEST_F(WindowServiceTest, EnsureVideoHostAsksOnceUntilDestroyed) {
  host.succeed(wc::kCreateVideoHost, int64_t{0x3a00007});
  EXPECT_EQ(finish(service.ensureVideoHost()), 0x3a00007);
  EXPECT_EQ(finish(service.ensureVideoHost()), 0x3a00007);
  EXPECT_EQ(host.callsOf(wc::kCreateVideoHost).size(), 1u);
  EXPECT_EQ(service.cachedHostHandle(), 0x3a00007);

  // Forgotten after destroyVideoHost, even when the host fails it.
  host.fail(wc::kDestroyVideoHost, "boom", "no");
  // The destroy call is made to fail on purpose. The cache must be cleared whatever the host
  // answers, or later bounds would go to a handle the caller has given up.
  finish(service.destroyVideoHost());
  EXPECT_EQ(service.cachedHostHandle(), std::nullopt);
  // A different handle from the first, so that a stale cached value could not pass for the new
  // one.
  host.succeed(wc::kCreateVideoHost, int64_t{0x3a00009});
  EXPECT_EQ(finish(service.ensureVideoHost()), 0x3a00009);
  EXPECT_EQ(host.callsOf(wc::kCreateVideoHost).size(), 2u);
}

// A text counts only if all of it is a decimal number, with an optional plus sign: "123abc" and "
// 5" give 0 instead of the part that could be read. The twenty nines exceed the int64_t maximum of
// 9223372036854775807 and also give 0. A double is refused even when it is whole, as 4.0 is.
TEST_F(WindowServiceTest, CreateVideoHostReadsIntegersAndDecimalTexts) {
  struct Case {
    Value reply;
    int64_t expected;
  } cases[] = {
      {int64_t{60817415}, 60817415},
      {int32_t{42}, 42},
      {"60817415", 60817415},
      {"+17", 17},
      {"123abc", 0},
      {"abc", 0},
      {"", 0},
      {" 5", 0},
      {"99999999999999999999", 0},
      {4.0, 0},
      {nullptr, 0},
      {ValueMap{{"handle", int32_t{5}}}, 0},
  };
  for (auto& c : cases) {
    // createVideoHost is used rather than ensureVideoHost, which would answer from its cache after
    // the first usable handle and never see the later rows.
    host.succeed(wc::kCreateVideoHost, c.reply);
    EXPECT_EQ(finish(service.createVideoHost()), c.expected) << c.reply.typeName();
  }
}

// The cache has three states: no value (nothing created), 0 (the host answered, but not with a
// usable handle) and a real handle. ensureVideoHost asks the host in the first two, and
// setVideoHostBounds sends in the last two.
TEST_F(WindowServiceTest, AnUnparsableHandleIsCachedAsZeroAndAskedForAgain) {
  host.succeed(wc::kCreateVideoHost, "not-a-handle");
  EXPECT_EQ(finish(service.ensureVideoHost()), 0);
  EXPECT_EQ(service.cachedHostHandle(), 0);

  // A cached 0 still lets bounds through (the handle is known, just unusable)...
  finish(service.setVideoHostBounds(1, 2, 3, 4));
  EXPECT_EQ(host.callsOf(wc::kSetVideoHostBounds).size(), 1u);

  // ...and the next ensureVideoHost asks again.
  host.succeed(wc::kCreateVideoHost, "31457287");
  // The text reply is parsed and replaces the cached 0. The count of two below proves that the 0
  // did not stop the second request.
  EXPECT_EQ(finish(service.ensureVideoHost()), 31457287);
  EXPECT_EQ(host.callsOf(wc::kCreateVideoHost).size(), 2u);
}

// Starts from a cached 0 so that "leaves the cache" can be told apart from "clears the cache":
// after the error the value must still be 0, not empty.
TEST_F(WindowServiceTest, CreateFailedReachesTheCallerAndLeavesTheCache) {
  host.succeed(wc::kCreateVideoHost, "");
  finish(service.ensureVideoHost());
  ASSERT_EQ(service.cachedHostHandle(), 0);

  host.fail(wc::kCreateVideoHost, wc::kCreateFailed.code, wc::kCreateFailed.message);
  // Caught by hand because the code and the message are both compared, while EXPECT_THROW looks
  // only at the type.
  try {
    finish(service.ensureVideoHost());
    // Records the failure but goes on, so the cache check below still runs.
    ADD_FAILURE() << "no error";
  } catch (const async::ChannelError& error) {
    // Spelled out rather than taken from wc::kCreateFailed, so a change to the contract's texts
    // shows up here.
    EXPECT_EQ(error.code, "CREATE_FAILED");
    EXPECT_EQ(error.message, "Failed to create video host window");
  }
  EXPECT_EQ(service.cachedHostHandle(), 0);
  // The direct call raises the error as well. Creation is thus the operation whose failure the
  // caller has to handle, unlike the swallowing ones above.
  EXPECT_THROW(finish(service.createVideoHost()), async::ChannelError);
}

TEST_F(WindowServiceTest, BoundsAreSentOnlyOnceAHandleIsCached) {
  finish(service.setVideoHostBounds(10, 20, 300, 200));
  // Without a handle the call completes and nothing goes over the channel.
  EXPECT_TRUE(host.calls.empty());

  host.succeed(wc::kCreateVideoHost, int64_t{77});
  finish(service.ensureVideoHost());
  // A negative y must arrive with its sign: windows can lie partly outside the area the
  // coordinates start from.
  finish(service.setVideoHostBounds(10, -20, 300, 200));
  auto sent = host.callsOf(wc::kSetVideoHostBounds);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(
      sent[0].arguments,
      Value(ValueMap{{"x", int32_t{10}}, {"y", int32_t{-20}}, {"w", int32_t{300}}, {"h", int32_t{200}}}));

  finish(service.destroyVideoHost());
  finish(service.setVideoHostBounds(1, 1, 1, 1));
  // Still one: the bounds sent after destroyVideoHost were dropped because the cache is empty
  // again.
  EXPECT_EQ(host.callsOf(wc::kSetVideoHostBounds).size(), 1u);
}

// Of the six events, only the first and the last have the right method and a map whose "type" is a
// string. The others carry an integer type, a list, null or another method name, and must not
// reach the handler.
TEST_F(WindowServiceTest, OneEventHandlerGetsTheTypesAndTheHostAlwaysGetsNull) {
  std::vector<std::string> first, second;
  service.setEventHandler([&](const std::string& type) { first.push_back(type); });
  // The second registration has no effect: the first handler stays and gets both events, and this
  // one gets none.
  service.setEventHandler([&](const std::string& type) { second.push_back(type); });

  struct Event {
    const char* method;
    Value argument;
  } events[] = {
      {"windowEvent", ValueMap{{"type", "enterSizeMove"}}},
      {"windowEvent", ValueMap{{"type", int32_t{3}}}},
      {"windowEvent", ValueList{Value("exitSizeMove")}},
      {"windowEvent", nullptr},
      {"somethingElse", ValueMap{{"type", "exitSizeMove"}}},
      {"windowEvent", ValueMap{{"type", "exitSizeMove"}, {"extra", true}}},
  };
  std::vector<channels::MethodResult> replies;
  for (auto& e : events)
    host.channel().invokeMethod(e.method, e.argument,
                                [&](channels::MethodResult result) { replies.push_back(result); });
  // Handler calls and replies are checked only after the posted work has run.
  fake.runPosted();

  EXPECT_EQ(first, (std::vector<std::string>{"enterSizeMove", "exitSizeMove"}));
  EXPECT_TRUE(second.empty());
  // One reply for each event, dropped ones included. Even the unknown method is answered with
  // success and null, not with "not implemented".
  ASSERT_EQ(replies.size(), std::size(events));
  for (auto& reply : replies) {
    EXPECT_EQ(reply.kind, channels::MethodResult::Kind::success);
    EXPECT_TRUE(reply.value.isNull());
  }
}

// The exception must end in the printed reports, not in the host's reply, which is the same
// success as for a handler that returns normally.
TEST_F(WindowServiceTest, AThrowingHandlerStillAnswersTheHost) {
  service.setEventHandler([](const std::string&) { throw std::runtime_error("handler broke"); });
  std::optional<channels::MethodResult> reply;
  host.channel().invokeMethod("windowEvent", ValueMap{{"type", "enterSizeMove"}},
                              [&](channels::MethodResult result) { reply = result; });
  fake.runPosted();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->kind, channels::MethodResult::Kind::success);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed[0], "Uncaught zone error: handler broke");
}

// Every operation against a host that answers with random bytes, cut-off replies
// or well-formed results of the wrong kind: each ends as its contract says (the
// quiet ones complete, toggleFullscreen is false unless the host said true,
// ensureVideoHost raises the channel's error and caches nothing), nothing is
// reported, and once the host answers properly everything works again.
TEST_F(WindowServiceTest, HostileRepliesEndEachOperationAsDocumentedAndTheServiceRecovers) {
  // The answering side holds a pointer to this variable, so assigning to it in the loop changes
  // what the host replies next. It has to outlive every operation below.
  Bytes reply;
  service_test::answerWithBytes(messenger.peer(), wc::kChannel, &reply);
  // The fixed seed gives the same replies on each run, and the trace below names the bytes that
  // failed.
  for (const Bytes& bytes : service_test::hostileReplies(20240611)) {
    reply = bytes;
    SCOPED_TRACE(service_test::hexOf(bytes));
    // The test's own reading of the bytes: a value for a success reply, otherwise an error code.
    // The expectations below are derived from it.
    const service_test::ReplyMeaning meaning = service_test::meaningOf(bytes);

    EXPECT_EQ(endOf(service.setTitle("x")), "done");
    EXPECT_EQ(endOf(service.resizeWindow(800)), "done");
    EXPECT_EQ(endOf(service.setVideoHostVisible(true)), "done");
    EXPECT_EQ(endOf(service.setNativeVideoMode(true, 62)), "done");
    // The type is tested before get is dereferenced. Any other value, and any error, has to count
    // as false.
    const bool saidTrue = meaning.value && meaning.value->is<bool>() && *meaning.value->get<bool>();
    EXPECT_EQ(finish(service.toggleFullscreen()), saidTrue);

    // The cache is empty here (destroyVideoHost below always clears it).
    EXPECT_EQ(endOf(service.ensureVideoHost()),
              meaning.value ? "done" : "channel error " + meaning.errorCode);
    // A failed creation leaves the cache empty, an integer is cached as it is, and any other kind
    // but a string becomes 0. For a string nothing is asserted, since random text may happen to be
    // a decimal number.
    if (!meaning.value) {
      EXPECT_EQ(service.cachedHostHandle(), std::nullopt);
    } else if (meaning.value->isInteger()) {
      EXPECT_EQ(service.cachedHostHandle(), meaning.value->asInt64());
    } else if (!meaning.value->is<std::string>()) {
      EXPECT_EQ(service.cachedHostHandle(), 0);
    }
    // Sent or dropped depending on what was just cached. It has to complete in both cases.
    EXPECT_EQ(endOf(service.setVideoHostBounds(1, 2, 3, 4)), "done");
    // Also the reset for the next round: without it a usable handle would stay cached, and
    // ensureVideoHost would not ask the host again.
    EXPECT_EQ(endOf(service.destroyVideoHost()), "done");
    EXPECT_EQ(service.cachedHostHandle(), std::nullopt);
  }
  EXPECT_TRUE(printed.empty());

  // Takes over the channel from the answering function above, so the same service object now gets
  // proper replies.
  ScriptedPeer healthy(messenger.peer(), wc::kChannel);
  healthy.succeed(wc::kCreateVideoHost, int64_t{0x3a00007});
  healthy.succeed(wc::kToggleFullscreen, true);
  EXPECT_EQ(finish(service.ensureVideoHost()), 0x3a00007);
  EXPECT_TRUE(finish(service.toggleFullscreen()));
  finish(service.setVideoHostBounds(1, 2, 3, 4));
  finish(service.setTitle("after"));
  ASSERT_EQ(healthy.callsOf(wc::kSetVideoHostBounds).size(), 1u);
  EXPECT_EQ(healthy.callsOf(wc::kSetTitle).at(0).arguments, Value(ValueMap{{"title", "after"}}));
}

// Messages from the host that are random bytes, or a window event with random
// argument bytes or a random argument: each gets exactly one well-formed answer
// ("bad_call" when it is no method call, else success with null), and the event
// handler sees exactly the window events whose "type" is a string.
TEST_F(WindowServiceTest, HostileEventMessagesAreAnsweredOnceAndOnlyRealEventsReachTheHandler) {
  std::vector<std::string> seen;
  service.setEventHandler([&](const std::string& type) { seen.push_back(type); });

  std::vector<Bytes> messages;
  // A fixed seed keeps the messages the same from run to run.
  std::mt19937 random(7177);
  const Value arguments[] = {
      Value(),
      Value(ValueMap{{"type", Value(int32_t{1})}}),
      Value(ValueMap{{"type", Value("")}}),
      Value(ValueMap{{"type", Value("enterSizeMove")}, {"other", Value(std::vector<double>{1.5})}}),
      Value(ValueMap{{"kind", Value("exitSizeMove")}}),
      Value(ValueList{Value("type"), Value("exitSizeMove")}),
      Value(ValueMap{{"type", Value(ValueMap{{"type", Value("exitSizeMove")}})}}),
  };
  // i % 3 picks the shape: 0 is pure random bytes, 1 the event's name with random argument bytes,
  // 2 the name with a real argument. Of the last, the even i (2, 8, 14 and so on) get one byte
  // overwritten and the odd ones (5, 11, 17) stay intact, so 40 of the 240 are sure to be well
  // formed.
  for (int i = 0; i < 240; ++i) {
    Bytes message;
    if (i % 3 == 0) {
      message = service_test::randomBytes(random);
    } else {
      // The event's name, then random argument bytes or a real argument with one
      // byte changed every other time.
      message = channels::encodeMethodCall({wc::kWindowEvent, Value()});
      // Null encodes as a single byte, so removing one byte leaves just the name, ready for
      // another argument.
      message.pop_back();  // the null argument's tag
      Bytes argument = i % 3 == 1 ? service_test::randomBytes(random)
                                  : channels::encodeValue(arguments[random() % std::size(arguments)]);
      // An encoded value has at least its tag byte, so the modulo is never by zero.
      if (i % 3 == 2 && i % 2 == 0) argument[random() % argument.size()] = static_cast<uint8_t>(random());
      message.insert(message.end(), argument.begin(), argument.end());
    }
    messages.push_back(std::move(message));
  }

  std::vector<std::string> expected;
  for (const Bytes& message : messages) {
    SCOPED_TRACE(service_test::hexOf(message));
    // The codec itself decides which messages are valid, because random changes may leave a
    // message decodable. Expected events and expected answers both follow from this result.
    const std::optional<channels::MethodCall> call = channels::decodeMethodCall(message);
    // find gives null for a missing key and for anything that is not a map, so list arguments drop
    // out here. It looks at the top level only: a "type" nested inside another map's value does
    // not count.
    const Value* type = call && call->method == wc::kWindowEvent ? call->arguments.find("type") : nullptr;
    if (type && type->is<std::string>()) expected.push_back(*type->get<std::string>());

    // A list rather than a single slot, so that a second answer to the same message would be
    // noticed.
    std::vector<Bytes> answers;
    messenger.peer().send(wc::kChannel, message, [&](Bytes answer) { answers.push_back(answer); });
    fake.runPosted();
    ASSERT_EQ(answers.size(), 1u);
    const service_test::ReplyMeaning meaning = service_test::meaningOf(answers[0]);
    if (call) {
      ASSERT_TRUE(meaning.value) << meaning.errorCode;
      EXPECT_TRUE(meaning.value->isNull());
    } else {
      EXPECT_EQ(meaning.errorCode, "bad_call");
    }
  }
  // Guards the comparison below, which would hold trivially if no message had carried a real
  // event.
  EXPECT_FALSE(expected.empty());
  // Compares order as well as content: events must arrive in the order they were sent.
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(printed.empty());

  // A real event afterwards arrives as always.
  seen.clear();
  host.channel().invokeMethod(wc::kWindowEvent, ValueMap{{"type", "exitSizeMove"}});
  fake.runPosted();
  EXPECT_EQ(seen, (std::vector<std::string>{"exitSizeMove"}));
}

}  // namespace
