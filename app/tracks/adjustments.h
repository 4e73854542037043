// SPDX-License-Identifier: GPL-3.0-or-later
// What the user adjusts of the playing media, and the core that follows it:
// subtitle and audio delay and the subtitle's place (back to their defaults for
// each new item), the subtitle's size (remembered between runs) and the picture
// (equaliser, aspect, rotation, deinterlacing; kept for the session). Each value
// is given to the core as it is set, and to every new core of a backend switch
// (the service keeps it); each change shows its value in a notice.
#pragma once

#include <cstdint>

#include "chrome/screen_chrome.h"
#include "playback/media_session.h"
#include "screen/screen_context.h"
#include "tracks/adjustment_values.h"

namespace app {

class Adjustments {
 public:
  Adjustments(ScreenContext& context, MediaSession& session, ScreenChrome& chrome);

  const TimingAdjustments& timing() const { return timing_; }
  int subtitleScale() const { return subtitleScale_; }
  const PictureAdjustments& picture() const { return picture_; }

  // Z / X, Shift+Z; Ctrl+Minus / Ctrl+Plus, Ctrl+0.
  void stepSubtitleDelay(int direction);
  void resetSubtitleDelay();
  void stepAudioDelay(int direction);
  void resetAudioDelay();
  // G / H, Shift+G; Shift+Up / Shift+Down (direction -1 is up).
  void stepSubtitleScale(int direction);
  void resetSubtitleScale();
  void stepSubtitlePosition(int direction);
  void resetSubtitlePosition();

  // 1..8 and the picture menu's sliders; 0 puts the four back to 0.
  void stepPicture(PictureValue v, int direction);
  void setPicture(PictureValue v, int value);
  void resetEqualiser();
  // A, the menu; Ctrl+R; D.
  void setAspect(AspectChoice choice);
  void cycleAspect() { setAspect(adjust::nextAspect(picture_.aspect)); }
  void setRotation(int degrees);
  void rotate() { setRotation(adjust::nextRotation(picture_.rotation)); }
  void setDeinterlace(bool on);
  void toggleDeinterlace() { setDeinterlace(!picture_.deinterlace); }

  // Before every notification of the screen: a new item starts with the timing
  // and the subtitle's place at their defaults. Changes no more than the fields
  // (the notification under way carries them).
  void followItem();
  // At exit: the subtitle size goes to the settings file.
  void saveSettings();

 private:
  void applyTiming(const TimingAdjustments& next);
  void applyPicture(const PictureAdjustments& next, std::string noticeText);
  bool setProperty(const char* name, const std::string& value);
  // Gives the core `property` = `value`; where it took it, `store` changes the record.
  template <typename Store>
  void set(const char* property, const std::string& value, Store store, std::string noticeText);

  ScreenContext& ctx_;
  MediaSession& session_;
  ScreenChrome& chrome_;
  TimingAdjustments timing_;
  int subtitleScale_ = kDefaultSubtitleScale;
  PictureAdjustments picture_;
  uint64_t track_ = 0;  // the item the timing is of
};

}  // namespace app
