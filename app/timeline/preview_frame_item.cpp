// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/preview_frame_item.h"

#include <QPainter>

namespace app {

// Paints the preview's current picture stretched over the whole item; frameChanged only schedules
// a repaint, and paint() fetches the frame when it runs.
PreviewFrameItem::PreviewFrameItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setOpaquePainting(true);
}

void PreviewFrameItem::setPreview(SeekPreview* preview) {
  if (preview == preview_) return;
  disconnect(frameChanged_);
  preview_ = preview;
  if (preview_) frameChanged_ = connect(preview_, &SeekPreview::frameChanged, this, [this] { update(); });
  update();
  emit previewChanged();
}

void PreviewFrameItem::paint(QPainter* painter) {
  QRectF area(0, 0, width(), height());
  if (!preview_ || !preview_->hasFrame()) {
    // Opaque painting promises that every pixel is covered, so the area is filled even without a
    // frame.
    painter->fillRect(area, Qt::black);
    return;
  }
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(area, preview_->frame());
}

}  // namespace app
