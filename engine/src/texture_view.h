// SPDX-License-Identifier: GPL-3.0-or-later
// QML item `TextureView { textureId: id }`: draws a registered texture scaled to the item.
#pragma once

#include <QQuickItem>

namespace vextro {

class TextureView : public QQuickItem {
  Q_OBJECT
  // A number in QML (ids count up from 1, far below 2^53); 0 or below shows nothing.
  Q_PROPERTY(double textureId READ textureIdNumber WRITE setTextureIdNumber NOTIFY textureIdChanged)
  // Frames drawn so far (a new frame of the texture counts once).
  Q_PROPERTY(qint64 framesShown READ framesShown NOTIFY framesShownChanged)
 public:
  explicit TextureView(QQuickItem* parent = nullptr);

  qint64 textureId() const { return textureId_; }
  void setTextureId(qint64 id);
  double textureIdNumber() const { return static_cast<double>(textureId_); }
  void setTextureIdNumber(double id) { setTextureId(id >= 1 ? static_cast<qint64>(id) : 0); }
  qint64 framesShown() const { return framesShown_; }

 signals:
  void textureIdChanged();
  void framesShownChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  void onFrameAvailable(qint64 id);

  qint64 textureId_ = 0;
  qint64 framesShown_ = 0;
  std::atomic<qint64> renderedFrames_{0};
};

}  // namespace vextro
