// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cover_extractor.h"

#include <mpv/client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "services/corvane.h"
#include "video/memory_frame_sink.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Opening a file, decoding a 50 MB picture on a busy machine: generous.
constexpr double kStepSeconds = 20.0;

class CoverCore {
 public:
  explicit CoverCore(const std::function<bool()>& stopping) : stopping_(stopping) {}
  ~CoverCore() {
    if (core_) Corvane::destroy(core_);  // the render thread stops writing into sink_ here
  }
  CoverCore(const CoverCore&) = delete;
  CoverCore& operator=(const CoverCore&) = delete;

  QImage draw(const std::string& file) {
    if (!create()) return {};
    if (Corvane::loadFile(core_, file, {{"pause", "yes"}}) < 0) return {};
    if (nextOf(MPV_EVENT_FILE_LOADED) != MPV_EVENT_FILE_LOADED) return {};
    if (Corvane::getPropertyString(core_, "vid").value_or("no") == "no") return {};  // no picture
    if (nextOf(MPV_EVENT_PLAYBACK_RESTART) != MPV_EVENT_PLAYBACK_RESTART) return {};
    const double w = std::atof(Corvane::getPropertyString(core_, "video-params/dw").value_or("0").c_str());
    const double h = std::atof(Corvane::getPropertyString(core_, "video-params/dh").value_or("0").c_str());
    if (!(w >= 1 && h >= 1)) return {};
    const double scale = std::min(1.0, kCoverSide / std::max(w, h));
    const int width = std::clamp(static_cast<int>(std::lround(w * scale)), 1, kCoverSide);
    const int height = std::clamp(static_cast<int>(std::lround(h * scale)), 1, kCoverSide);
    if (!setTarget(width, height)) return {};
    // One drawing at the fitted size after the target changed is the one to take.
    const uint64_t drawn = sink_.publishedCount();
    Corvane::initSwRender(core_);
    if (!waitFor([&] { return sink_.publishedCount() > drawn && sink_.picture().width() == width; }))
      return {};
    return sink_.picture();
  }

 private:
  bool create() {
    core_ = Corvane::create();
    if (!core_) return false;
    // The picture alone: no sound, no subtitles, nothing found beside the file.
    static const char* const kOptions[][2] = {
        {"ao", "null"},
        {"aid", "no"},
        {"sid", "no"},
        {"vid", "auto"},
        {"audio-display", "embedded-first"},
        {"audio-file-auto", "no"},
        {"sub-auto", "no"},
        {"cover-art-auto", "no"},
        {"hwdec", "no"},
        {"keep-open", "always"},
        {"ytdl", "no"},
        {"image-display-duration", "inf"},
        {"demuxer-max-back-bytes", "0"},
    };
    for (const auto& option : kOptions) Corvane::setProperty(core_, option[0], option[1]);
    return setTarget(16, 16) && Corvane::initSwRender(core_) >= 0;
  }

  bool setTarget(int width, int height) {
    return Corvane::setSwRenderTarget(core_,
                                      static_cast<int64_t>(reinterpret_cast<uintptr_t>(&sink_.link.sink)),
                                      width, height, width * 4) >= 0;
  }

  // Drains events until `wanted` comes; 0 when the file ends first (it could not
  // be opened), the work stops or the step takes too long.
  int nextOf(int wanted) {
    int found = 0;
    waitFor([&] {
      Corvane::EventDetail detail;
      for (int event; (event = Corvane::waitEvent(core_, 0.05, detail)) > 0;) {
        if (event == MPV_EVENT_END_FILE || event == MPV_EVENT_SHUTDOWN) return true;
        if (event == wanted) return (found = event) != 0;
      }
      return false;
    });
    return found;
  }

  bool waitFor(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (!stopping_() && Clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  MemoryFrameSink sink_{4096};  // declared first: it outlives the core that draws into it
  void* core_ = nullptr;
  const std::function<bool()>& stopping_;
};

}  // namespace

QImage drawCoverPicture(const std::string& file, const std::function<bool()>& stopping) {
  CoverCore core(stopping);
  return core.draw(file);
}

}  // namespace app
