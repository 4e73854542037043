// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/slider_track_shape.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

// Derives both painted parts of a slider from one track rectangle, so they share top, bottom and
// corner radius. SliderTrack hands its size and property values to the static paint, and its
// changed signal schedules the repaint.
QRectF UniformHeightSliderTrackShape::getPreferredRect(double width, double height, QPointF offset,
                                                       std::optional<double> trackHeight) {
  double t = trackHeight.value_or(kDefaultTrackHeight);
  // A 200 x 20 box at the origin with the default height gives x 10, y 9, width 180, height 2.
  return QRectF(offset.x() + kInset, offset.y() + (height - t) / 2, width - 2 * kInset, t);
}

QRectF UniformHeightSliderTrackShape::activeRect(const QRectF& track, double thumbCenterX) {
  // Written as a negation so that a NaN position also yields the empty rect.
  if (!(thumbCenterX > track.left())) return {};
  return QRectF(QPointF(track.left(), track.top()), QPointF(thumbCenterX, track.bottom()));
}

void UniformHeightSliderTrackShape::paint(QPainter& painter, double width, double height, QPointF offset,
                                          double thumbCenterX, std::optional<double> trackHeight,
                                          const QColor& active, const QColor& inactive) {
  QRectF track = getPreferredRect(width, height, offset, trackHeight);
  double radius = track.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(inactive);
  painter.drawRoundedRect(track, radius, radius);
  // Drawn second, since it covers the left of the full-length inactive line.
  QRectF on = activeRect(track, thumbCenterX);
  if (!on.isEmpty()) {
    painter.setBrush(active);
    painter.drawRoundedRect(on, radius, radius);
  }
}

SliderTrack::SliderTrack(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // Writing a MEMBER property only emits its signal; without this connection a new colour or
  // position would not repaint the item.
  connect(this, &SliderTrack::changed, this, [this] { update(); });
}

void SliderTrack::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  UniformHeightSliderTrackShape::paint(*painter, width(), height(), {}, thumbCenterX_, std::nullopt, active_,
                                       inactive_);
}

}  // namespace app
