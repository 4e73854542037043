// SPDX-License-Identifier: GPL-3.0-or-later
// A small UI application for the host's end-to-end tests. It records what reaches
// the UI (keys, clicks, drops, window events) in the file named by PROBE_LOG and,
// with PROBE_VIDEO=1, plays a test pattern with libmpv in the video host window.
// With PROBE_FUZZ=<seed> it sends pseudo-random messages to the host's channels
// and records how they were answered (see ChannelFuzzer).
#include <fcntl.h>
#include <mpv/client.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "channels/contracts.h"
#include "channels/method_channel.h"
#include "vextro/engine.h"

namespace {

void Record(const std::string& line) {
  const char* path = getenv("PROBE_LOG");
  if (!path) return;
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  (void)!write(fd, text.data(), text.size());
  close(fd);
}

// Sends pseudo-random messages (fixed seed) on the host's three channels through
// the app side of the messenger, then one valid call sequence per channel.
// Three kinds of message, in turn: random bytes (half of them with a value tag
// first); a real method name followed by random argument bytes; a real method name with a random argument
// value (of any kind, maps with the channel's own keys among others), one byte of it changed at random every
// other time. Records, per channel:
//   fuzz <channel> sent <n> replies <n> wellformed <n> malformed <n> badcall <n> wrong <n> duplicates <n>
// where "malformed" counts the messages that do not decode as a call, "badcall" the
// "bad_call" error replies among them, and "wrong" the replies to decodable calls
// that still came back as "bad_call". Then "fuzz valid <channel> ok|failed <why>"
// and "fuzz done".
class ChannelFuzzer {
 public:
  ChannelFuzzer(channels::BinaryMessenger& messenger, uint32_t seed) : messenger_(messenger), random_(seed) {}

  void Start() {
    namespace wc = channels::window;
    namespace gt = channels::gpu_texture;
    namespace rt = channels::rgba_texture;
    // Only calls that can do no lasting harm get valid method names: no window
    // resizing or fullscreen, and no texture creation (each allocates GPU memory).
    SendMany(
        wc::kChannel,
        {wc::kIsFullscreen, wc::kCreateVideoHost, wc::kDestroyVideoHost, wc::kSetVideoHostBounds,
         wc::kSetNativeVideoMode, wc::kSetVideoHostVisible, wc::kSetTitle, wc::kWindowEvent, "noSuchMethod"},
        {wc::kX, wc::kY, wc::kW, wc::kH, wc::kActive, wc::kTopHeightPx, wc::kBarHeightPx, wc::kRightPaddingPx,
         wc::kVisible, wc::kTitle, wc::kType});
    SendMany(gt::kChannel, {gt::kUpdate, gt::kUpdateLong, gt::kDispose, gt::kDisposeLong, "noSuchMethod"},
             {gt::kTextureId, gt::kWidth, gt::kHeight, gt::kSharedHandle});
    SendMany(rt::kChannel, {rt::kCreate, rt::kNativePointer, rt::kClose, "noSuchMethod"}, {rt::kKey});
  }

 private:
  static constexpr int kPerChannel = 450;

  struct Tally {
    std::string channel;
    int sent = 0, replies = 0, wellFormed = 0, malformed = 0, badCall = 0, wrong = 0, duplicates = 0;
  };

  channels::Bytes RandomBytes(size_t maxLength) {
    // Short messages often, so that the edges of every layout come up.
    std::uniform_int_distribution<size_t> shortLength(0, 12);
    std::uniform_int_distribution<size_t> anyLength(0, maxLength);
    const size_t length = random_() % 4 == 0 ? shortLength(random_) : anyLength(random_);
    std::uniform_int_distribution<int> byte(0, 255);
    channels::Bytes bytes(length);
    for (auto& b : bytes) b = static_cast<uint8_t>(byte(random_));
    // Often a real value tag first, so that more arguments get past the first byte.
    if (!bytes.empty() && random_() % 2 == 0) bytes[0] = static_cast<uint8_t>(random_() % 13);
    return bytes;
  }

  // The method call with a null argument, less its null tag, then random bytes.
  channels::Bytes MethodWithRandomArgument(const std::string& method) {
    channels::Bytes bytes = channels::encodeMethodCall(channels::MethodCall{method, channels::Value()});
    bytes.pop_back();  // the null tag is the last byte
    const channels::Bytes argument = RandomBytes(600);
    bytes.insert(bytes.end(), argument.begin(), argument.end());
    return bytes;
  }

  // A value of any kind. Numbers come from the edges of their ranges but stay within
  // sizes a window may take; strings are sometimes not UTF-8.
  channels::Value RandomValue(const std::vector<std::string>& keys, int depth) {
    using channels::Value;
    static const int32_t kInts[] = {INT32_MIN, -70000, -1, 0, 1, 2, 100, 1080, 4096};
    static const int64_t kLongs[] = {INT64_MIN, -1, 0, 1, int64_t{1} << 40, int64_t{1} << 48, INT64_MAX};
    static const double kDoubles[] = {0.0, -1.5, 640.5, 1e300, -1e300, std::nan(""), HUGE_VAL};
    static const char* const kTexts[] = {
        "", "0", "42", "-7", "99999999999999999999", "Morvelo \xc3\xa9", "\xff\xfe", "enterSizeMove"};
    const auto pick = [this](const auto& list) { return list[random_() % std::size(list)]; };
    switch (random_() % (depth > 0 ? 10 : 7)) {
      case 0:
        return Value();
      case 1:
        return Value(random_() % 2 == 0);
      case 2:
        return Value(pick(kInts));
      case 3:
        return Value(pick(kLongs));
      case 4:
        return Value(pick(kDoubles));
      case 5:
        return Value(std::string(pick(kTexts)));
      case 6:
        return Value(std::vector<uint8_t>(random_() % 5, 7));
      case 7: {
        channels::ValueList list;
        for (int n = random_() % 4; n > 0; --n) list.push_back(RandomValue(keys, depth - 1));
        return Value(std::move(list));
      }
      default: {
        channels::ValueMap map;
        for (int n = random_() % 6; n > 0; --n)
          map[random_() % 5 == 0 ? std::string("other") : keys[random_() % keys.size()]] =
              RandomValue(keys, depth - 1);
        return Value(std::move(map));
      }
    }
  }

  channels::Bytes MethodWithRandomValue(const std::string& method, const std::vector<std::string>& keys) {
    channels::Bytes bytes = channels::encodeMethodCall(channels::MethodCall{method, RandomValue(keys, 2)});
    if (random_() % 2 == 0) bytes[random_() % bytes.size()] = static_cast<uint8_t>(random_());
    return bytes;
  }

  void SendMany(const std::string& channel, const std::vector<std::string>& methods,
                const std::vector<std::string>& keys) {
    const size_t index = tallies_.size();
    tallies_.push_back(Tally{channel});
    for (int i = 0; i < kPerChannel; ++i) {
      const std::string& method = methods[random_() % methods.size()];
      channels::Bytes message = i % 3 == 0   ? RandomBytes(600)
                                : i % 3 == 1 ? MethodWithRandomArgument(method)
                                             : MethodWithRandomValue(method, keys);
      const bool malformed = !channels::decodeMethodCall(message);
      Tally& tally = tallies_[index];
      ++tally.sent;
      tally.malformed += malformed;
      ++pending_;
      auto answered = std::make_shared<bool>(false);
      messenger_.send(channel, std::move(message), [this, index, malformed, answered](channels::Bytes reply) {
        Tally& t = tallies_[index];
        if (*answered) {
          ++t.duplicates;
          return;
        }
        *answered = true;
        ++t.replies;
        const std::optional<channels::MethodResult> result = channels::decodeResult(reply);
        if (result) ++t.wellFormed;
        const bool badCall =
            result && result->kind == channels::MethodResult::Kind::error && result->code == "bad_call";
        if (malformed && badCall) ++t.badCall;
        if (!malformed && badCall) ++t.wrong;
        if (--pending_ == 0) ValidCalls();
      });
    }
  }

  using Step = std::function<void(std::function<void(std::string)> done)>;

  // One call on `channel`; `check` gives "" when the reply is right, else why not.
  void Call(const std::string& channel, const std::string& method, channels::Value arguments,
            std::function<std::string(const channels::MethodResult&)> check,
            std::function<void(std::string)> done) {
    auto methodChannel = std::make_shared<channels::MethodChannel>(messenger_, channel);
    methodChannel->invokeMethod(
        method, std::move(arguments), [methodChannel, check, done](channels::MethodResult result) {
          if (result.kind != channels::MethodResult::Kind::success) {
            done(result.kind == channels::MethodResult::Kind::error ? result.code + " " + result.message
                                                                    : std::string("not implemented"));
            return;
          }
          done(check(result));
        });
  }

  void ValidCalls() {
    namespace wc = channels::window;
    namespace gt = channels::gpu_texture;
    namespace rt = channels::rgba_texture;
    using channels::Value;
    using channels::ValueMap;
    using Result = channels::MethodResult;
    const auto isTrue = [](const Result& r) {
      return r.value.is<bool>() && *r.value.get<bool>() ? "" : std::string("not true");
    };

    // The window channel: a video host, then its bounds.
    Call(
        wc::kChannel, wc::kCreateVideoHost, {},
        [](const Result& r) {
          return r.value.is<int64_t>() && *r.value.get<int64_t>() != 0 ? "" : std::string("no handle");
        },
        [=, this](std::string why) {
          if (!why.empty()) return Valid(wc::kChannel, why);
          Call(wc::kChannel, wc::kSetVideoHostBounds,
               Value(ValueMap{{wc::kX, Value(int32_t{10})},
                              {wc::kY, Value(int32_t{10})},
                              {wc::kW, Value(int32_t{320})},
                              {wc::kH, Value(int32_t{180})}}),
               isTrue, [=, this](std::string why) { Valid(wc::kChannel, why); });
        });

    // The GPU texture channel: a small texture of the host's own, resized, dropped.
    auto textureId = std::make_shared<int64_t>(0);
    Call(
        gt::kChannel, gt::kCreate,
        Value(ValueMap{{gt::kWidth, Value(int32_t{64})}, {gt::kHeight, Value(int32_t{64})}}),
        [textureId](const Result& r) {
          const Value* id = r.value.find(gt::kTextureId);
          const Value* handle = r.value.find(gt::kSharedHandle);
          if (!id || !id->is<int64_t>() || !handle || !handle->is<std::string>())
            return std::string("bad create reply");
          *textureId = *id->get<int64_t>();
          return std::string();
        },
        [=, this](std::string why) {
          if (!why.empty()) return Valid(gt::kChannel, why);
          Call(
              gt::kChannel, gt::kUpdate,
              Value(ValueMap{{gt::kTextureId, Value(*textureId)},
                             {gt::kWidth, Value(int32_t{32})},
                             {gt::kHeight, Value(int32_t{32})}}),
              [](const Result& r) {
                const Value* handle = r.value.find(gt::kSharedHandle);
                return handle && handle->is<std::string>() ? "" : std::string("bad update reply");
              },
              [=, this](std::string why) {
                if (!why.empty()) return Valid(gt::kChannel, why);
                Call(gt::kChannel, gt::kDispose, Value(ValueMap{{gt::kTextureId, Value(*textureId)}}), isTrue,
                     [=, this](std::string why) { Valid(gt::kChannel, why); });
              });
        });

    // The RGBA texture channel: a texture for a key, its frame sink, closed.
    const Value key(ValueMap{{rt::kKey, Value(int64_t{4242})}});
    Call(
        rt::kChannel, rt::kCreate, key,
        [](const Result& r) {
          return r.value.isInteger() && r.value.asInt64() > 0 ? "" : std::string("no texture id");
        },
        [=, this](std::string why) {
          if (!why.empty()) return Valid(rt::kChannel, why);
          Call(
              rt::kChannel, rt::kNativePointer, key,
              [](const Result& r) {
                return r.value.isInteger() && r.value.asInt64() != 0 ? "" : std::string("no pointer");
              },
              [=, this](std::string why) {
                if (!why.empty()) return Valid(rt::kChannel, why);
                Call(rt::kChannel, rt::kClose, key, isTrue,
                     [=, this](std::string why) { Valid(rt::kChannel, why); });
              });
        });
  }

  // One channel's valid sequence ended; after the last one the tallies are recorded.
  void Valid(const std::string& channel, const std::string& why) {
    Record("fuzz valid " + channel + (why.empty() ? " ok" : " failed " + why));
    if (++validDone_ < 3) return;
    for (const Tally& t : tallies_)
      Record("fuzz " + t.channel + " sent " + std::to_string(t.sent) + " replies " +
             std::to_string(t.replies) + " wellformed " + std::to_string(t.wellFormed) + " malformed " +
             std::to_string(t.malformed) + " badcall " + std::to_string(t.badCall) + " wrong " +
             std::to_string(t.wrong) + " duplicates " + std::to_string(t.duplicates));
    Record("fuzz done");
  }

  channels::BinaryMessenger& messenger_;
  std::mt19937 random_;
  std::vector<Tally> tallies_;
  int pending_ = 0;
  int validDone_ = 0;
};

class Probe : public QObject {
  Q_OBJECT
 public:
  Probe(vextro::Engine* engine, const std::vector<std::string>& arguments)
      : channel_(engine->appMessenger(), channels::window::kChannel) {
    std::string line = "args " + std::to_string(arguments.size());
    for (const auto& a : arguments) line += " [" + a + "]";
    Record(line);

    channel_.setMethodCallHandler(
        [](const channels::MethodCall& call, std::unique_ptr<channels::MethodResponder> reply) {
          const channels::Value* type = call.arguments.find(channels::window::kType);
          const std::string* text = type ? type->get<std::string>() : nullptr;
          Record(call.method + " " + (text ? *text : std::string("?")));
          reply->success();
        });

    QQuickView* view = engine->view();
    view->engine()->rootContext()->setContextProperty(QStringLiteral("probe"), this);
    view->setSource(QUrl::fromLocalFile(engine->assetsPath() + QStringLiteral("/probe.qml")));
    if (view->status() == QQuickView::Error) Record("qml error");

    const char* video = getenv("PROBE_VIDEO");
    if (video && std::string(video) == "1") StartVideo();

    if (const char* fuzz = getenv("PROBE_FUZZ")) {
      fuzzer_ = std::make_unique<ChannelFuzzer>(engine->appMessenger(),
                                                static_cast<uint32_t>(std::strtoul(fuzz, nullptr, 10)));
      // From the event loop, once the window runs.
      QMetaObject::invokeMethod(
          this, [this] { fuzzer_->Start(); }, Qt::QueuedConnection);
    }
  }

  ~Probe() override {
    if (mpv_) {
      mpv_terminate_destroy(mpv_);
      mpv_ = nullptr;
      Record("core destroyed");
    }
  }

  Q_INVOKABLE void record(const QString& line) { Record(line.toStdString()); }

 private:
  void StartVideo() {
    channel_.invokeMethod(channels::window::kCreateVideoHost, {}, [this](channels::MethodResult result) {
      if (result.kind != channels::MethodResult::Kind::success || !result.value.is<int64_t>()) {
        Record("videoHost failed");
        return;
      }
      const int64_t handle = *result.value.get<int64_t>();
      Record("videoHost " + std::to_string(handle));
      channel_.invokeMethod(channels::window::kSetVideoHostBounds,
                            channels::Value(channels::ValueMap{{"x", channels::Value(int32_t{100})},
                                                               {"y", channels::Value(int32_t{100})},
                                                               {"w", channels::Value(int32_t{640})},
                                                               {"h", channels::Value(int32_t{360})}}));
      mpv_ = mpv_create();
      int64_t wid = handle;
      mpv_set_option(mpv_, "wid", MPV_FORMAT_INT64, &wid);
      mpv_set_option_string(mpv_, "vo", "x11");
      mpv_set_option_string(mpv_, "ao", "null");
      mpv_set_option_string(mpv_, "input-default-bindings", "no");
      mpv_set_option_string(mpv_, "input-vo-keyboard", "no");
      mpv_set_option_string(mpv_, "input-cursor", "no");
      mpv_set_option_string(mpv_, "osc", "no");
      mpv_set_option_string(mpv_, "loop-file", "inf");
      mpv_set_wakeup_callback(
          mpv_,
          [](void* self) {
            QMetaObject::invokeMethod(
                static_cast<Probe*>(self), [p = static_cast<Probe*>(self)] { p->Drain(); },
                Qt::QueuedConnection);
          },
          this);
      if (mpv_initialize(mpv_) < 0) {
        Record("mpv init failed");
        return;
      }
      const char* command[] = {"loadfile", "av://lavfi:testsrc=size=640x360:rate=30", nullptr};
      mpv_command_async(mpv_, 0, command);
    });
  }

  void Drain() {
    while (mpv_) {
      mpv_event* event = mpv_wait_event(mpv_, 0);
      if (event->event_id == MPV_EVENT_NONE) break;
      if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && !playing_) {
        playing_ = true;
        Record("playing");
      }
    }
  }

  channels::MethodChannel channel_;
  std::unique_ptr<ChannelFuzzer> fuzzer_;
  mpv_handle* mpv_ = nullptr;
  bool playing_ = false;
};

Probe* g_probe = nullptr;

}  // namespace

extern "C" __attribute__((visibility("default"))) void vextro_app_main(
    vextro::Engine* engine, const std::vector<std::string>* arguments) {
  g_probe = new Probe(engine, arguments ? *arguments : std::vector<std::string>{});
}

extern "C" __attribute__((visibility("default"))) void vextro_app_shutdown(vextro::Engine* engine) {
  delete g_probe;
  g_probe = nullptr;
  engine->view()->setSource({});
}

#include "probe_app.moc"
