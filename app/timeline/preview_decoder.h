// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of one local file at chosen times, for the seek bar's preview: a
// second libmpv core of its own, paused, without sound or subtitles, decoding on
// a thread of its own and drawing small with the software renderer into memory.
//
// Requests are latest-only: one that comes while a picture is being made
// replaces any request still waiting, so a quick sweep over the bar decodes only
// where the pointer rests. Seeks go to the keyframe next to the time asked for.
#pragma once

#include <QImage>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace app {

struct PreviewFrame {
  QImage image;  // null: the file gives no picture (not opened, no video track)
  double time = 0;
};

class PreviewDecoder {
 public:
  // Called on the decoder's thread for every request it took (newer ones that
  // replaced it are not), until stop(). The caller hops to its own thread.
  using Deliver = std::function<void(PreviewFrame)>;
  static constexpr int kWidth = 192;  // pictures are this wide, as high as the video's aspect asks

  // Starts the thread; the core is made there. Corvane::bindForWorker() must
  // have run on the UI thread before.
  PreviewDecoder(std::string source, Deliver deliver);
  // Stops and joins the thread (the core goes first).
  ~PreviewDecoder();
  PreviewDecoder(const PreviewDecoder&) = delete;
  PreviewDecoder& operator=(const PreviewDecoder&) = delete;

  // A picture at `seconds`: replaces a request that still waits.
  void request(double seconds);
  // Asks the thread to end without waiting for it; nothing is delivered after
  // this returns.
  void stop();
  // The thread has ended (joining it now does not wait).
  bool finished() const { return shared_->finished.load(); }

  // Preview cores that exist in this process now (each decoder has at most one).
  static int liveCores();

 private:
  struct Shared {
    std::mutex mu;
    std::condition_variable cv;
    std::optional<double> pending;  // guarded by mu
    bool stopping = false;          // guarded by mu
    Deliver deliver;                // guarded by mu; cleared by stop()
    std::atomic<bool> finished{false};
  };
  static void run(std::shared_ptr<Shared> shared, std::string source);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace app
