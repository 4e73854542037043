// Textures that the UI shows by id (QML: `TextureView { textureId: id }`).
#pragma once

#include <cstdint>
#include <memory>

namespace vextro {

// A CPU pixel buffer the engine uploads when it draws. acquire/release are called
// on the scene graph's render thread; the frame stays valid and unchanged between
// them. Pixels are RGBX (alpha ignored), rows `stride` bytes apart.
class PixelBufferSource {
 public:
  struct Frame {
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    uint64_t serial = 0;  // changes with each new frame
  };
  virtual ~PixelBufferSource() = default;
  // False when there is no frame yet.
  virtual bool acquire(Frame* frame) = 0;
  virtual void release() = 0;
};

// A GPU surface shared with the engine by descriptor (filled in with the GPU path).
class GpuSurfaceSource {
 public:
  virtual ~GpuSurfaceSource() = default;
};

class TextureRegistrar {
 public:
  virtual ~TextureRegistrar() = default;
  // Gives the new texture's id (> 0), or 0 on failure. The registrar keeps the
  // source alive until the engine no longer reads it, also after unregistering.
  virtual int64_t registerPixelBufferTexture(std::shared_ptr<PixelBufferSource> source) = 0;
  virtual int64_t registerGpuSurfaceTexture(std::shared_ptr<GpuSurfaceSource> source) = 0;
  // Any thread. Asks the views that show `id` to draw again. False for unknown ids.
  virtual bool markFrameAvailable(int64_t id) = 0;
  virtual bool unregisterTexture(int64_t id) = 0;
};

}  // namespace vextro
