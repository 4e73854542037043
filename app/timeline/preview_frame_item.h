// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the seek preview's latest picture, scaled to the item.
#pragma once

#include <QPointer>
#include <QQuickPaintedItem>

#include "timeline/seek_preview.h"

namespace app {

class PreviewFrameItem : public QQuickPaintedItem {
  Q_OBJECT
  Q_PROPERTY(app::SeekPreview* preview READ preview WRITE setPreview NOTIFY previewChanged)

 public:
  explicit PreviewFrameItem(QQuickItem* parent = nullptr);

  SeekPreview* preview() const { return preview_; }
  void setPreview(SeekPreview* preview);
  void paint(QPainter* painter) override;

 signals:
  void previewChanged();

 private:
  QPointer<SeekPreview> preview_;
  QMetaObject::Connection frameChanged_;
};

}  // namespace app
