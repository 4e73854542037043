// SPDX-License-Identifier: GPL-3.0-or-later
// Speed, loop and shuffle as QML sees them.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include "screen/property_changes.h"

namespace app {

class VideoPlayerScreenState;

class OptionsModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
  // "1.5×" next to the time; "" at normal speed.
  Q_PROPERTY(QString speedText READ speedText NOTIFY speedTextChanged)
  Q_PROPERTY(QVariantList speedSteps READ speedSteps CONSTANT)
  // 0 off, 1 this file, 2 the whole queue.
  Q_PROPERTY(int loopMode READ loopMode NOTIFY loopModeChanged)
  // The queue plays in shuffled order.
  Q_PROPERTY(bool shuffle READ shuffle NOTIFY shuffleChanged)

 public:
  explicit OptionsModel(QObject* parent = nullptr);

  void read(const VideoPlayerScreenState& s);
  void notify() { changes_.emitAll(this); }

  double speed() const { return speed_; }
  QString speedText() const { return speedText_; }
  QVariantList speedSteps() const { return speedSteps_; }
  int loopMode() const { return loopMode_; }
  bool shuffle() const { return shuffle_; }

 signals:
  void speedChanged();
  void speedTextChanged();
  void loopModeChanged();
  void shuffleChanged();

 private:
  PropertyChanges<OptionsModel> changes_;
  double speed_ = 1;
  QString speedText_;
  QVariantList speedSteps_;
  int loopMode_ = 0;
  bool shuffle_ = false;
};

}  // namespace app
