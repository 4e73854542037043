// SPDX-License-Identifier: GPL-3.0-or-later
// What the user adjusted of the playing media, as plain records: the timing and
// the subtitle's place (per file), the subtitle's size (remembered) and the
// picture (for the session), with their steps, ranges, the core's property
// values and the texts the notices show. Pure functions.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace app {

// Subtitle and audio delay in tenths of a second (the steps are 0.1 s: whole
// numbers never drift), and the subtitle's height on the picture (the core's
// `sub-pos`: 100 at the bottom, 0 at the top).
struct TimingAdjustments {
  static constexpr int kDefaultSubtitlePosition = 100;
  int subtitleDelayTenths = 0;
  int audioDelayTenths = 0;
  int subtitlePosition = kDefaultSubtitlePosition;
  friend bool operator==(const TimingAdjustments&, const TimingAdjustments&) = default;
};

// The subtitle's size in percent of its own (the core's `sub-scale` times 100).
inline constexpr int kDefaultSubtitleScale = 100;
inline constexpr int kMinSubtitleScale = 30;
inline constexpr int kMaxSubtitleScale = 300;
inline constexpr int kSubtitleScaleStep = 10;

enum class AspectChoice { automatic, wide, standard, cinema, square };
enum class PictureValue { brightness, contrast, saturation, gamma };
inline constexpr std::array<PictureValue, 4> kPictureValues{PictureValue::brightness, PictureValue::contrast,
                                                            PictureValue::saturation, PictureValue::gamma};

// The picture's equaliser (each -100..100, 0 as the file has it), the aspect it
// is shown at, its rotation clockwise (0, 90, 180, 270) and deinterlacing.
struct PictureAdjustments {
  static constexpr int kMin = -100;
  static constexpr int kMax = 100;
  static constexpr int kStep = 5;
  std::array<int, 4> values{};  // by PictureValue
  AspectChoice aspect = AspectChoice::automatic;
  int rotation = 0;
  bool deinterlace = false;

  int value(PictureValue v) const { return values[static_cast<size_t>(v)]; }
  int& value(PictureValue v) { return values[static_cast<size_t>(v)]; }
  bool equaliserAtDefault() const { return values == std::array<int, 4>{}; }
  friend bool operator==(const PictureAdjustments&, const PictureAdjustments&) = default;
};

namespace adjust {

// Steps kept within their ranges.
int stepDelay(int tenths, int direction);               // ±0.1 s, within ±600 s
int stepSubtitleScale(int percent, int direction);      // ±10 %, 30..300 %
int stepSubtitlePosition(int position, int direction);  // ±5, 0..100 (down is +1)
int clampPicture(int value);
AspectChoice nextAspect(AspectChoice choice);
int nextRotation(int degrees);  // a quarter turn clockwise

// The core's values: "0.5", "-1.2", "0.0"; "1.20" for 120 %; "4:3", "-1" for automatic.
std::string delayValue(int tenths);
std::string scaleValue(int percent);
std::string aspectValue(AspectChoice choice);
// The video filter that draws the equaliser and the turn ("" when both are as
// the file has them), for the core's `vf`: libmpv's software renderer leaves
// its equaliser properties unused, and asserts on a rotation of its own.
std::string pictureFilter(const PictureAdjustments& picture);

// "+0.5 s", "-0.1 s", "0.0 s": always a decimal point, whatever the locale.
std::string signedSeconds(int tenths);
// "+5", "-20", "0".
std::string signedNumber(int value);
// "自动", "16:9", "4:3", "2.35:1", "1:1" (the automatic choice's name is translated).
std::string aspectName(AspectChoice choice);

// The notices, translated where shown.
std::string subtitleDelayNotice(int tenths);
std::string audioDelayNotice(int tenths);
std::string subtitleScaleNotice(int percent);
std::string subtitlePositionNotice(int position);
std::string pictureNotice(PictureValue v, int value);
std::string aspectNotice(AspectChoice choice);
std::string rotationNotice(int degrees);
std::string deinterlaceNotice(bool on);

// The statistics overlay's lines (English, as its others) for what is not at its default.
std::vector<std::string> overlayLines(const PictureAdjustments& picture);

}  // namespace adjust
}  // namespace app
