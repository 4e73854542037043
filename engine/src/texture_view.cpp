#include "texture_view.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <memory>

#include "texture_registrar_impl.h"

#ifndef GL_TEXTURE_SWIZZLE_A
#define GL_TEXTURE_SWIZZLE_A 0x8E45
#endif
#ifndef GL_UNPACK_ROW_LENGTH
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif

namespace vextro {

namespace {

// A GL texture owned by the node, filled from a pixel buffer with one upload per
// new frame. Alpha is forced to one by swizzle: video frames are opaque.
class PixelTextureNode : public QSGSimpleTextureNode {
 public:
  explicit PixelTextureNode(QQuickWindow* window) : window_(window) { setOwnsTexture(true); }
  ~PixelTextureNode() override {
    if (glTexture_ != 0 && QOpenGLContext::currentContext())
      QOpenGLContext::currentContext()->functions()->glDeleteTextures(1, &glTexture_);
  }

  // True when a new frame was uploaded.
  bool update(PixelBufferSource& source) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return false;
    PixelBufferSource::Frame frame;
    if (!source.acquire(&frame)) return false;
    bool uploaded = false;
    if (frame.serial != serial_ || frame.width != size_.width() || frame.height != size_.height()) {
      upload(*context->extraFunctions(), frame);
      serial_ = frame.serial;
      uploaded = true;
    }
    source.release();
    return uploaded;
  }

 private:
  void upload(QOpenGLExtraFunctions& gl, const PixelBufferSource::Frame& frame) {
    GLint previousTexture = 0;
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    QSize size(frame.width, frame.height);
    if (size != size_ || glTexture_ == 0) {
      if (glTexture_ != 0) gl.glDeleteTextures(1, &glTexture_);
      gl.glGenTextures(1, &glTexture_);
      gl.glBindTexture(GL_TEXTURE_2D, glTexture_);
      gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      nullptr);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
      size_ = size;
      setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(glTexture_, window_, size, {}));
    }
    gl.glBindTexture(GL_TEXTURE_2D, glTexture_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.stride / 4);
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                       frame.pixels);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
  }

  QQuickWindow* window_;
  GLuint glTexture_ = 0;
  QSize size_;
  uint64_t serial_ = 0;
};

}  // namespace

TextureView::TextureView(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  if (auto* registrar = TextureRegistrarImpl::instance())
    connect(registrar, &TextureRegistrarImpl::frameAvailable, this, &TextureView::onFrameAvailable,
            Qt::QueuedConnection);
}

void TextureView::setTextureId(qint64 id) {
  if (id == textureId_) return;
  textureId_ = id;
  emit textureIdChanged();
  update();
}

void TextureView::onFrameAvailable(qint64 id) {
  if (id != textureId_) return;
  update();
  qint64 rendered = renderedFrames_.load();
  if (rendered != framesShown_) {
    framesShown_ = rendered;
    emit framesShownChanged();
  }
}

QSGNode* TextureView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* registrar = TextureRegistrarImpl::instance();
  TextureRegistrarImpl::Entry entry;
  if (registrar && textureId_ > 0) entry = registrar->lookup(textureId_);
  if (!entry.pixels || width() <= 0 || height() <= 0) {
    delete old;
    return nullptr;
  }
  auto* node = dynamic_cast<PixelTextureNode*>(old);
  if (!node) {
    delete old;
    node = new PixelTextureNode(window());
  }
  if (node->update(*entry.pixels)) ++renderedFrames_;
  if (!node->texture()) {
    delete node;
    return nullptr;
  }
  node->setRect(boundingRect());
  node->setFiltering(QSGTexture::Linear);
  return node;
}

}  // namespace vextro
