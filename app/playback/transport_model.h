// SPDX-License-Identifier: GPL-3.0-or-later
// The transport as QML sees it: where the media is, whether it plays, the seek
// drag and the volume. Each value has its own change signal, so a position tick
// re-runs only what shows the position (and the time text once a second).
#pragma once

#include <QObject>
#include <QString>

#include "screen/property_changes.h"

namespace app {

class VideoPlayerScreenState;

class TransportModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(double position READ position NOTIFY positionChanged)
  Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
  Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
  Q_PROPERTY(bool stopped READ stopped NOTIFY stoppedChanged)
  Q_PROPERTY(bool seeking READ seeking NOTIFY seekingChanged)
  Q_PROPERTY(double seekValue READ seekValue NOTIFY seekValueChanged)
  // "01:05 / 20:00": the drag's place while seeking, else the position.
  Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
  Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
  Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)

 public:
  explicit TransportModel(QObject* parent = nullptr) : QObject(parent) {}

  void read(const VideoPlayerScreenState& s);
  void notify() { changes_.emitAll(this); }

  double position() const { return position_; }
  double duration() const { return duration_; }
  bool paused() const { return paused_; }
  bool playing() const { return playing_; }
  bool stopped() const { return stopped_; }
  bool seeking() const { return seeking_; }
  double seekValue() const { return seekValue_; }
  QString timeText() const { return timeText_; }
  double volume() const { return volume_; }
  bool muted() const { return muted_; }

 signals:
  void positionChanged();
  void durationChanged();
  void pausedChanged();
  void playingChanged();
  void stoppedChanged();
  void seekingChanged();
  void seekValueChanged();
  void timeTextChanged();
  void volumeChanged();
  void mutedChanged();

 private:
  PropertyChanges<TransportModel> changes_;
  double position_ = 0;
  double duration_ = 0;
  bool paused_ = false;
  bool playing_ = false;
  bool stopped_ = false;
  bool seeking_ = false;
  double seekValue_ = 0;
  // The whole seconds the time text shows: it is made again only when they change.
  std::pair<long long, long long> shownSeconds_{-1, -1};
  QString timeText_;
  double volume_ = 0;
  bool muted_ = false;
};

}  // namespace app
