// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the service tests: a messenger whose deliveries run as posted
// work of the fake scheduler, a scripted peer on the other side of a channel,
// hostile replies and calls of random bytes, a frame sink like the RGBA texture
// plug-in's, clips made with ffmpeg, and waiting for real libmpv with a deadline.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "async/channel_call.h"
#include "async/error_scope.h"
#include "async/fake_scheduler.h"
#include "async/task.h"
#include "channels/binary_messenger.h"
#include "channels/method_channel.h"
#include "vextro_rgba_frame.h"

namespace service_test {

// Two sides of an in-process messenger. A message reaches the other side's handler
// as posted work of the current scheduler, and its reply comes back the same way,
// so nothing moves until the test runs the posted work.
class TestMessenger {
 public:
  class Side : public channels::BinaryMessenger {
   public:
    void send(const std::string& channel, channels::Bytes message, channels::BinaryReply reply) override {
      Side* peer = peer_;
      async::Scheduler::current().post(
          [peer, channel, message = std::move(message), reply = std::move(reply)]() mutable {
            peer->deliver(channel, message, std::move(reply));
          });
    }
    void setMessageHandler(const std::string& channel, channels::BinaryMessageHandler handler) override {
      if (handler)
        handlers_[channel] = std::move(handler);
      else
        handlers_.erase(channel);
    }
    bool hasHandler(const std::string& channel) const { return handlers_.count(channel) > 0; }

   private:
    friend class TestMessenger;
    void deliver(const std::string& channel, const channels::Bytes& message, channels::BinaryReply reply) {
      auto answered = std::make_shared<bool>(false);
      channels::BinaryReply back = [answered, reply = std::move(reply)](channels::Bytes bytes) mutable {
        if (*answered) {
          ADD_FAILURE() << "a message was answered twice";
          return;
        }
        *answered = true;
        async::Scheduler::current().post([reply, bytes = std::move(bytes)] {
          if (reply) reply(bytes);
        });
      };
      auto it = handlers_.find(channel);
      if (it == handlers_.end()) {
        back({});
        return;
      }
      auto handler = it->second;
      handler(message, std::move(back));
    }
    Side* peer_ = nullptr;
    std::map<std::string, channels::BinaryMessageHandler> handlers_;
  };

  TestMessenger() {
    app_.peer_ = &peer_;
    peer_.peer_ = &app_;
  }
  Side& app() { return app_; }
  Side& peer() { return peer_; }

 private:
  Side app_;
  Side peer_;
};

// The far end of one channel: records every call and answers it with the reply
// scripted for its method (success with null when none is).
class ScriptedPeer {
 public:
  using Reply = std::function<void(const channels::MethodCall& call, channels::MethodResponder& responder)>;

  ScriptedPeer(channels::BinaryMessenger& messenger, const std::string& channel)
      : channel_(messenger, channel) {
    channel_.setMethodCallHandler(
        [this](const channels::MethodCall& call, std::unique_ptr<channels::MethodResponder> responder) {
          calls.push_back(call);
          auto it = replies_.find(call.method);
          if (it != replies_.end())
            it->second(call, *responder);
          else
            responder->success(nullptr);
        });
  }

  void reply(const std::string& method, Reply reply) { replies_[method] = std::move(reply); }
  void succeed(const std::string& method, channels::Value value) {
    reply(method, [value](const channels::MethodCall&, channels::MethodResponder& r) { r.success(value); });
  }
  void fail(const std::string& method, const std::string& code, const std::string& message) {
    reply(method, [code, message](const channels::MethodCall&, channels::MethodResponder& r) {
      r.error(code, message);
    });
  }
  void notImplemented(const std::string& method) {
    reply(method, [](const channels::MethodCall&, channels::MethodResponder& r) { r.notImplemented(); });
  }
  // Calls of `method` received so far.
  std::vector<channels::MethodCall> callsOf(const std::string& method) const {
    std::vector<channels::MethodCall> out;
    for (auto& call : calls)
      if (call.method == method) out.push_back(call);
    return out;
  }
  channels::MethodChannel& channel() { return channel_; }

  std::vector<channels::MethodCall> calls;

 private:
  channels::MethodChannel channel_;
  std::map<std::string, Reply> replies_;
};

// Installs a fake scheduler and captures printed lines for the test's lifetime.
class FakeSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    async::Scheduler::setCurrent(&fake);
    async::setPrintFunction([this](const std::string& line) { printed.push_back(line); });
  }
  void TearDown() override {
    fake.runPosted();
    // Tasks still waiting go now, while the fixture's members they may reach exist.
    fake.dropPending();
    async::setPrintFunction({});
    async::Scheduler::setCurrent(nullptr);
  }

  // Runs posted work (channel deliveries and replies) until `task` is done.
  template <typename T>
  T finish(async::Task<T> task) {
    fake.runPosted();
    EXPECT_TRUE(task.done()) << "the task still waits";
    if (!task.done()) throw std::runtime_error("task not done");
    return task.await_resume();
  }

  // How `task` ended: "done", "channel error <code>" or "exception <what>".
  template <typename T>
  std::string endOf(async::Task<T> task) {
    try {
      finish(std::move(task));
    } catch (const async::ChannelError& error) {
      return "channel error " + error.code;
    } catch (const std::exception& error) {
      return std::string("exception ") + error.what();
    }
    return "done";
  }

  async::FakeScheduler fake;
  std::vector<std::string> printed;
};

// ---- Hostile peers ------------------------------------------------------------------

// Random bytes, short ones often so that the edges of every layout come up.
inline channels::Bytes randomBytes(std::mt19937& random, size_t maxLength = 600) {
  const size_t length = random() % 4 == 0 ? random() % 13 : random() % (maxLength + 1);
  channels::Bytes bytes(length);
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Replies a broken or hostile peer could give, the same for the same seed:
// well-formed results of every kind of value, error and not-implemented replies,
// replies cut short or with a byte added, an error whose code is not UTF-8, then
// pure random bytes and reply tags followed by random bytes.
inline std::vector<channels::Bytes> hostileReplies(uint32_t seed, int randomCount = 120) {
  using channels::MethodResult;
  using channels::Value;
  using channels::ValueMap;
  std::vector<channels::Bytes> replies;
  const Value values[] = {
      Value(),
      Value(true),
      Value(false),
      Value(int32_t{7}),
      Value(int32_t{-1}),
      Value(int64_t{1} << 40),
      Value(7.0),
      Value(std::nan("")),
      Value("7"),
      Value(""),
      Value("not a number"),
      Value(std::vector<uint8_t>{7}),
      Value(std::vector<int64_t>{7}),
      Value(channels::ValueList{Value(int32_t{7})}),
      Value(ValueMap{}),
      Value(ValueMap{{"textureId", Value("7")}, {"sharedHandle", Value(int32_t{7})}}),
      Value(ValueMap{{"textureId", Value(int64_t{7})}, {"sharedHandle", Value("9")}}),
      Value(ValueMap{{"sharedHandle", Value(std::vector<uint8_t>{9})}}),
  };
  for (const Value& value : values) replies.push_back(channels::encodeResult(MethodResult::success(value)));
  replies.push_back(channels::encodeResult(MethodResult::error("boom", "host failed")));
  replies.push_back(channels::encodeResult(MethodResult::error("", "", Value(int32_t{1}))));
  replies.push_back(channels::encodeResult(MethodResult::notImplemented()));
  const channels::Bytes whole = channels::encodeResult(
      MethodResult::success(ValueMap{{"textureId", Value(int64_t{7})}, {"sharedHandle", Value("9")}}));
  for (size_t cut : {size_t{1}, size_t{2}, whole.size() / 2, whole.size() - 1})
    replies.emplace_back(whole.begin(), whole.begin() + cut);
  channels::Bytes longer = channels::encodeResult(MethodResult::success(true));
  longer.push_back(0);
  replies.push_back(longer);
  replies.push_back({1, 6, 2, 0xff, 0xfe, 6, 0, 0});

  std::mt19937 random(seed);
  for (int i = 0; i < randomCount; ++i) {
    channels::Bytes bytes = randomBytes(random);
    // Half of them start with a reply tag (0 success, 1 error), so that more get
    // past the first byte.
    if (!bytes.empty() && i % 2 == 1) bytes[0] = static_cast<uint8_t>(random() % 2);
    replies.push_back(std::move(bytes));
  }
  return replies;
}

// What a channel call makes of `reply`: the success value, or the code of the
// ChannelError it raises ("bad_reply" for bytes that are no reply at all).
struct ReplyMeaning {
  std::optional<channels::Value> value;
  std::string errorCode;
};
inline ReplyMeaning meaningOf(const channels::Bytes& reply) {
  const std::optional<channels::MethodResult> result = channels::decodeResult(reply);
  if (!result) return {std::nullopt, "bad_reply"};
  switch (result->kind) {
    case channels::MethodResult::Kind::success:
      return {result->value, ""};
    case channels::MethodResult::Kind::error:
      return {std::nullopt, result->code};
    case channels::MethodResult::Kind::notImplemented:
      break;
  }
  return {std::nullopt, "not_implemented"};
}

// The first bytes of `bytes` in hex, to name a case in a failure.
inline std::string hexOf(const channels::Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text = std::to_string(bytes.size()) + " bytes:";
  for (size_t i = 0; i < bytes.size() && i < 24; ++i) {
    text += ' ';
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// Answers every message on `channel` of `side` with the bytes `*reply` holds at
// that moment (replacing any handler there).
inline void answerWithBytes(TestMessenger::Side& side, const std::string& channel,
                            const channels::Bytes* reply) {
  side.setMessageHandler(channel,
                         [reply](channels::ByteView, channels::BinaryReply answer) { answer(*reply); });
}

// Polls `done` every 10 ms of real time until it holds or `seconds` pass; runs the
// fake scheduler's posted work meanwhile.
inline bool waitReal(async::FakeScheduler& fake, const std::function<bool()>& done, double seconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    fake.runPosted();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// A bridge export looked up in the already loaded library, for what the service
// itself never does (tests turn the audio output off with it).
inline int32_t setBridgeProperty(void* core, const char* name, const char* value) {
  void* library = dlopen("libcorvane.so", RTLD_NOW | RTLD_NOLOAD);
  if (!library) {
    ADD_FAILURE() << "libcorvane.so is not loaded";
    return -1;
  }
  using SetFn = int32_t (*)(void*, const char*, const char*);
  auto set = reinterpret_cast<SetFn>(dlsym(library, "corvane_set_property_string"));
  dlclose(library);
  if (!set) {
    ADD_FAILURE() << "corvane_set_property_string is missing";
    return -1;
  }
  return set(core, name, value);
}

// A frame sink like the RGBA texture plug-in's, kept in memory: two buffers, the
// front one replaced on publish. Records the size and stride of the last frame.
class TestSink {
 public:
  TestSink() {
    link_.sink.magic = VEXTRO_RGBA_FRAME_SINK_MAGIC;
    link_.sink.version = VEXTRO_RGBA_FRAME_SINK_VERSION;
    link_.sink.pixel_order = VEXTRO_RGBA_PIXEL_ORDER_RGBX;
    link_.sink.begin_frame = &TestSink::beginFrame;
    link_.sink.end_frame = &TestSink::endFrame;
    link_.owner = this;
  }
  TestSink(const TestSink&) = delete;
  TestSink& operator=(const TestSink&) = delete;
  int64_t pointer() { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(&link_.sink)); }

  struct Shape {
    int32_t width = 0, height = 0, stride = 0;
  };
  uint64_t published() const { return published_.load(); }
  Shape lastShape() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shape_;
  }

 private:
  struct Link {
    VextroRgbaFrameSink sink;
    TestSink* owner;
  };
  static TestSink* self(VextroRgbaFrameSink* s) { return reinterpret_cast<Link*>(s)->owner; }
  static uint8_t* beginFrame(VextroRgbaFrameSink* s, int32_t w, int32_t h, int32_t stride) {
    TestSink* t = self(s);
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || stride < w * 4 || stride % 4) return nullptr;
    std::lock_guard<std::mutex> lock(t->mutex_);
    auto& back = t->buffers_[1 - t->front_];
    back.assign(static_cast<size_t>(stride) * h, 0);
    t->pending_ = {w, h, stride};
    return back.data();
  }
  static void endFrame(VextroRgbaFrameSink* s, int32_t publish) {
    TestSink* t = self(s);
    if (!publish) return;
    std::lock_guard<std::mutex> lock(t->mutex_);
    t->front_ = 1 - t->front_;
    t->shape_ = t->pending_;
    t->published_++;
  }

  Link link_{};
  std::mutex mutex_;
  std::vector<uint8_t> buffers_[2];
  int front_ = 0;
  Shape pending_;
  Shape shape_;
  std::atomic<uint64_t> published_{0};
};

// The folder of clips made for the tests, in the build tree.
inline std::filesystem::path mediaDir() { return std::filesystem::path(MORVELO_TEST_MEDIA_DIR); }

// Makes `out` with ffmpeg from `command` (its inputs, filters and output
// options), once: later calls reuse it. Test processes may run side by side, so
// each writes its own partial file and renames it into place.
inline std::filesystem::path ffmpegFile(const std::string& command, const std::filesystem::path& out) {
  if (std::filesystem::exists(out)) return out;
  std::filesystem::create_directories(out.parent_path());
  const std::filesystem::path partial =
      out.parent_path() / ("partial-" + std::to_string(::getpid()) + "-" + out.filename().string());
  const std::string line = "ffmpeg -v error -nostdin -y " + command + " '" + partial.string() + "'";
  if (std::system(line.c_str()) != 0) {
    ADD_FAILURE() << "ffmpeg failed: " << line;
    return out;
  }
  std::filesystem::rename(partial, out);
  return out;
}

// Makes the MP4 clip `name` in the media folder with ffmpeg (once).
inline std::filesystem::path makeClip(const std::string& name, const std::string& ffmpegArgs) {
  return ffmpegFile(ffmpegArgs + " -f mp4", mediaDir() / name);
}

// 3 s of the test pattern, 320 x 240 at 30 frames a second.
inline std::filesystem::path testClip() {
  return makeClip("clip.mp4", "-f lavfi -i testsrc=size=320x240:rate=30 -t 3 -pix_fmt yuv420p");
}

}  // namespace service_test
