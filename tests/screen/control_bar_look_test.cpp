// SPDX-License-Identifier: GPL-3.0-or-later
// What the control bar and panel draw: the uniform-height slider track, and the
// Chinese labels of the QML having their glyphs in the screen's font.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "playback/slider_track_shape.h"

namespace {

using app::UniformHeightSliderTrackShape;

TEST(SliderTrack, TrackIsInsetTenPixelsAndTwoHigh) {
  QRectF track = UniformHeightSliderTrackShape::getPreferredRect(200, 16, QPointF(5, 3));
  EXPECT_EQ(track, QRectF(15, 10, 180, 2));
  EXPECT_EQ(UniformHeightSliderTrackShape::getPreferredRect(200, 16, {}, 4.0), QRectF(10, 6, 180, 4));
}

TEST(SliderTrack, ActivePartHasTheSameHeightAndGrowsFromTheLeft) {
  QRectF track = UniformHeightSliderTrackShape::getPreferredRect(200, 16);
  QRectF active = UniformHeightSliderTrackShape::activeRect(track, 60);
  EXPECT_EQ(active, QRectF(10, 7, 50, 2));
  EXPECT_TRUE(
      UniformHeightSliderTrackShape::activeRect(track, 10).isEmpty());  // not strictly right of the edge
  EXPECT_TRUE(UniformHeightSliderTrackShape::activeRect(track, 3).isEmpty());

  // Painted: the active and inactive parts cover exactly the same rows.
  QImage image(200, 16, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  UniformHeightSliderTrackShape::paint(painter, 200, 16, {}, 100, std::nullopt, Qt::yellow, Qt::gray);
  painter.end();
  auto rowsWith = [&](int x, QRgb colour) {
    std::vector<int> rows;
    for (int y = 0; y < 16; ++y)
      if (image.pixel(x, y) == colour) rows.push_back(y);
    return rows;
  };
  std::vector<int> activeRows = rowsWith(50, QColor(Qt::yellow).rgb());
  std::vector<int> inactiveRows = rowsWith(150, QColor(Qt::gray).rgb());
  EXPECT_FALSE(activeRows.empty());
  EXPECT_EQ(activeRows, inactiveRows);
}

// The string literals of a QML file, with their escapes resolved.
std::vector<QString> StringLiterals(const QString& source) {
  std::vector<QString> literals;
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source[i];
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      i = source.indexOf('\n', i);
      if (i < 0) break;
      continue;
    }
    if (c != '"') continue;
    QString literal;
    for (++i; i < source.size() && source[i] != '"'; ++i) {
      if (source[i] == '\\' && i + 1 < source.size()) {
        ++i;
        literal += source[i] == 'n' ? QChar('\n') : source[i];
      } else {
        literal += source[i];
      }
    }
    literals.push_back(literal);
  }
  return literals;
}

// Every label the screen shows in Chinese, read from the QML the UI loads.
std::vector<QString> ChineseLabels() {
  std::vector<QString> labels;
  QDirIterator files(QStringLiteral(MORVELO_ASSETS_DIR), {QStringLiteral("*.qml")}, QDir::Files);
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    for (const QString& literal : StringLiterals(QString::fromUtf8(file.readAll())))
      for (QChar c : literal)
        if (c.unicode() >= 0x2E80) {
          labels.push_back(literal);
          break;
        }
  }
  return labels;
}

TEST(Labels, EveryChineseLabelHasItsGlyphsInTheScreenFont) {
  QFont font("Noto Sans CJK SC");
  QFontInfo info(font);
  EXPECT_TRUE(info.family().contains("Noto Sans CJK")) << info.family().toStdString();
  QFontMetrics metrics(font);
  const std::vector<QString> labels = ChineseLabels();
  // The reading found the screen's labels (one from each QML file that has some).
  for (const char* known :
       {"默认专辑", "设置", "播放网络视频", "输入视频 URL\n支持 http/https/rtsp/rtmp/m3u8 等"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), QString::fromUtf8(known)), labels.end()) << known;
  for (const QString& label : labels) {
    for (char32_t c : label.toUcs4()) {
      if (QChar::isSpace(c)) continue;
      EXPECT_TRUE(metrics.inFontUcs4(c))
          << label.toStdString() << " U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
