// SPDX-License-Identifier: GPL-3.0-or-later
// The sliders' track: a 2 px line inset 10 px at both ends whose active part
// (left of the thumb) has exactly the height of the inactive part.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <optional>

namespace app {

class UniformHeightSliderTrackShape {
 public:
  static constexpr double kInset = 10;
  static constexpr double kDefaultTrackHeight = 2;

  // The track inside a slider box of `width` x `height` at `offset`.
  static QRectF getPreferredRect(double width, double height, QPointF offset = {},
                                 std::optional<double> trackHeight = std::nullopt);
  // The active part up to the thumb centre, or an empty rect when the thumb is
  // not right of the track's left edge.
  static QRectF activeRect(const QRectF& track, double thumbCenterX);
  static void paint(QPainter& painter, double width, double height, QPointF offset, double thumbCenterX,
                    std::optional<double> trackHeight, const QColor& active, const QColor& inactive);
};

// QML item that paints the track shape.
class SliderTrack : public QQuickPaintedItem {
  Q_OBJECT
  Q_PROPERTY(double thumbCenterX MEMBER thumbCenterX_ NOTIFY changed)
  Q_PROPERTY(QColor activeColor MEMBER active_ NOTIFY changed)
  Q_PROPERTY(QColor inactiveColor MEMBER inactive_ NOTIFY changed)
 public:
  explicit SliderTrack(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
 signals:
  void changed();

 private:
  double thumbCenterX_ = 0;
  QColor active_{0xff, 0xd4, 0x00};
  QColor inactive_{0x55, 0x55, 0x55};
};

}  // namespace app
