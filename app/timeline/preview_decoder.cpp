// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/preview_decoder.h"

#include <mpv/client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "corvane.h"
#include "services/corvane.h"
#include "video/memory_frame_sink.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_liveCores{0};

// How long one step (opening the file, a seek, a drawn picture) may take before
// the request gives no picture. Local work only; generous for a busy machine.
constexpr double kStepSeconds = 10.0;

std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", std::max(0.0, seconds));
  return text;
}

// One preview core for one file, driven by the decoder's thread alone.
class PreviewCore {
 public:
  PreviewCore(std::string source, std::function<bool()> stopping)
      : source_(std::move(source)), stopping_(std::move(stopping)) {}
  ~PreviewCore() {
    if (core_) {
      Corvane::destroy(core_);  // the software path stops writing into sink_ here
      --g_liveCores;
    }
  }
  PreviewCore(const PreviewCore&) = delete;
  PreviewCore& operator=(const PreviewCore&) = delete;

  // The picture at `seconds`; null when the file gives none.
  QImage pictureAt(double seconds) {
    if (failed_ || !(opened_ ? seek(seconds) : open(seconds))) {
      failed_ = true;
      return {};
    }
    // The picture of the seek was drawn before the core said it restarted; one
    // more drawing of the current picture, after that, is the one to take.
    uint64_t drawn = sink_.publishedCount();
    Corvane::initSwRender(core_);
    if (!waitFor([&] { return sink_.publishedCount() > drawn; })) return {};
    return sink_.picture();
  }

 private:
  bool create() {
    core_ = Corvane::create();
    if (!core_) return false;
    ++g_liveCores;
    // No sound at all, no subtitles, nothing loaded beside the file; decoding made
    // cheap (keyframe seeks, no loop filter, two threads), little read ahead.
    static const char* const kOptions[][2] = {
        {"ao", "null"},
        {"aid", "no"},
        {"sid", "no"},
        {"audio-file-auto", "no"},
        {"sub-auto", "no"},
        {"hwdec", "no"},
        {"hr-seek", "no"},
        {"keep-open", "always"},
        {"vd-lavc-threads", "2"},
        {"vd-lavc-skiploopfilter", "all"},
        {"vd-lavc-fast", "yes"},
        {"sws-fast", "yes"},
        {"sws-scaler", "fast-bilinear"},
        {"demuxer-max-bytes", "4MiB"},
        {"demuxer-max-back-bytes", "0"},
        {"ytdl", "no"},
    };
    for (const auto& option : kOptions) Corvane::setProperty(core_, option[0], option[1]);
    return setTarget(PreviewDecoder::kWidth, PreviewDecoder::kWidth * 9 / 16) &&
           Corvane::initSwRender(core_) >= 0;
  }

  bool setTarget(int width, int height) {
    return Corvane::setSwRenderTarget(core_,
                                      static_cast<int64_t>(reinterpret_cast<uintptr_t>(&sink_.link.sink)),
                                      width, height, width * 4) >= 0;
  }

  bool open(double seconds) {
    if (!create()) return false;
    opened_ = true;
    if (Corvane::loadFile(core_, source_, {{"start", secondsText(seconds)}, {"pause", "yes"}}) < 0)
      return false;
    if (nextOf({MPV_EVENT_FILE_LOADED}) != MPV_EVENT_FILE_LOADED) return false;
    if (Corvane::getPropertyString(core_, "vid").value_or("no") == "no") return false;  // sound only
    if (nextOf({MPV_EVENT_PLAYBACK_RESTART}) != MPV_EVENT_PLAYBACK_RESTART) return false;
    fitAspect();
    return true;
  }

  bool seek(double seconds) {
    if (Corvane::command(core_, {"seek", secondsText(seconds), "absolute+keyframes"}) < 0) return false;
    return nextOf({MPV_EVENT_PLAYBACK_RESTART}) == MPV_EVENT_PLAYBACK_RESTART;
  }

  // The picture as high as the video's display aspect asks at kWidth.
  void fitAspect() {
    double w = std::atof(Corvane::getPropertyString(core_, "video-params/dw").value_or("0").c_str());
    double h = std::atof(Corvane::getPropertyString(core_, "video-params/dh").value_or("0").c_str());
    if (w <= 0 || h <= 0) return;
    int height = static_cast<int>(std::lround(PreviewDecoder::kWidth * h / w / 2)) * 2;
    height = std::clamp(height, 16, PreviewDecoder::kWidth * 2);
    if (height != PreviewDecoder::kWidth * 9 / 16) setTarget(PreviewDecoder::kWidth, height);
  }

  // Drains events until one of `wanted` comes; 0 when the file ends first (it
  // could not be opened), the decoder stops or the step takes too long.
  int nextOf(std::initializer_list<int> wanted) {
    int found = 0;
    waitFor([&] {
      Corvane::EventDetail detail;
      for (int event; (event = Corvane::waitEvent(core_, 0.05, detail)) > 0;) {
        if (event == MPV_EVENT_END_FILE || event == MPV_EVENT_SHUTDOWN) return true;
        for (int w : wanted)
          if (event == w) return (found = event) != 0;
      }
      return false;
    });
    return found;
  }

  bool waitFor(const std::function<bool()>& done) {
    auto deadline = Clock::now() + std::chrono::duration<double>(kStepSeconds);
    while (!stopping_() && Clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  MemoryFrameSink sink_{16384};  // declared first: it outlives the core that draws into it
  void* core_ = nullptr;
  std::string source_;
  std::function<bool()> stopping_;
  bool opened_ = false;
  bool failed_ = false;
};

}  // namespace

PreviewDecoder::PreviewDecoder(std::string source, Deliver deliver) : shared_(std::make_shared<Shared>()) {
  shared_->deliver = std::move(deliver);
  thread_ = std::thread(&PreviewDecoder::run, shared_, std::move(source));
}

PreviewDecoder::~PreviewDecoder() {
  stop();
  if (thread_.joinable()) thread_.join();
}

void PreviewDecoder::request(double seconds) {
  {
    std::lock_guard<std::mutex> lk(shared_->mu);
    shared_->pending = seconds;
  }
  shared_->cv.notify_one();
}

void PreviewDecoder::stop() {
  {
    std::lock_guard<std::mutex> lk(shared_->mu);
    shared_->stopping = true;
    shared_->deliver = nullptr;
  }
  shared_->cv.notify_one();
}

int PreviewDecoder::liveCores() { return g_liveCores.load(); }

void PreviewDecoder::run(std::shared_ptr<Shared> shared, std::string source) {
  {
    auto stopping = [&shared] {
      std::lock_guard<std::mutex> lk(shared->mu);
      return shared->stopping;
    };
    PreviewCore core(std::move(source), stopping);
    for (;;) {
      double seconds = 0;
      {
        std::unique_lock<std::mutex> lk(shared->mu);
        shared->cv.wait(lk, [&] { return shared->pending || shared->stopping; });
        if (shared->stopping) break;
        seconds = *shared->pending;
        shared->pending.reset();
      }
      PreviewFrame frame{core.pictureAt(seconds), seconds};
      std::lock_guard<std::mutex> lk(shared->mu);
      if (shared->deliver) shared->deliver(std::move(frame));
    }
  }
  shared->finished = true;
}

}  // namespace app
