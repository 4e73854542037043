// QML item `TextureView { textureId: id }`: draws a registered texture scaled to the item.
#pragma once

#include <QQuickItem>

namespace vextro {

class TextureView : public QQuickItem {
  Q_OBJECT
  Q_PROPERTY(qint64 textureId READ textureId WRITE setTextureId NOTIFY textureIdChanged)
  // Frames drawn so far (a new frame of the texture counts once).
  Q_PROPERTY(qint64 framesShown READ framesShown NOTIFY framesShownChanged)
 public:
  explicit TextureView(QQuickItem* parent = nullptr);

  qint64 textureId() const { return textureId_; }
  void setTextureId(qint64 id);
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
