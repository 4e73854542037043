// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/seek_preview.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <cstdio>

#include "async/error_scope.h"
#include "history/settings_store.h"
#include "services/corvane.h"

namespace app {

// Runs the preview decoder's life from hover and playback changes. hover() creates a decoder when
// none exists and sends it the wanted time; its pictures come back through a queued call to
// takeFrame(), which keeps the latest for the view. Whatever ends previews goes through
// dropDecoder(), which parks the old decoder in stopped_ and clears the picture. The epoch ties
// each queued picture to the decoder that made it.
SeekPreview::SeekPreview(std::shared_ptr<SettingsStore> settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
  if (settings_) enabled_ = settings_->seekPreviews().value_or(true);
}

SeekPreview::~SeekPreview() {
  // The timer's callback uses this object, so it must not fire once destruction has begun.
  if (idleTimer_) idleTimer_->cancel();
  // Destroying a decoder joins its thread, so this can wait for a step still under way.
  decoder_.reset();
  stopped_.clear();
}

void SeekPreview::setEnabled(bool on) {
  if (on == enabled_) return;
  // Taken before the change, so availableChanged is emitted only when the combined value really
  // flips.
  bool wasAvailable = available();
  enabled_ = on;
  if (settings_) {
    settings_->setSeekPreviews(on);
    settings_->sync();
  }
  if (!on) dropDecoder();
  emit enabledChanged();
  if (available() != wasAvailable) emit availableChanged();
}

void SeekPreview::setEligible(bool eligible) {
  if (eligible == eligible_) return;
  bool wasAvailable = available();
  eligible_ = eligible;
  if (available() != wasAvailable) emit availableChanged();
}

void SeekPreview::setNowPlaying(const NowPlaying& now, bool hasPicture) {
  if (now.source.source != source_ || now.track != track_) {
    source_ = now.source.source;
    track_ = now.track;
    dropDecoder();
  }
  // A picture is known only once the item's tracks are; a stream never gets one.
  setEligible(!now.empty() && !now.source.isUrl && hasPicture);
  if (!available()) dropDecoder();
}

void SeekPreview::hover(double seconds) {
  if (!available() || !std::isfinite(seconds)) return;
  if (idleTimer_) {
    idleTimer_->cancel();
    idleTimer_.reset();
  }
  if (!decoder_) {
    try {
      Corvane::bindForWorker();
    } catch (const std::exception& e) {
      std::printf("preview: %s\n", e.what());
      std::fflush(stdout);
      // Makes later hovers return early instead of retrying, until setNowPlaying() works out
      // eligibility again.
      setEligible(false);
      return;
    }
    uint64_t epoch = ++epoch_;
    QPointer<SeekPreview> self(this);
    decoder_ = std::make_unique<PreviewDecoder>(source_, [self, epoch](PreviewFrame frame) {
      // On the decoder's thread: the picture goes to the UI thread.
      QMetaObject::invokeMethod(
          self.data(),
          [self, epoch, frame = std::move(frame)]() mutable {
            if (self) self->takeFrame(epoch, std::move(frame));
          },
          Qt::QueuedConnection);
    });
  }
  decoder_->request(std::max(0.0, seconds));
}

void SeekPreview::hoverEnded() {
  // A countdown already running is left alone, so repeated calls do not extend it; only hover() or
  // a drop cancels it.
  if (!decoder_ || idleTimer_) return;
  idleTimer_ = async::Scheduler::current().startTimer(kIdleDrop, false, [this] {
    idleTimer_.reset();
    dropDecoder();
  });
}

void SeekPreview::takeFrame(uint64_t epoch, PreviewFrame frame) {
  if (epoch != epoch_ || !decoder_) return;  // an older decoder's, or after the drop
  frame_ = std::move(frame.image);
  frameTime_ = frame.time;
  emit frameChanged();
}

void SeekPreview::dropDecoder() {
  if (idleTimer_) {
    idleTimer_->cancel();
    idleTimer_.reset();
  }
  // Only finished decoders are erased, so the join in their destructor does not hold up the UI
  // thread.
  stopped_.erase(
      std::remove_if(stopped_.begin(), stopped_.end(), [](const auto& d) { return d->finished(); }),
      stopped_.end());
  if (decoder_) {
    decoder_->stop();
    stopped_.push_back(std::move(decoder_));
    // Frames already queued by the dropped decoder now carry an old epoch, and takeFrame() ignores
    // them.
    ++epoch_;
  }
  if (!frame_.isNull()) {
    frame_ = QImage();
    emit frameChanged();
  }
}

}  // namespace app
