// SPDX-License-Identifier: GPL-3.0-or-later
// The timing, subtitle and picture adjustments as QML sees them, and what the
// keys, the right-click menu's "时间与字幕" and "画面" submenus call.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "screen/property_changes.h"
#include "tracks/adjustment_values.h"

namespace app {

// Declares a QObject that keeps its own copy of the adjustments for bindings to read, next to a
// shared pointer to the state its commands change. An update takes two calls in order: read()
// refreshes the copy and gathers the signals that are due, then notify() emits them. Properties
// share signals by group, so one changed value makes QML read again the properties bound to that
// group's signal.
class VideoPlayerScreenState;

// No property has a WRITE accessor: QML changes a value by calling an invokable method and sees
// the result through the property's signal.
class AdjustModel : public QObject {
  Q_OBJECT
  // "+0.5 s", "0.0 s".
  Q_PROPERTY(QString subtitleDelayText READ subtitleDelayText NOTIFY timingChanged)
  Q_PROPERTY(QString audioDelayText READ audioDelayText NOTIFY timingChanged)
  Q_PROPERTY(int subtitleScale READ subtitleScale NOTIFY subtitleScaleChanged)  // percent
  Q_PROPERTY(int subtitlePosition READ subtitlePosition NOTIFY timingChanged)   // 0 top .. 100 bottom
  Q_PROPERTY(int brightness READ brightness NOTIFY pictureChanged)
  Q_PROPERTY(int contrast READ contrast NOTIFY pictureChanged)
  Q_PROPERTY(int saturation READ saturation NOTIFY pictureChanged)
  Q_PROPERTY(int gamma READ gamma NOTIFY pictureChanged)
  // 0 automatic, 1 16:9, 2 4:3, 3 2.35:1, 4 1:1 (the names in `aspectNames`).
  Q_PROPERTY(int aspect READ aspect NOTIFY pictureChanged)
  Q_PROPERTY(QStringList aspectNames READ aspectNames CONSTANT)
  Q_PROPERTY(int rotation READ rotation NOTIFY pictureChanged)  // degrees clockwise
  Q_PROPERTY(bool deinterlace READ deinterlace NOTIFY pictureChanged)
  // The statistics overlay's lines for the picture settings not at their default.
  Q_PROPERTY(QStringList overlayLines READ overlayLines NOTIFY pictureChanged)

 public:
  explicit AdjustModel(std::shared_ptr<VideoPlayerScreenState> state, QObject* parent = nullptr);

  void read(const VideoPlayerScreenState& s);
  // Call after read(): a handler that runs during the emission then finds the whole copy up to
  // date, not one group new and another old.
  void notify() { changes_.emitAll(this); }

  QString subtitleDelayText() const;
  QString audioDelayText() const;
  int subtitleScale() const { return subtitleScale_; }
  int subtitlePosition() const { return timing_.subtitlePosition; }
  int brightness() const { return picture_.value(PictureValue::brightness); }
  int contrast() const { return picture_.value(PictureValue::contrast); }
  int saturation() const { return picture_.value(PictureValue::saturation); }
  int gamma() const { return picture_.value(PictureValue::gamma); }
  // The number is the enumerator's place in AspectChoice, so reordering that enum changes what QML
  // receives.
  int aspect() const { return static_cast<int>(picture_.aspect); }
  QStringList aspectNames() const;
  int rotation() const { return picture_.rotation; }
  bool deinterlace() const { return picture_.deinterlace; }
  QStringList overlayLines() const;

  // Directions are -1 or +1; a subtitle position of -1 moves it up.
  Q_INVOKABLE void stepSubtitleDelay(int direction);
  Q_INVOKABLE void resetSubtitleDelay();
  Q_INVOKABLE void stepAudioDelay(int direction);
  Q_INVOKABLE void resetAudioDelay();
  Q_INVOKABLE void stepSubtitleScale(int direction);
  Q_INVOKABLE void resetSubtitleScale();
  Q_INVOKABLE void stepSubtitlePosition(int direction);
  Q_INVOKABLE void resetSubtitlePosition();
  // `value`: 0 brightness, 1 contrast, 2 saturation, 3 gamma.
  Q_INVOKABLE void stepPicture(int value, int direction);
  // A `value` outside 0..3 is ignored.
  Q_INVOKABLE void setPicture(int value, int level);
  Q_INVOKABLE void resetPicture();
  // Takes the same numbers as the `aspect` property; those outside 0..4 are ignored.
  Q_INVOKABLE void setAspect(int choice);
  Q_INVOKABLE void cycleAspect();
  // The degrees are handed on unchecked. The picture filter turns the picture for exactly 90, 180
  // and 270.
  Q_INVOKABLE void setRotation(int degrees);
  Q_INVOKABLE void rotate();
  Q_INVOKABLE void toggleDeinterlace();

 signals:
  // Covers both delays and the subtitle's position.
  void timingChanged();
  void subtitleScaleChanged();
  void pictureChanged();

 private:
  PropertyChanges<AdjustModel> changes_;
  std::shared_ptr<VideoPlayerScreenState> s_;
  // The copies hold the defaults until the first read().
  TimingAdjustments timing_;
  int subtitleScale_ = kDefaultSubtitleScale;
  // Compared as one record: a change to gamma alone also signals brightness, aspect and the rest
  // of the group.
  PictureAdjustments picture_;
};

}  // namespace app
