// SPDX-License-Identifier: GPL-3.0-or-later
// Method channels over an asynchronous in-process messenger: every value kind in both
// directions, the three reply kinds, refusal of malformed calls and replies, and the
// exactly-once reply of a responder.
#include "channels/method_channel.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "test_values.h"

namespace channels {
namespace {

using testing::identical;

// The event loop the two sides share: work is queued and runs only when drained.
class Loop {
 public:
  // Only queues the task. Nothing runs until drain, so a send can never reach a handler or a reply
  // callback while the sender is still on the stack.
  void post(std::function<void()> task) { tasks_.push_back(std::move(task)); }
  // Runs until the queue is empty, including tasks queued by the tasks it runs, so one call
  // carries a message, its reply and whatever follows from them to the end.
  void drain() {
    while (!tasks_.empty()) {
      // The task leaves the queue before it runs, because it may post more work to the same queue.
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      task();
    }
  }
  // Both endpoints share these counters. This one goes up at the moment of sending, the other when
  // the reply's own task runs, so they agree only once the loop is drained.
  int sent = 0;     // messages sent by either side
  int replied = 0;  // replies handed back to senders

 private:
  std::deque<std::function<void()>> tasks_;
};

// One side of the messenger. A message is delivered to the peer's handler on a later
// turn of the loop, and its reply comes back on a later turn again.
class Endpoint : public BinaryMessenger {
 public:
  explicit Endpoint(Loop& loop) : loop_(loop) {}
  // The peer is not owned, and it must be set before the loop delivers a message, since the queued
  // task uses it unchecked.
  void connect(Endpoint& peer) { peer_ = &peer; }

  void send(const std::string& channel, Bytes message, BinaryReply reply) override {
    ++loop_.sent;
    // The closure owns copies of everything it needs, as the caller's arguments are gone by the
    // time it runs. It is mutable so that the reply can be moved on to the peer.
    loop_.post([this, channel, message = std::move(message), reply = std::move(reply)]() mutable {
      peer_->deliver(channel, message, std::move(reply));
    });
  }

  // An empty handler removes the entry instead of storing it, so deliver then treats the channel
  // as one without a handler.
  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override {
    if (handler) {
      handlers_[channel] = std::move(handler);
    } else {
      handlers_.erase(channel);
    }
  }

 private:
  // Runs on the receiving endpoint, so the handler is looked up among the receiver's own.
  void deliver(const std::string& channel, const Bytes& message, BinaryReply reply) {
    // The flag is shared so that copies of the reply closure see one state; a plain captured bool
    // would let each copy answer once.
    auto answered = std::make_shared<bool>(false);
    BinaryReply back = [this, answered, reply = std::move(reply)](Bytes bytes) mutable {
      if (*answered) {
        ADD_FAILURE() << "a message was answered twice";
        return;
      }
      *answered = true;
      // The answer is queued too, not passed straight on. One echo call is thus two tasks: the
      // first delivers and answers, the second hands the bytes to the sender.
      loop_.post([this, reply, bytes = std::move(bytes)] {
        // Counted before the check for a callback, so a message whose sender gave none still
        // balances the count.
        ++loop_.replied;
        if (reply) reply(bytes);
      });
    };
    auto it = handlers_.find(channel);
    if (it == handlers_.end()) {
      // No handler is answered with empty bytes, which the calling channel reports as
      // notImplemented.
      back({});
      return;
    }
    it->second(message, std::move(back));
  }

  Loop& loop_;
  Endpoint* peer_ = nullptr;
  std::map<std::string, BinaryMessageHandler> handlers_;
};

constexpr const char* kChannel = "test/echo";

// Two endpoints joined back to back, with a channel of the same name on each, so either side can
// call the other.
class MethodChannelTest : public ::testing::Test {
 protected:
  MethodChannelTest() {
    app.connect(host);
    host.connect(app);
  }

  // Drains first, so that messages still queued at the end of a test are counted. It runs after
  // the test body, whose locals are gone by then: a callback that refers to them must have run
  // before.
  void TearDown() override {
    loop.drain();
    EXPECT_EQ(loop.sent, loop.replied) << "every message gets exactly one reply";
  }

  // Calls `method` and drains the loop; the reply must arrive during the drain.
  MethodResult call(MethodChannel& channel, const std::string& method, Value arguments = {}) {
    std::optional<MethodResult> result;
    int replies = 0;
    // Capturing locals by reference works because the drain below runs the callback before this
    // method returns.
    channel.invokeMethod(method, std::move(arguments), [&](MethodResult r) {
      ++replies;
      result = std::move(r);
    });
    EXPECT_FALSE(result) << "the reply came back before the loop ran";
    loop.drain();
    EXPECT_EQ(replies, 1);
    // A missing reply becomes an error with the code "test", so the caller's own checks fail
    // instead of reading an empty optional.
    return result.value_or(MethodResult::error("test", "no reply"));
  }

  // Declaration order matters: the endpoints refer to the loop and the channels to the endpoints,
  // so each must be built after, and destroyed before, what it uses.
  Loop loop;
  Endpoint app{loop};
  Endpoint host{loop};
  MethodChannel appChannel{app, kChannel};
  MethodChannel hostChannel{host, kChannel};
};

void installEcho(MethodChannel& channel) {
  channel.setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResponder> responder) {
    responder->success(call.arguments);
  });
}

TEST_F(MethodChannelTest, EveryValueKindRoundTripsInBothDirections) {
  installEcho(appChannel);
  installEcho(hostChannel);
  for (const auto& sample : testing::sampleValues()) {
    for (MethodChannel* from : {&appChannel, &hostChannel}) {
      const MethodResult result = call(*from, "echo", sample.value);
      ASSERT_EQ(result.kind, MethodResult::Kind::success) << sample.name << ": " << result.message;
      // Ordinary comparison would not do here: a NaN is unequal to itself, and -0.0 equals 0.0.
      EXPECT_TRUE(identical(result.value, sample.value))
          << sample.name << " came back as a " << result.value.typeName();
    }
  }
}

TEST_F(MethodChannelTest, HandlerSeesMethodNameAndArguments) {
  std::vector<MethodCall> seen;
  hostChannel.setMethodCallHandler([&](const MethodCall& c, std::unique_ptr<MethodResponder> responder) {
    seen.push_back(c);
    responder->success();
  });
  // One integer of each width; 1 << 40 is 1099511627776, which does not fit in 32 bits.
  const Value args(ValueMap{{"width", Value(int32_t{1280})}, {"sharedHandle", Value(int64_t{1} << 40)}});
  EXPECT_EQ(call(appChannel, "updateGpuTextureSize", args).kind, MethodResult::Kind::success);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "updateGpuTextureSize");
  EXPECT_EQ(seen[0].arguments, args);
}

TEST_F(MethodChannelTest, ErrorAndNotImplementedRepliesArriveAsSuch) {
  std::unique_ptr<MethodResponder> parked;
  hostChannel.setMethodCallHandler([&](const MethodCall& c, std::unique_ptr<MethodResponder> responder) {
    if (c.method == "fail") {
      responder->error("not_found", "Texture not found", Value(ValueMap{{"textureId", Value(int64_t{7})}}));
    } else if (c.method == "failBare") {
      responder->error("CREATE_FAILED", "Failed to create video host window");
    } else if (c.method == "unknown") {
      responder->notImplemented();
    } else if (c.method == "later") {
      // Moving the responder out keeps it alive after the handler returns, so no answer is sent
      // yet.
      parked = std::move(responder);
    }
    // "dropped": the responder goes away unanswered.
  });

  MethodResult r = call(appChannel, "fail");
  EXPECT_EQ(r.kind, MethodResult::Kind::error);
  EXPECT_EQ(r.code, "not_found");
  EXPECT_EQ(r.message, "Texture not found");
  EXPECT_EQ(r.details, Value(ValueMap{{"textureId", Value(int64_t{7})}}));

  r = call(appChannel, "failBare");
  EXPECT_EQ(r.kind, MethodResult::Kind::error);
  EXPECT_EQ(r.code, "CREATE_FAILED");
  EXPECT_TRUE(r.details.isNull());

  EXPECT_EQ(call(appChannel, "unknown").kind, MethodResult::Kind::notImplemented);
  // No branch takes this name, so the responder is destroyed with the handler's parameter, and
  // that alone must produce the reply.
  EXPECT_EQ(call(appChannel, "dropped").kind, MethodResult::Kind::notImplemented);

  // A responder kept past the handler answers later; the reply arrives then, once.
  std::optional<MethodResult> later;
  appChannel.invokeMethod("later", {}, [&](MethodResult res) { later = std::move(res); });
  loop.drain();
  ASSERT_TRUE(parked);
  EXPECT_FALSE(parked->answered());
  EXPECT_FALSE(later);
  parked->success(Value("done"));
  EXPECT_TRUE(parked->answered());
  parked.reset();  // an answered responder sends nothing more
  loop.drain();
  ASSERT_TRUE(later);
  EXPECT_EQ(later->kind, MethodResult::Kind::success);
  EXPECT_EQ(later->value, Value("done"));
}

TEST_F(MethodChannelTest, NoHandlerMeansNotImplemented) {
  EXPECT_EQ(call(appChannel, "anything").kind, MethodResult::Kind::notImplemented);
  installEcho(hostChannel);
  EXPECT_EQ(call(appChannel, "echo", Value(true)).kind, MethodResult::Kind::success);
  hostChannel.setMethodCallHandler({});
  EXPECT_EQ(call(appChannel, "echo", Value(true)).kind, MethodResult::Kind::notImplemented);
}

TEST_F(MethodChannelTest, ResponderAnswersOnlyOnce) {
  hostChannel.setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResponder> responder) {
    // The first answer wins. If a later one got through to the messenger, the flag in deliver
    // would fail the test even though the caller saw the right value.
    responder->success(Value(int32_t{1}));
    responder->error("late", "dropped");
    responder->notImplemented();
  });
  const MethodResult r = call(appChannel, "twice");
  EXPECT_EQ(r.kind, MethodResult::Kind::success);
  EXPECT_EQ(r.value, Value(int32_t{1}));
}

TEST_F(MethodChannelTest, MalformedCallIsAnsweredWithBadCall) {
  bool handled = false;
  hostChannel.setMethodCallHandler([&](const MethodCall&, std::unique_ptr<MethodResponder> responder) {
    handled = true;
    responder->success();
  });
  const std::vector<Bytes> malformed = {
      {},                           // nothing at all
      {0xee},                       // unknown tag
      {6, 3, 'a', 'b'},             // name cut short
      {3, 1, 0, 0, 0, 0},           // name not a string
      {6, 1, 'f', 0, 0},            // trailing byte
      {6, 1, 'f', 6, 1, 0xff},      // argument not UTF-8
      {6, 1, 'f', 11, 0xff, 0x7f},  // list longer than the message
  };
  for (const Bytes& bytes : malformed) {
    std::optional<Bytes> reply;
    // Sends raw bytes past the app's channel, which could not produce such calls itself.
    app.send(kChannel, bytes, [&](Bytes b) { reply = std::move(b); });
    loop.drain();
    ASSERT_TRUE(reply);
    const auto result = decodeResult(*reply);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, MethodResult::Kind::error);
    EXPECT_EQ(result->code, "bad_call");
    // The expected text comes from the decoder itself, so the reply must carry its exact error and
    // the test needs no copy of the wording.
    std::string expected;
    decodeMethodCall(bytes, &expected);
    EXPECT_EQ(result->message, expected);
  }
  EXPECT_FALSE(handled);

  // Values the codec can write but not read are refused the same way, not lost.
  MethodResult r = call(appChannel, "deep", testing::nestedList(kMaxDepth + 1));
  EXPECT_EQ(r.kind, MethodResult::Kind::error);
  EXPECT_EQ(r.code, "bad_call");
  r = call(appChannel, "title", Value(ValueMap{{"title", Value(std::string("bad \xff name"))}}));
  EXPECT_EQ(r.code, "bad_call");
  EXPECT_NE(r.message.find("UTF-8"), std::string::npos) << r.message;
  EXPECT_FALSE(handled);
}

TEST_F(MethodChannelTest, MalformedReplyBecomesBadReply) {
  const std::vector<Bytes> malformed = {
      {7},                    // unknown reply kind
      {0},                    // success without a value
      {0, 1, 1},              // trailing byte
      {1, 6, 1, 'c'},         // error without message
      {0, 6, 2, 0xc0, 0x80},  // overlong UTF-8
  };
  for (const Bytes& bytes : malformed) {
    // Takes the place of the host's handler under the same name, so the raw bytes reach the app's
    // channel as the reply.
    host.setMessageHandler(kChannel, [bytes](ByteView, BinaryReply reply) { reply(bytes); });
    const MethodResult r = call(appChannel, "anything");
    EXPECT_EQ(r.kind, MethodResult::Kind::error);
    EXPECT_EQ(r.code, "bad_reply");
    std::string expected;
    decodeResult(bytes, &expected);
    // Without this, a decoder that gave no text would let two empty messages match.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(r.message, expected);
  }

  hostChannel.setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResponder> responder) {
    responder->success(testing::nestedList(kMaxDepth + 1));
  });
  EXPECT_EQ(call(appChannel, "deep").code, "bad_reply");
}

TEST_F(MethodChannelTest, RepliesOutliveTheChannelAndMayBeIgnored) {
  installEcho(hostChannel);
  std::optional<MethodResult> result;
  {
    // The channel is destroyed while both calls are still queued; the endpoint and the loop
    // outlive it and carry the replies. The second call has no callback, and only the count in
    // TearDown checks it.
    MethodChannel shortLived(app, kChannel);
    shortLived.invokeMethod("echo", Value("still here"), [&](MethodResult r) { result = std::move(r); });
    shortLived.invokeMethod("echo", Value("nobody listens"));
  }
  loop.drain();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->value, Value("still here"));
}

TEST_F(MethodChannelTest, HandlerMayCallBackWhileAnswering) {
  // The host answers only after asking the app something itself.
  installEcho(appChannel);
  hostChannel.setMethodCallHandler([&](const MethodCall& c, std::unique_ptr<MethodResponder> responder) {
    // The callback has to keep the responder alive after the handler returns, or it would go away
    // unanswered. A shared pointer also leaves the lambda copyable, which a unique one would not.
    std::shared_ptr<MethodResponder> pending(std::move(responder));
    hostChannel.invokeMethod("echo", c.arguments, [pending](MethodResult r) { pending->success(r.value); });
  });
  // One drain runs four tasks: the call to the host, the host's echo call to the app, the echo's
  // reply, and then the reply to this call.
  const MethodResult r = call(appChannel, "roundabout", Value(std::vector<int64_t>{1, 2}));
  EXPECT_EQ(r.kind, MethodResult::Kind::success);
  EXPECT_EQ(r.value, Value(std::vector<int64_t>{1, 2}));
}

}  // namespace
}  // namespace channels
