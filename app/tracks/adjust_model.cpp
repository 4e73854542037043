// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/adjust_model.h"

#include "screen/video_player_screen_state.h"

namespace app {

namespace {

// Carries adjustments between the screen's state and QML. Values come in through read(), which
// copies them into this object and notes what differs; the getters answer from that copy. Commands
// go the other way, straight to s_->adjustments(), and do not write the copy themselves, so a
// getter shows a new value only after the next read(). Integers that stand for enum values are
// range-checked before the cast.
bool isPictureValue(int value) { return value >= 0 && value < static_cast<int>(kPictureValues.size()); }

}  // namespace

AdjustModel::AdjustModel(std::shared_ptr<VideoPlayerScreenState> state, QObject* parent)
    : QObject(parent), s_(std::move(state)) {}

void AdjustModel::read(const VideoPlayerScreenState& s) {
  const Adjustments& a = s.adjustments();
  // The subtitle's position is part of the timing record, so moving it is announced by
  // timingChanged too.
  changes_.set(timing_, a.timing(), &AdjustModel::timingChanged);
  changes_.set(subtitleScale_, a.subtitleScale(), &AdjustModel::subtitleScaleChanged);
  changes_.set(picture_, a.picture(), &AdjustModel::pictureChanged);
}

QString AdjustModel::subtitleDelayText() const {
  return QString::fromStdString(adjust::signedSeconds(timing_.subtitleDelayTenths));
}

QString AdjustModel::audioDelayText() const {
  return QString::fromStdString(adjust::signedSeconds(timing_.audioDelayTenths));
}

QStringList AdjustModel::aspectNames() const {
  QStringList names;
  // The order must be that of AspectChoice: QML uses the aspect number as an index into this list,
  // so 2 has to find "4:3".
  for (AspectChoice c : {AspectChoice::automatic, AspectChoice::wide, AspectChoice::standard,
                         AspectChoice::cinema, AspectChoice::square})
    names << QString::fromStdString(adjust::aspectName(c));
  return names;
}

QStringList AdjustModel::overlayLines() const {
  QStringList lines;
  for (const std::string& line : adjust::overlayLines(picture_)) lines << QString::fromStdString(line);
  return lines;
}

void AdjustModel::stepSubtitleDelay(int direction) { s_->adjustments().stepSubtitleDelay(direction); }
void AdjustModel::resetSubtitleDelay() { s_->adjustments().resetSubtitleDelay(); }
void AdjustModel::stepAudioDelay(int direction) { s_->adjustments().stepAudioDelay(direction); }
void AdjustModel::resetAudioDelay() { s_->adjustments().resetAudioDelay(); }
void AdjustModel::stepSubtitleScale(int direction) { s_->adjustments().stepSubtitleScale(direction); }
void AdjustModel::resetSubtitleScale() { s_->adjustments().resetSubtitleScale(); }
void AdjustModel::stepSubtitlePosition(int direction) { s_->adjustments().stepSubtitlePosition(direction); }
void AdjustModel::resetSubtitlePosition() { s_->adjustments().resetSubtitlePosition(); }

void AdjustModel::stepPicture(int value, int direction) {
  // The number later indexes a four-element array, so 4 or -1 is dropped here instead of being
  // cast.
  if (isPictureValue(value)) s_->adjustments().stepPicture(static_cast<PictureValue>(value), direction);
}
void AdjustModel::setPicture(int value, int level) {
  // Only `value` is checked; `level` is passed on as given.
  if (isPictureValue(value)) s_->adjustments().setPicture(static_cast<PictureValue>(value), level);
}
void AdjustModel::resetPicture() { s_->adjustments().resetEqualiser(); }
void AdjustModel::setAspect(int choice) {
  // `square` is the last enumerator and so the upper bound: 4 is accepted, 5 ignored. A choice
  // added after it needs this bound moved.
  if (choice >= 0 && choice <= static_cast<int>(AspectChoice::square))
    s_->adjustments().setAspect(static_cast<AspectChoice>(choice));
}
void AdjustModel::cycleAspect() { s_->adjustments().cycleAspect(); }
void AdjustModel::setRotation(int degrees) { s_->adjustments().setRotation(degrees); }
void AdjustModel::rotate() { s_->adjustments().rotate(); }
void AdjustModel::toggleDeinterlace() { s_->adjustments().toggleDeinterlace(); }

}  // namespace app
