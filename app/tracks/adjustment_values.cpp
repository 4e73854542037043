// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/adjustment_values.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app::adjust {

namespace {

// Works out the next value of an adjustment and turns values into text for the core, the notices
// and the statistics overlay. Nothing is stored here: a caller passes the present value in and
// keeps what comes back. Delays stay whole tenths, sizes whole percent and equaliser values whole
// numbers until text is built, so repeated steps add no rounding error. Core values avoid
// translated words, while notices are looked up in the "Adjustments" context. The delay limit is
// in tenths: 6000 is 600 s.
constexpr int kMaxDelayTenths = 6000;
constexpr int kSubtitlePositionStep = 5;

// A translated pattern with its one value.
std::string filled(const QString& pattern, const std::string& value) {
  return pattern.arg(QString::fromStdString(value)).toStdString();
}

// "0.5", "-1.2", "0.0": the tenths written out by hand, so no locale puts a comma in.
std::string tenthsText(int tenths) {
  // The sign is written apart from the digits because integer division loses it: -5 gives whole 0
  // and tenth 5, and only the prefix makes that "-0.5".
  const int whole = std::abs(tenths) / 10;
  const int tenth = std::abs(tenths) % 10;
  return (tenths < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

// `value` to three decimals, in the shortest text, with a decimal point whatever the locale.
std::string number(double value) {
  // Rounding first keeps the text short: 2.828427 becomes 2.828, and to_chars then writes the
  // fewest digits that read back as that value.
  value = std::round(value * 1000) / 1000;
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the string is built from the two pointers.
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

int stepDelay(int tenths, int direction) {
  // A direction of 0 counts as down, here and in the two steps below. At the limit the value stays
  // put: 6000 plus 1 is clamped to 6000.
  return std::clamp(tenths + (direction > 0 ? 1 : -1), -kMaxDelayTenths, kMaxDelayTenths);
}

int stepSubtitleScale(int percent, int direction) {
  // A value off the ten-percent grid is still held in range: 35 stepped down is 25, clamped to 30.
  return std::clamp(percent + (direction > 0 ? kSubtitleScaleStep : -kSubtitleScaleStep), kMinSubtitleScale,
                    kMaxSubtitleScale);
}

int stepSubtitlePosition(int position, int direction) {
  // The default, 100, is also the upper bound, so a step down from the default position changes
  // nothing.
  return std::clamp(position + (direction > 0 ? kSubtitlePositionStep : -kSubtitlePositionStep), 0,
                    TimingAdjustments::kDefaultSubtitlePosition);
}

int clampPicture(int value) { return std::clamp(value, PictureAdjustments::kMin, PictureAdjustments::kMax); }

AspectChoice nextAspect(AspectChoice choice) {
  // The cycle follows the enum's order, and square leaves the switch to start again at automatic.
  switch (choice) {
    case AspectChoice::automatic:
      return AspectChoice::wide;
    case AspectChoice::wide:
      return AspectChoice::standard;
    case AspectChoice::standard:
      return AspectChoice::cinema;
    case AspectChoice::cinema:
      return AspectChoice::square;
    case AspectChoice::square:
      break;
  }
  return AspectChoice::automatic;
}

// 270 gives (3 + 1) % 4 = 0, back to upright. The division drops any remainder, so the result is a
// multiple of 90.
int nextRotation(int degrees) { return ((degrees / 90 + 1) % 4) * 90; }

std::string delayValue(int tenths) { return tenthsText(tenths); }

std::string scaleValue(int percent) {
  // The padding zero keeps the hundredths in place: 105 becomes "1.05", where without it the text
  // would be "1.5". Expects a percentage that is not negative.
  return std::to_string(percent / 100) + "." + (percent % 100 < 10 ? "0" : "") +
         std::to_string(percent % 100);
}

std::string aspectValue(AspectChoice choice) {
  // "-1": the file's own aspect, libmpv's default ("no" would mean square pixels).
  return choice == AspectChoice::automatic ? std::string("-1") : aspectName(choice);
}

std::string pictureFilter(const PictureAdjustments& picture) {
  std::vector<std::string> steps;
  // With all four values at 0 the eq step is left out, so an untouched picture can end up with no
  // filter at all.
  if (!picture.equaliserAtDefault()) {
    // Maps -100..100 to -1..1. Contrast 50 then gives 1.5 and saturation -100 gives 0. Gamma is a
    // power of 8, which makes equal steps equal ratios: 50 gives about 2.828, -100 gives 0.125.
    auto share = [&](PictureValue v) { return picture.value(v) / 100.0; };
    // The ranges libmpv's own renderer gives these values: brightness adds up to
    // one, contrast and saturation scale by 0..2, gamma by 1/8..8.
    steps.push_back("eq=brightness=" + number(share(PictureValue::brightness)) +
                    ":contrast=" + number(1 + share(PictureValue::contrast)) +
                    ":saturation=" + number(1 + share(PictureValue::saturation)) +
                    ":gamma=" + number(std::exp(std::log(8.0) * share(PictureValue::gamma))));
  }
  // The turn comes after the equaliser in the chain. A rotation other than 90, 180 or 270 adds no
  // step.
  if (picture.rotation == 90) steps.push_back("transpose=clock");
  // Mirroring both ways equals a half turn.
  if (picture.rotation == 180) steps.push_back("hflip,vflip");
  if (picture.rotation == 270) steps.push_back("transpose=cclock");
  if (steps.empty()) return {};
  std::string graph;
  // Commas chain the steps inside one lavfi graph, as in "eq=...,transpose=clock".
  for (const std::string& step : steps) graph += (graph.empty() ? "" : ",") + step;
  // "@picture" labels the entry in mpv's filter list, so it can be addressed by that name.
  return "@picture:lavfi=[" + graph + "]";
}

// Only the plus is added here, since tenthsText writes the minus itself; zero gets neither.
std::string signedSeconds(int tenths) { return (tenths > 0 ? "+" : "") + tenthsText(tenths) + " s"; }

std::string signedNumber(int value) { return (value > 0 ? "+" : "") + std::to_string(value); }

std::string aspectName(AspectChoice choice) {
  switch (choice) {
    case AspectChoice::wide:
      return "16:9";
    case AspectChoice::standard:
      return "4:3";
    case AspectChoice::cinema:
      return "2.35:1";
    case AspectChoice::square:
      return "1:1";
    case AspectChoice::automatic:
      break;
  }
  // Only this name is translated, so it must not reach the core; aspectValue sends "-1" in its
  // place.
  return QCoreApplication::translate("Adjustments", "自动").toStdString();
}

std::string subtitleDelayNotice(int tenths) {
  return filled(QCoreApplication::translate("Adjustments", "字幕延迟 %1"), signedSeconds(tenths));
}
std::string audioDelayNotice(int tenths) {
  return filled(QCoreApplication::translate("Adjustments", "音频延迟 %1"), signedSeconds(tenths));
}
std::string subtitleScaleNotice(int percent) {
  // arg() replaces "%1" and leaves the last percent sign, as no digit follows it: 120 shows as
  // "120%".
  return filled(QCoreApplication::translate("Adjustments", "字幕大小 %1%"), std::to_string(percent));
}
std::string subtitlePositionNotice(int position) {
  return filled(QCoreApplication::translate("Adjustments", "字幕位置 %1"), std::to_string(position));
}

std::string pictureNotice(PictureValue v, int value) {
  const std::string shown = signedNumber(value);
  switch (v) {
    case PictureValue::brightness:
      return filled(QCoreApplication::translate("Adjustments", "亮度 %1"), shown);
    case PictureValue::contrast:
      return filled(QCoreApplication::translate("Adjustments", "对比度 %1"), shown);
    case PictureValue::saturation:
      return filled(QCoreApplication::translate("Adjustments", "饱和度 %1"), shown);
    case PictureValue::gamma:
      break;
  }
  return filled(QCoreApplication::translate("Adjustments", "伽马 %1"), shown);
}

std::string aspectNotice(AspectChoice choice) {
  return filled(QCoreApplication::translate("Adjustments", "画面比例：%1"), aspectName(choice));
}
std::string rotationNotice(int degrees) {
  return filled(QCoreApplication::translate("Adjustments", "旋转 %1°"), std::to_string(degrees));
}
std::string deinterlaceNotice(bool on) {
  return (on ? QCoreApplication::translate("Adjustments", "去隔行：开")
             : QCoreApplication::translate("Adjustments", "去隔行：关"))
      .toStdString();
}

std::vector<std::string> overlayLines(const PictureAdjustments& picture) {
  // Indexed by PictureValue, so the names must keep the enum's order.
  static const char* const kNames[] = {"Brightness", "Contrast", "Saturation", "Gamma"};
  std::vector<std::string> lines;
  for (PictureValue v : kPictureValues)
    if (picture.value(v) != 0)
      lines.push_back(std::string(kNames[static_cast<size_t>(v)]) + ": " + signedNumber(picture.value(v)));
  // Skipping automatic also keeps aspectName's translated word out of these English lines.
  if (picture.aspect != AspectChoice::automatic)
    lines.push_back("Aspect override: " + aspectName(picture.aspect));
  if (picture.rotation != 0) lines.push_back("Rotation: " + std::to_string(picture.rotation) + "°");
  if (picture.deinterlace) lines.push_back("Deinterlace: on");
  // Empty when everything is at its default. Brightness 5 with a quarter turn gives "Brightness:
  // +5" and "Rotation: 90°".
  return lines;
}

}  // namespace app::adjust
