// SPDX-License-Identifier: GPL-3.0-or-later
// The seek bar's picture under the pointer: which media get one, when a preview
// decoder is made and dropped, and the latest picture for the view.
//
// Only local files with a picture get previews. The decoder is made on the first
// hover, kept while the same item plays, dropped when the item changes and
// a while after the pointer left the bar. Nobody hovering costs nothing: no
// core, no thread, no timer. A picture is only ever shown for the item (and the
// decoder) it was made for.
#pragma once

#include <QImage>
#include <QObject>
#include <memory>
#include <vector>

#include "async/scheduler.h"
#include "playback/now_playing.h"
#include "timeline/preview_decoder.h"

namespace app {

class SettingsStore;

class SeekPreview : public QObject {
  Q_OBJECT
  // The setting: previews on or off (remembered).
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  // The item that plays can have previews (a local file with a picture) and they are on.
  Q_PROPERTY(bool available READ available NOTIFY availableChanged)
  Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY frameChanged)
  Q_PROPERTY(int frameWidth READ frameWidth NOTIFY frameChanged)
  Q_PROPERTY(int frameHeight READ frameHeight NOTIFY frameChanged)
  Q_PROPERTY(double frameTime READ frameTime NOTIFY frameChanged)

 public:
  // How long after the pointer left the bar the decoder is dropped.
  static constexpr async::Milliseconds kIdleDrop{15000};

  explicit SeekPreview(std::shared_ptr<SettingsStore> settings, QObject* parent = nullptr);
  ~SeekPreview() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool available() const { return enabled_ && eligible_; }
  bool hasFrame() const { return !frame_.isNull(); }
  int frameWidth() const { return frame_.width(); }
  int frameHeight() const { return frame_.height(); }
  double frameTime() const { return frameTime_; }
  const QImage& frame() const { return frame_; }

  // The pointer is over the bar at `seconds` of the item that plays.
  Q_INVOKABLE void hover(double seconds);
  // The pointer left the bar.
  Q_INVOKABLE void hoverEnded();

  // What plays now, from the screen: a new item (source or track) drops the
  // decoder and the picture. `hasPicture`: the item has a video track.
  void setNowPlaying(const NowPlaying& now, bool hasPicture);

  // A decoder (and so a preview core, or its start) exists.
  bool decoding() const { return decoder_ != nullptr; }

 signals:
  void enabledChanged();
  void availableChanged();
  void frameChanged();

 private:
  void dropDecoder();
  void takeFrame(uint64_t epoch, PreviewFrame frame);
  void setEligible(bool eligible);

  std::shared_ptr<SettingsStore> settings_;
  bool enabled_ = true;
  bool eligible_ = false;
  std::string source_;
  uint64_t track_ = 0;
  std::unique_ptr<PreviewDecoder> decoder_;
  // Decoders told to stop whose threads may still be ending; joined once they
  // have (or when this goes), so no UI call waits for one.
  std::vector<std::unique_ptr<PreviewDecoder>> stopped_;
  uint64_t epoch_ = 0;  // counts decoders: a picture from an older one is dropped
  async::TimerHandle idleTimer_;
  QImage frame_;
  double frameTime_ = 0;
};

}  // namespace app
