// SPDX-License-Identifier: GPL-3.0-or-later
#include "texture_view.h"

#include <unistd.h>

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "texture_registrar_impl.h"

#ifndef GL_TEXTURE_SWIZZLE_A
#define GL_TEXTURE_SWIZZLE_A 0x8E45
#endif
#ifndef GL_UNPACK_ROW_LENGTH
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif
// GL_EXT_memory_object / GL_EXT_memory_object_fd
#ifndef GL_TEXTURE_TILING_EXT
#define GL_TEXTURE_TILING_EXT 0x9580
#endif
#ifndef GL_DEDICATED_MEMORY_OBJECT_EXT
#define GL_DEDICATED_MEMORY_OBJECT_EXT 0x9581
#endif
#ifndef GL_HANDLE_TYPE_OPAQUE_FD_EXT
#define GL_HANDLE_TYPE_OPAQUE_FD_EXT 0x9586
#endif
#ifndef GL_NUM_DEVICE_UUIDS_EXT
#define GL_NUM_DEVICE_UUIDS_EXT 0x9596
#endif
#ifndef GL_DEVICE_UUID_EXT
#define GL_DEVICE_UUID_EXT 0x9597
#endif
#ifndef GL_DRIVER_UUID_EXT
#define GL_DRIVER_UUID_EXT 0x9598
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
      order_ = PixelOrder::kRgbx;
      setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(glTexture_, window_, size, {}));
    }
    gl.glBindTexture(GL_TEXTURE_2D, glTexture_);
    if (frame.order != order_) {
      // B, G, R, X frames are uploaded as they are and read back in order.
      bool bgrx = frame.order == PixelOrder::kBgrx;
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, bgrx ? GL_BLUE : GL_RED);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, bgrx ? GL_RED : GL_BLUE);
      order_ = frame.order;
    }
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
  PixelOrder order_ = PixelOrder::kRgbx;
  uint64_t serial_ = 0;
};

// Under the software scene graph: paints the front buffer of a pixel-buffer
// texture in place with the scene graph's own painter, through a QImage that wraps
// the buffer. No texture and no copy of its own: the painter's blit into the
// window's backing store is the one copy per frame, and with the buffer in the
// painter's native order (B, G, R, X = QImage::Format_RGB32) and the target at
// the box's device-pixel size that blit neither converts nor scales. Only the
// node's rectangle is repainted when a frame arrives.
class PixelPaintNode : public QSGRenderNode {
 public:
  explicit PixelPaintNode(QQuickWindow* window) : window_(window) {}

  // True when the source has a frame newer than the one shown last.
  bool sync(std::shared_ptr<PixelBufferSource> source, const QRectF& rect) {
    bool changed = source != source_ || rect != rect_;
    source_ = std::move(source);
    rect_ = rect;
    PixelBufferSource::Frame frame;
    bool hasFrame = source_->acquire(&frame);
    if (hasFrame) source_->release();
    bool fresh = hasFrame && frame.serial != serial_;
    if (hasFrame) serial_ = frame.serial;
    changed = changed || fresh || hasFrame != hasFrame_;
    hasFrame_ = hasFrame;
    if (changed) markDirty(QSGNode::DirtyMaterial);
    return fresh;
  }

  void render(const RenderState* state) override {
    auto* painter = static_cast<QPainter*>(
        window_->rendererInterface()->getResource(window_, QSGRendererInterface::PainterResource));
    if (!painter || !source_) return;
    PixelBufferSource::Frame frame;
    if (!source_->acquire(&frame)) return;
    const QRegion* clip = state->clipRegion();
    if (clip && !clip->isEmpty()) painter->setClipRegion(*clip, Qt::ReplaceClip);  // before the transform
    painter->setOpacity(inheritedOpacity());
    const qreal dpr = window_->effectiveDevicePixelRatio();
    QImage image(frame.pixels, frame.width, frame.height, frame.stride,
                 frame.order == PixelOrder::kBgrx ? QImage::Format_RGB32 : QImage::Format_RGBX8888);
    image.setDevicePixelRatio(dpr);
    const QTransform transform = matrix()->toTransform();
    // The target is the box in device pixels, rounded: a box of fractional size
    // still gets its frame 1:1 (less than a pixel is left to what lies beneath).
    const bool targetSize = std::abs(frame.width - rect_.width() * dpr) < 1.0 &&
                            std::abs(frame.height - rect_.height() * dpr) < 1.0;
    if (transform.type() <= QTransform::TxTranslate && targetSize) {
      // 1:1 at a whole device pixel: the painter copies rows without filtering.
      const QPointF at = transform.map(rect_.topLeft()) * dpr;
      painter->setTransform(QTransform());
      painter->drawImage(QPointF(std::round(at.x()), std::round(at.y())) / dpr, image);
    } else {
      // Only until a target of the new size arrives.
      painter->setTransform(transform);
      painter->drawImage(rect_, image);
    }
    source_->release();
  }

  StateFlags changedStates() const override { return {}; }
  // Opaque once there is a frame: it always fills the rectangle, so nothing
  // beneath it needs painting.
  RenderingFlags flags() const override {
    return hasFrame_ ? RenderingFlags(BoundedRectRendering | OpaqueRendering)
                     : RenderingFlags(BoundedRectRendering);
  }
  QRectF rect() const override { return rect_; }

 private:
  QQuickWindow* window_;
  std::shared_ptr<PixelBufferSource> source_;
  QRectF rect_;
  bool hasFrame_ = false;
  uint64_t serial_ = 0;
};

bool IsSoftwareSceneGraph(QQuickWindow* window) {
  QSGRendererInterface* renderer = window ? window->rendererInterface() : nullptr;
  return renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
}

// Entry points of GL_EXT_memory_object(_fd), looked up in the current context.
struct MemoryObjectFunctions {
  void (*createMemoryObjects)(GLsizei, GLuint*) = nullptr;
  void (*deleteMemoryObjects)(GLsizei, const GLuint*) = nullptr;
  void (*memoryObjectParameteriv)(GLuint, GLenum, const GLint*) = nullptr;
  void (*importMemoryFd)(GLuint, GLuint64, GLenum, GLint) = nullptr;
  void (*texStorageMem2D)(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLuint, GLuint64) = nullptr;
  void (*getUnsignedBytev)(GLenum, GLubyte*) = nullptr;
  void (*getUnsignedBytei_v)(GLenum, GLuint, GLubyte*) = nullptr;

  // False when the context lacks the extensions or one of the entry points.
  bool load(QOpenGLContext& context) {
    if (!context.hasExtension("GL_EXT_memory_object") || !context.hasExtension("GL_EXT_memory_object_fd"))
      return false;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(context.getProcAddress(name));
      return fn != nullptr;
    };
    return get(createMemoryObjects, "glCreateMemoryObjectsEXT") &&
           get(deleteMemoryObjects, "glDeleteMemoryObjectsEXT") &&
           get(memoryObjectParameteriv, "glMemoryObjectParameterivEXT") &&
           get(importMemoryFd, "glImportMemoryFdEXT") && get(texStorageMem2D, "glTexStorageMem2DEXT") &&
           get(getUnsignedBytev, "glGetUnsignedBytevEXT") &&
           get(getUnsignedBytei_v, "glGetUnsignedBytei_vEXT");
  }

  // True when the surface was made on the device and driver this context runs on.
  bool sameDevice(QOpenGLFunctions& gl, const GpuSurfaceInfo& info) const {
    GLubyte uuid[16] = {};
    getUnsignedBytev(GL_DRIVER_UUID_EXT, uuid);
    if (std::memcmp(uuid, info.driverUuid, sizeof uuid) != 0) return false;
    GLint devices = 0;
    gl.glGetIntegerv(GL_NUM_DEVICE_UUIDS_EXT, &devices);
    for (GLint i = 0; i < devices; ++i) {
      getUnsignedBytei_v(GL_DEVICE_UUID_EXT, static_cast<GLuint>(i), uuid);
      if (std::memcmp(uuid, info.deviceUuid, sizeof uuid) == 0) return true;
    }
    return false;
  }
};

void closeFds(GpuSurfaceInfo& info) {
  for (int& fd : info.memoryFd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

// Shows a shared GPU surface: its buffers are imported once per surface into the
// scene graph's context as memory objects with textures on them, and each draw
// samples the buffer that holds the last finished frame. No pixels pass through
// client memory. The node draws nothing (has no child) while there is nothing to
// show; it keeps its imports for as long as the surface stays the same.
class GpuSurfaceNode : public QSGNode {
 public:
  explicit GpuSurfaceNode(QQuickWindow* window) : window_(window) {}
  ~GpuSurfaceNode() override { drop(); }

  // True when a new frame is shown.
  bool update(GpuSurfaceSource& source, const QRectF& rect, qreal devicePixelRatio) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return false;
    GpuSurfaceDescriptor descriptor =
        source.descriptor(qRound(rect.width() * devicePixelRatio), qRound(rect.height() * devicePixelRatio));
    GpuSurfaceInfo info;
    if (descriptor.surfaceHandle == 0 || !source.resolve(descriptor.surfaceHandle, false, &info)) {
      drop();
      return false;
    }
    QSize size(info.width, info.height);
    bool same = descriptor.surfaceHandle == handle_ && size == size_ && info.bufferCount == count_;
    if (!same) {
      drop();
      bool failedBefore = descriptor.surfaceHandle == failedHandle_ && size == failedSize_;
      if (failedBefore || !import(*context, source, descriptor.surfaceHandle)) {
        failedHandle_ = descriptor.surfaceHandle;
        failedSize_ = size;
        return false;
      }
    }
    if (info.frontIndex < 0 || info.frontIndex >= count_) {
      showNothing();
      return false;
    }
    if (!child_) {
      child_ = new QSGSimpleTextureNode;
      child_->setOwnsTexture(false);
      child_->setFiltering(QSGTexture::Linear);
      appendChildNode(child_);
    }
    if (child_->texture() != wrappers_[info.frontIndex].get())
      child_->setTexture(wrappers_[info.frontIndex].get());
    child_->setRect(rect);
    bool fresh = info.frameSerial != serial_;
    serial_ = info.frameSerial;
    return fresh;
  }

 private:
  bool import(QOpenGLContext& context, GpuSurfaceSource& source, int64_t handle) {
    if (!functionsTried_) {
      functionsTried_ = true;
      functionsLoaded_ = mem_.load(context);
    }
    if (!functionsLoaded_) return false;
    GpuSurfaceInfo info;
    if (!source.resolve(handle, true, &info)) return false;
    QOpenGLExtraFunctions& gl = *context.extraFunctions();
    bool usable = info.width >= 1 && info.height >= 1 && info.width <= 16384 && info.height <= 16384 &&
                  (info.bufferCount == 1 || info.bufferCount == 2) && info.glInternalFormat == GL_RGBA8 &&
                  mem_.sameDevice(gl, info);
    for (int i = 0; usable && i < info.bufferCount; ++i)
      usable = info.memoryFd[i] >= 0 && info.allocationSize[i] > info.memoryOffset;
    if (!usable) {
      closeFds(info);
      return false;
    }
    while (gl.glGetError() != GL_NO_ERROR) {
    }
    GLint previousTexture = 0;
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    bool ok = true;
    for (int i = 0; i < info.bufferCount; ++i) {
      mem_.createMemoryObjects(1, &memory_[i]);
      GLint dedicated = info.dedicated ? GL_TRUE : GL_FALSE;
      mem_.memoryObjectParameteriv(memory_[i], GL_DEDICATED_MEMORY_OBJECT_EXT, &dedicated);
      mem_.importMemoryFd(memory_[i], info.allocationSize[i], GL_HANDLE_TYPE_OPAQUE_FD_EXT, info.memoryFd[i]);
      if (gl.glGetError() != GL_NO_ERROR) {
        // A refused import may not have taken the fd: leaving it open costs less
        // than closing one the driver now owns.
        info.memoryFd[i] = -1;
        ok = false;
        break;
      }
      info.memoryFd[i] = -1;  // the memory object owns it now
      gl.glGenTextures(1, &textures_[i]);
      gl.glBindTexture(GL_TEXTURE_2D, textures_[i]);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_TILING_EXT, static_cast<GLint>(info.glTiling));
      mem_.texStorageMem2D(GL_TEXTURE_2D, 1, info.glInternalFormat, info.width, info.height, memory_[i],
                           info.memoryOffset);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);  // video is opaque
      if (gl.glGetError() != GL_NO_ERROR) {
        ok = false;
        break;
      }
      wrappers_[i].reset(QNativeInterface::QSGOpenGLTexture::fromNative(textures_[i], window_,
                                                                        QSize(info.width, info.height), {}));
    }
    gl.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    closeFds(info);
    count_ = info.bufferCount;
    if (!ok) {
      drop();
      return false;
    }
    handle_ = handle;
    size_ = QSize(info.width, info.height);
    serial_ = 0;
    return true;
  }

  void showNothing() {
    if (!child_) return;
    removeChildNode(child_);
    delete child_;
    child_ = nullptr;
  }

  // Forgets the surface: textures, memory objects and their wrappers go.
  void drop() {
    showNothing();
    for (auto& wrapper : wrappers_) wrapper.reset();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    for (int i = 0; i < 2; ++i) {
      if (context && textures_[i] != 0) context->functions()->glDeleteTextures(1, &textures_[i]);
      if (context && memory_[i] != 0 && mem_.deleteMemoryObjects) mem_.deleteMemoryObjects(1, &memory_[i]);
      textures_[i] = 0;
      memory_[i] = 0;
    }
    handle_ = 0;
    size_ = QSize();
    count_ = 0;
  }

  QQuickWindow* window_;
  MemoryObjectFunctions mem_;
  bool functionsTried_ = false;
  bool functionsLoaded_ = false;
  int64_t handle_ = 0;  // the imported surface
  QSize size_;
  int count_ = 0;
  GLuint memory_[2] = {0, 0};
  GLuint textures_[2] = {0, 0};
  std::unique_ptr<QSGTexture> wrappers_[2];
  QSGSimpleTextureNode* child_ = nullptr;
  uint64_t serial_ = 0;
  int64_t failedHandle_ = 0;  // not tried again while it stays the same
  QSize failedSize_;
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
  if ((!entry.pixels && !entry.surface) || width() <= 0 || height() <= 0) {
    delete old;
    return nullptr;
  }
  if (entry.surface) {
    auto* node = dynamic_cast<GpuSurfaceNode*>(old);
    if (!node) {
      delete old;
      node = new GpuSurfaceNode(window());
    }
    if (node->update(*entry.surface, boundingRect(), window()->effectiveDevicePixelRatio()))
      ++renderedFrames_;
    return node;
  }
  if (IsSoftwareSceneGraph(window())) {
    auto* paint = dynamic_cast<PixelPaintNode*>(old);
    if (!paint) {
      delete old;
      paint = new PixelPaintNode(window());
    }
    if (paint->sync(entry.pixels, boundingRect())) ++renderedFrames_;
    return paint;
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
