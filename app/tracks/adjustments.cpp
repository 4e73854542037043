// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/adjustments.h"

#include <QCoreApplication>

#include "history/settings_store.h"

namespace app {

// Turns each change the user makes into a property of the mpv core and keeps a record beside it
// that moves only when the core accepted the value. The step and reset calls work out the next
// value from the record and hand it to set(), which sends it, stores it inside a rebuild and shows
// a notice. followItem() goes another way: through applyTiming() it puts the timing back with
// neither rebuild nor notice. The subtitle scale stands apart from the timing, so a new item
// leaves it alone; it is read from the settings here and written back by saveSettings().
Adjustments::Adjustments(ScreenContext& context, MediaSession& session, ScreenChrome& chrome)
    : ctx_(context), session_(session), chrome_(chrome) {
  // Kept by the service before its first core is made: that core starts with it.
  if (ctx_.env.settings)
    if (std::optional<int> scale = ctx_.env.settings->subtitleScale(); scale && *scale != subtitleScale_)
      if (setProperty("sub-scale", adjust::scaleValue(*scale))) subtitleScale_ = *scale;
}

// Every write to the core in this class passes through here; the result says whether the value was
// taken, and callers update their record only on true.
bool Adjustments::setProperty(const char* name, const std::string& value) {
  return session_.mpv().setKeptProperty(name, value);
}

// One change the user made: the record changes only where the core took it, and
// the notice says what it is now.
template <typename Store>
void Adjustments::set(const char* property, const std::string& value, Store store, std::string noticeText) {
  // On an unmounted screen nothing is sent, and a refused value causes neither a rebuild nor a
  // notice. The store lambdas capture their caller's locals by reference, so rebuild() has to run
  // them before it returns.
  if (!ctx_.mounted || !setProperty(property, value)) return;
  ctx_.rebuild(store);
  chrome_.showNotice(std::move(noticeText));
}

// ---------------------------------------------------------------- timing

void Adjustments::stepSubtitleDelay(int direction) {
  // The step starts from the recorded value, the last one the core took, so refused steps do not
  // add up. Whole tenths in an int also keep repeated steps exact, where adding 0.1 as a double
  // would drift.
  const int next = adjust::stepDelay(timing_.subtitleDelayTenths, direction);
  set(
      "sub-delay", adjust::delayValue(next), [&] { timing_.subtitleDelayTenths = next; },
      adjust::subtitleDelayNotice(next));
}

// set() does not compare with the record, so a reset at 0 still sends the value and shows the
// notice.
void Adjustments::resetSubtitleDelay() {
  set(
      "sub-delay", adjust::delayValue(0), [&] { timing_.subtitleDelayTenths = 0; },
      adjust::subtitleDelayNotice(0));
}

void Adjustments::stepAudioDelay(int direction) {
  const int next = adjust::stepDelay(timing_.audioDelayTenths, direction);
  set(
      "audio-delay", adjust::delayValue(next), [&] { timing_.audioDelayTenths = next; },
      adjust::audioDelayNotice(next));
}

void Adjustments::resetAudioDelay() {
  set(
      "audio-delay", adjust::delayValue(0), [&] { timing_.audioDelayTenths = 0; },
      adjust::audioDelayNotice(0));
}

void Adjustments::stepSubtitleScale(int direction) {
  const int next = adjust::stepSubtitleScale(subtitleScale_, direction);
  set(
      "sub-scale", adjust::scaleValue(next), [&] { subtitleScale_ = next; },
      adjust::subtitleScaleNotice(next));
}

void Adjustments::resetSubtitleScale() {
  set(
      "sub-scale", adjust::scaleValue(kDefaultSubtitleScale), [&] { subtitleScale_ = kDefaultSubtitleScale; },
      adjust::subtitleScaleNotice(kDefaultSubtitleScale));
}

void Adjustments::stepSubtitlePosition(int direction) {
  // mpv counts sub-pos from the top, so a larger number puts the subtitle lower and direction -1
  // moves it up.
  const int next = adjust::stepSubtitlePosition(timing_.subtitlePosition, direction);
  set(
      "sub-pos", std::to_string(next), [&] { timing_.subtitlePosition = next; },
      adjust::subtitlePositionNotice(next));
}

void Adjustments::resetSubtitlePosition() {
  const int next = TimingAdjustments::kDefaultSubtitlePosition;
  set(
      "sub-pos", std::to_string(next), [&] { timing_.subtitlePosition = next; },
      adjust::subtitlePositionNotice(next));
}

void Adjustments::followItem() {
  std::shared_ptr<const NowPlaying> now = session_.nowPlaying();
  // 0 stands for no item and is also what track_ starts with, so nothing is sent before the first
  // item. Going from an item to none counts as a change and resets the timing too.
  const uint64_t track = now ? now->track : 0;
  if (track == track_) return;
  // Stored before the values are sent, so the reset runs once for an item even if the core refuses
  // one of them.
  track_ = track;
  applyTiming(TimingAdjustments{});
}

// The core takes the whole record; a value it refused keeps the one before.
void Adjustments::applyTiming(const TimingAdjustments& next) {
  // Each field is compared, sent and stored on its own: if only the subtitle delay was moved, only
  // sub-delay is sent, and a refusal of one leaves the others to go through.
  if (next.subtitleDelayTenths != timing_.subtitleDelayTenths &&
      setProperty("sub-delay", adjust::delayValue(next.subtitleDelayTenths)))
    timing_.subtitleDelayTenths = next.subtitleDelayTenths;
  if (next.audioDelayTenths != timing_.audioDelayTenths &&
      setProperty("audio-delay", adjust::delayValue(next.audioDelayTenths)))
    timing_.audioDelayTenths = next.audioDelayTenths;
  if (next.subtitlePosition != timing_.subtitlePosition &&
      setProperty("sub-pos", std::to_string(next.subtitlePosition)))
    timing_.subtitlePosition = next.subtitlePosition;
}

void Adjustments::saveSettings() {
  SettingsStore* settings = ctx_.env.settings.get();
  // A missing setting counts as the default, so a size that was never changed writes nothing to
  // the settings.
  if (!settings || settings->subtitleScale().value_or(kDefaultSubtitleScale) == subtitleScale_) return;
  settings->setSubtitleScale(subtitleScale_);
  settings->sync();
}

// ---------------------------------------------------------------- picture

void Adjustments::setPicture(PictureValue v, int value) {
  // Works on a copy, so picture_ keeps its old values if the core refuses the filter.
  PictureAdjustments next = picture_;
  // The notice below reads the clamped value back from the copy, so it shows what was sent and not
  // what was asked for.
  next.value(v) = adjust::clampPicture(value);
  applyPicture(next, adjust::pictureNotice(v, next.value(v)));
}

// A direction of 0 or less steps down; the limits are left to the clamp in setPicture().
void Adjustments::stepPicture(PictureValue v, int direction) {
  setPicture(v, picture_.value(v) + (direction > 0 ? PictureAdjustments::kStep : -PictureAdjustments::kStep));
}

void Adjustments::resetEqualiser() {
  PictureAdjustments next = picture_;
  // Clears the equaliser values alone; the rotation in the copy stays and goes out again with the
  // same filter.
  next.values = {};
  applyPicture(next, QCoreApplication::translate("Adjustments", "画面已重置").toStdString());
}

// The equaliser and the turn are one filter: the whole of it goes to the core.
void Adjustments::applyPicture(const PictureAdjustments& next, std::string noticeText) {
  set(
      "vf", "\"" + adjust::pictureFilter(next) + "\"", [&] { picture_ = next; }, std::move(noticeText));
}

// Aspect and deinterlacing have core properties of their own, so they bypass applyPicture() and
// store just their own field.
void Adjustments::setAspect(AspectChoice choice) {
  set(
      "video-aspect-override", adjust::aspectValue(choice), [&] { picture_.aspect = choice; },
      adjust::aspectNotice(choice));
}

void Adjustments::setRotation(int degrees) {
  PictureAdjustments next = picture_;
  // Brings any angle to 0, 90, 180 or 270. In C++ the remainder keeps the sign, hence the added
  // 360: -90 gives 270. 450 gives 90, and 135 is cut down to 90 by the integer division.
  next.rotation = ((degrees % 360 + 360) % 360) / 90 * 90;
  applyPicture(next, adjust::rotationNotice(next.rotation));
}

void Adjustments::setDeinterlace(bool on) {
  set(
      "deinterlace", on ? "yes" : "no", [&] { picture_.deinterlace = on; }, adjust::deinterlaceNotice(on));
}

}  // namespace app
