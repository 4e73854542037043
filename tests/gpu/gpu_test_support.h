// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the GPU texture tests: an engine with a real view, the plug-in on a
// plug-in registrar whose texture registrar a test may replace, channel calls
// from the app side, and the plug-in log.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "channels/contracts.h"
#include "channels/method_channel.h"
#include "diagnostics.h"
#include "gpu_texture_plugin.h"
#include "vextro/engine.h"

namespace gpu_test {

using channels::MethodResult;
using channels::Value;
using channels::ValueMap;

template <typename F>
bool waitUntil(F done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

inline void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A texture registrar with ids from `base` up (0: every registration fails), that
// counts what the plug-in asks of it. Thread-safe like the engine's.
class CountingRegistrar : public vextro::TextureRegistrar {
 public:
  explicit CountingRegistrar(int64_t base) : base_(base) {}
  int64_t registerPixelBufferTexture(std::shared_ptr<vextro::PixelBufferSource>) override { return 0; }
  int64_t registerGpuSurfaceTexture(std::shared_ptr<vextro::GpuSurfaceSource> source) override {
    std::lock_guard lock(mutex_);
    if (base_ == 0) return 0;
    int64_t id = base_ + static_cast<int64_t>(sources_.size()) + static_cast<int64_t>(gone_);
    sources_[id] = std::move(source);
    return id;
  }
  bool markFrameAvailable(int64_t id) override {
    marks_.fetch_add(1);
    std::lock_guard lock(mutex_);
    return sources_.count(id) != 0;
  }
  bool unregisterTexture(int64_t id) override {
    std::lock_guard lock(mutex_);
    gone_ += sources_.erase(id);
    return true;
  }
  std::shared_ptr<vextro::GpuSurfaceSource> source(int64_t id) {
    std::lock_guard lock(mutex_);
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : it->second;
  }
  size_t live() {
    std::lock_guard lock(mutex_);
    return sources_.size();
  }
  int64_t marks() const { return marks_.load(); }

 private:
  int64_t base_;
  std::mutex mutex_;
  std::map<int64_t, std::shared_ptr<vextro::GpuSurfaceSource>> sources_;
  size_t gone_ = 0;
  std::atomic<int64_t> marks_{0};
};

// A plug-in registrar on the engine's messenger with a chosen texture registrar
// (null: none). Destroying it destroys its plug-ins, as engine shut-down does.
class TestPluginRegistrar : public vextro::PluginRegistrar {
 public:
  TestPluginRegistrar(channels::BinaryMessenger& messenger, vextro::TextureRegistrar* textures)
      : messenger_(messenger), textures_(textures) {}
  ~TestPluginRegistrar() override { destroyPlugins(); }
  channels::BinaryMessenger& messenger() override { return messenger_; }
  vextro::TextureRegistrar* textureRegistrar() override { return textures_; }
  void addPlugin(std::unique_ptr<vextro::Plugin> plugin) override { plugins_.push_back(std::move(plugin)); }
  void destroyPlugins() { plugins_.clear(); }

 private:
  channels::BinaryMessenger& messenger_;
  vextro::TextureRegistrar* textures_;
  std::vector<std::unique_ptr<vextro::Plugin>> plugins_;
};

// Calls on the GPU texture channel from the app side, waiting for the reply.
class AppChannel {
 public:
  explicit AppChannel(vextro::Engine& engine)
      : channel_(engine.appMessenger(), channels::gpu_texture::kChannel) {}
  MethodResult call(const std::string& method, Value arguments) {
    std::optional<MethodResult> result;
    channel_.invokeMethod(method, std::move(arguments), [&](MethodResult r) { result = std::move(r); });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); })) << method;
    return result.value_or(MethodResult::error("no_reply", "no reply"));
  }

 private:
  channels::MethodChannel channel_;
};

// The plug-in log's lines that end with `suffix`-prefixed text (the "[pid tid] "
// part is skipped).
inline std::vector<std::string> pluginLogLines(const std::string& startsWith) {
  std::vector<std::string> lines;
  QFile file(QString::fromStdString(diagnostics::TempFilePath(diagnostics::kPluginLogName)));
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    std::string line = raw.toStdString();
    size_t text = line.find("] ");
    if (text == std::string::npos) continue;
    line = line.substr(text + 2);
    if (line.rfind(startsWith, 0) == 0) lines.push_back(line);
  }
  return lines;
}

}  // namespace gpu_test
