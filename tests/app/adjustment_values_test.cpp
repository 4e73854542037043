// SPDX-License-Identifier: GPL-3.0-or-later
// The adjustments' steps, the values libmpv is given and the notices' texts,
// also under a locale that writes a decimal comma.
#include "tracks/adjustment_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using namespace app;

// Drives the step functions from one table, since they share a signature, then checks picture
// clamping, rotation and the aspect cycle. The rows at a range's end expect the value to stay put:
// 6000 stepped up remains 6000. Rotation wraps instead, from 270 to 0, and five aspect steps from
// automatic come back to "-1".
TEST(AdjustmentValues, StepsStayWithinTheirRanges) {
  struct Case {
    int (*step)(int, int);
    int from, direction, expected;
  } cases[] = {
      {adjust::stepDelay, 0, 1, 1},
      {adjust::stepDelay, 0, -1, -1},
      {adjust::stepDelay, 6000, 1, 6000},
      {adjust::stepDelay, -6000, -1, -6000},
      {adjust::stepSubtitleScale, 100, 1, 110},
      {adjust::stepSubtitleScale, 30, -1, 30},
      {adjust::stepSubtitleScale, 300, 1, 300},
      {adjust::stepSubtitlePosition, 100, 1, 100},  // the bottom: no lower
      {adjust::stepSubtitlePosition, 100, -1, 95},
      {adjust::stepSubtitlePosition, 0, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.step(c.from, c.direction), c.expected) << c.from << " " << c.direction;
  EXPECT_EQ(adjust::clampPicture(150), 100);
  EXPECT_EQ(adjust::clampPicture(-105), -100);
  EXPECT_EQ(adjust::nextRotation(270), 0);
  AspectChoice choice = AspectChoice::automatic;
  std::string names;
  for (int i = 0; i < 5; ++i) names += adjust::aspectValue(choice = adjust::nextAspect(choice)) + " ";
  EXPECT_EQ(names, "16:9 4:3 2.35:1 1:1 -1 ");
}

// Qt's application object sets the user's locale for the whole process: no
// number written here may take its decimal comma.
TEST(AdjustmentValues, TextsAndValuesKeepADecimalPointUnderADecimalCommaLocale) {
  // Copied into a string because a later setlocale call may overwrite the storage behind the
  // returned pointer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Stops here without the locale: under a decimal point locale the checks below would prove
  // nothing.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "no de_DE.UTF-8 locale (scripts/install-deps.sh)";
  // Delays count tenths of a second, so 5 reads +0.5 s and -25 reads -2.5 s. Zero carries no sign.
  EXPECT_EQ(adjust::subtitleDelayNotice(5), "字幕延迟 +0.5 s");
  EXPECT_EQ(adjust::audioDelayNotice(-1), "音频延迟 -0.1 s");
  EXPECT_EQ(adjust::audioDelayNotice(-25), "音频延迟 -2.5 s");
  EXPECT_EQ(adjust::subtitleDelayNotice(0), "字幕延迟 0.0 s");
  EXPECT_EQ(adjust::delayValue(-12), "-1.2");
  EXPECT_EQ(adjust::scaleValue(120), "1.20");
  // Two decimals are needed: 105 percent must not be rounded to 1.1.
  EXPECT_EQ(adjust::scaleValue(105), "1.05");
  EXPECT_EQ(adjust::subtitleScaleNotice(120), "字幕大小 120%");
  EXPECT_EQ(adjust::pictureNotice(PictureValue::brightness, 50), "亮度 +50");
  EXPECT_EQ(adjust::pictureNotice(PictureValue::gamma, -5), "伽马 -5");
  EXPECT_EQ(adjust::aspectNotice(AspectChoice::cinema), "画面比例：2.35:1");

  PictureAdjustments picture;
  // Untouched adjustments give no filter at all.
  EXPECT_EQ(adjust::pictureFilter(picture), "");
  picture.value(PictureValue::brightness) = 50;
  picture.value(PictureValue::contrast) = -25;
  picture.value(PictureValue::gamma) = 100;
  picture.rotation = 270;
  // Brightness 50 becomes 0.5 and contrast -25 becomes 0.75, as its neutral value is 1. Saturation
  // was not set and stays 1, while gamma 100 becomes 8.
  EXPECT_EQ(adjust::pictureFilter(picture),
            "@picture:lavfi=[eq=brightness=0.5:contrast=0.75:saturation=1:gamma=8,transpose=cclock]");
  // With the values back to neutral the eq part disappears and only the rotation remains.
  picture.values = {};
  picture.rotation = 180;
  EXPECT_EQ(adjust::pictureFilter(picture), "@picture:lavfi=[hflip,vflip]");
  picture.aspect = AspectChoice::standard;
  picture.deinterlace = true;
  // The rotation is still 180 from the step above, so it appears here too.
  EXPECT_EQ(adjust::overlayLines(picture),
            (std::vector<std::string>{"Aspect override: 4:3", "Rotation: 180°", "Deinterlace: on"}));
  // The locale belongs to the whole process, so tests that run later would inherit it.
  std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
