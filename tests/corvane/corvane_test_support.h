// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the bridge's tests: a core that owns its token, waiting
// with a deadline, and a double-buffered frame sink like the RGBA texture
// plug-in's, which keeps the published frames for reading back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corvane.h"
#include "vextro_rgba_frame.h"

namespace corvane_test {

using Clock = std::chrono::steady_clock;

// Polls `done` every 10 ms until it holds or `seconds` pass; drains the core's
// events meanwhile, as the player does.
inline bool waitUntil(const std::function<bool()>& done, double seconds, void* core = nullptr) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (core) {
      while (corvane_wait_event(core, 0.0) > 0) {
      }
    }
    if (done()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

inline std::string property(void* core, const char* name) {
  char* value = nullptr;
  int32_t rc = corvane_get_property_string(core, name, &value);
  std::string text = rc >= 0 && value ? value : "";
  corvane_free_string(value);
  return text;
}

// A core for tests: no audio device, destroyed at scope end.
class TestCore {
 public:
  TestCore() : core_(corvane_create()) {
    if (core_) {
      EXPECT_GE(corvane_set_property_string(core_, "ao", "null"), 0);
    }
  }
  explicit TestCore(void* core) : core_(core) {
    if (core_) {
      EXPECT_GE(corvane_set_property_string(core_, "ao", "null"), 0);
    }
  }
  ~TestCore() { corvane_destroy(core_); }
  TestCore(const TestCore&) = delete;
  TestCore& operator=(const TestCore&) = delete;
  void* get() const { return core_; }
  int32_t load(const std::string& url) {
    return corvane_command_string(core_, ("loadfile \"" + url + "\"").c_str());
  }

 private:
  void* core_;
};

// A clip made with ffmpeg in the test's media folder (once; later calls reuse
// it). `args` are ffmpeg's input and encoding options; the clip is MP4.
inline std::filesystem::path makeClip(const std::string& name, const std::string& args) {
  std::filesystem::path dir = std::filesystem::current_path() / "corvane-media";
  std::filesystem::create_directories(dir);
  std::filesystem::path out = dir / name;
  if (std::filesystem::exists(out)) {
    return out;
  }
  // Test processes may run side by side: each writes its own partial file.
  std::filesystem::path partial = dir / ("partial-" + std::to_string(getpid()) + ".mp4");
  std::string command = "ffmpeg -v error -nostdin -y " + args + " -f mp4 '" + partial.string() + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "ffmpeg failed: " << command;
    return out;
  }
  std::filesystem::rename(partial, out);
  return out;
}

struct Rgb {
  uint8_t r, g, b;
};

// The producer side of the RGBA texture plug-in's frame hand-off, kept in
// memory: two buffers, the front one replaced atomically on publish. As with
// the plug-in's sinks, the bridge may write into one until its software path
// stops, so a test declares its sinks before the core that draws into them.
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
  VextroRgbaFrameSink* sink() { return &link_.sink; }

  struct Frame {
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0, stride = 0;
  };

  uint64_t published() const { return published_.load(); }
  bool misuse() const { return misuse_.load(); }  // overlapping or unpaired calls
  Frame front() {
    std::lock_guard<std::mutex> lk(mu_);
    return buffers_[front_];
  }
  Rgb pixelAt(const Frame& f, int x, int y) const {
    const uint8_t* p = f.pixels.data() + static_cast<size_t>(y) * f.stride + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  // Standard layout with the sink first, so the sink's address leads back here.
  struct Link {
    VextroRgbaFrameSink sink;
    TestSink* owner;
  };
  static TestSink* self(VextroRgbaFrameSink* s) { return reinterpret_cast<Link*>(s)->owner; }
  static uint8_t* beginFrame(VextroRgbaFrameSink* s, int32_t w, int32_t h, int32_t stride) {
    TestSink* t = self(s);
    if (t->inFrame_.exchange(true)) {
      t->misuse_ = true;
    }
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || stride < w * 4 || stride % 4) {
      t->inFrame_ = false;
      return nullptr;
    }
    std::lock_guard<std::mutex> lk(t->mu_);
    Frame& back = t->buffers_[1 - t->front_];
    back.pixels.assign(static_cast<size_t>(stride) * h, 0xEE);
    back.width = w;
    back.height = h;
    back.stride = stride;
    return back.pixels.data();
  }
  static void endFrame(VextroRgbaFrameSink* s, int32_t publish) {
    TestSink* t = self(s);
    if (!t->inFrame_.exchange(false)) {
      t->misuse_ = true;
    }
    if (publish) {
      std::lock_guard<std::mutex> lk(t->mu_);
      t->front_ = 1 - t->front_;
      t->published_++;
    }
  }

  Link link_{};
  std::mutex mu_;
  Frame buffers_[2];
  int front_ = 0;
  std::atomic<uint64_t> published_{0};
  std::atomic<bool> inFrame_{false};
  std::atomic<bool> misuse_{false};
};

inline bool near(Rgb c, Rgb want, int tol = 24) {
  return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol;
}

inline std::string describe(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace corvane_test
