// What the control bar and panel draw: the uniform-height slider track, and the
// Chinese labels having their glyphs in the screen's font.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "screen/slider_track_shape.h"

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

TEST(Labels, EveryChineseLabelHasItsGlyphsInTheScreenFont) {
  QFont font("Noto Sans CJK SC");
  QFontInfo info(font);
  EXPECT_TRUE(info.family().contains("Noto Sans CJK")) << info.family().toStdString();
  QFontMetrics metrics(font);
  const char* labels[] = {
      "默认专辑",
      "此电脑",
      "暂无播放列表",
      "文件浏览",
      "主目录",
      "视频",
      "下载",
      "桌面",
      "此文件夹中没有视频",
      "设置",
      "渲染后端",
      "SW RGBA（当前）",
      "GPU 外部纹理（最终方案）",
      "Native GPU（wid 嵌入，推荐）",
      "Route C：mpv vo=gpu-next → HWND(wid)（真·GPU，非 Vextro Texture）",
      "说明：Route A / Route B 维持现状；新增 Route C（wid 嵌入）用于真·GPU 输出，不经过 Vextro Texture。",
      "关闭",
      "播放网络视频",
      "输入视频 URL",
      "支持 http/https/rtsp/rtmp/m3u8 等",
      "提示：粘贴链接后点击\"播放\"即可开始",
      "取消",
      "播放"};
  for (const char* label : labels) {
    for (char32_t c : QString::fromUtf8(label).toUcs4()) {
      if (c == ' ') continue;
      EXPECT_TRUE(metrics.inFontUcs4(c)) << label << " U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
