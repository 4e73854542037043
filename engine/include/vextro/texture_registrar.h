// SPDX-License-Identifier: GPL-3.0-or-later
// Textures that the UI shows by id (QML: `TextureView { textureId: id }`).
#pragma once

#include <cstdint>
#include <memory>

namespace vextro {

// Byte order of a 4-byte pixel in memory (the fourth byte is ignored).
enum class PixelOrder : int32_t {
  kRgbx = 0,  // R, G, B, X: uploaded to GL as RGBA as it is
  kBgrx = 1,  // B, G, R, X: a 32-bit RGB image (0xffRRGGBB words) a CPU painter draws as it is
};

// A CPU pixel buffer the engine shows when it draws: uploaded into a texture with
// the GL scene graph, painted in place with the software one. acquire/release are
// called on the scene graph's render thread; the frame stays valid and unchanged
// between them. Rows are `stride` bytes apart, pixels in `order`.
class PixelBufferSource {
 public:
  struct Frame {
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    uint64_t serial = 0;  // changes with each new frame
    PixelOrder order = PixelOrder::kRgbx;
  };
  virtual ~PixelBufferSource() = default;
  // False when there is no frame yet.
  virtual bool acquire(Frame* frame) = 0;
  virtual void release() = 0;
};

// What an importer needs to read a shared GPU surface: `bufferCount` equal buffers
// of pixels, each in its own allocation that can be imported into OpenGL as an
// opaque POSIX fd (GL_EXT_memory_object_fd). The first row in memory is the top
// row of the picture.
struct GpuSurfaceInfo {
  int32_t width = 0;  // pixels, of the surface itself
  int32_t height = 0;
  uint32_t glInternalFormat = 0;  // e.g. GL_RGBA8
  uint32_t glTiling = 0;          // GL_TEXTURE_TILING_EXT value
  bool dedicated = false;         // import as a dedicated memory object
  int32_t bufferCount = 0;        // 1 or 2
  int32_t frontIndex = -1;        // buffer with the last finished frame; -1: none yet
  uint64_t frameSerial = 0;       // changes with each finished frame
  uint64_t allocationSize[2] = {0, 0};
  uint64_t memoryOffset = 0;
  int memoryFd[2] = {-1, -1};  // only when asked for: new fds owned by the caller
  uint8_t deviceUuid[16] = {};
  uint8_t driverUuid[16] = {};
};

enum class GpuSurfacePixelFormat : int32_t { kRgba8 = 0 };

// Names the surface a GPU-surface texture shows, as the texture's owner sees it now.
struct GpuSurfaceDescriptor {
  uint32_t structSize = sizeof(GpuSurfaceDescriptor);
  int64_t surfaceHandle = 0;  // 0: no surface, nothing is drawn
  int32_t width = 0;          // the owner's idea of the size; the engine draws
  int32_t height = 0;         // what the resolved surface says
  int32_t visibleWidth = 0;
  int32_t visibleHeight = 0;
  GpuSurfacePixelFormat format = GpuSurfacePixelFormat::kRgba8;
};

// A texture whose pixels live in a shared GPU surface that the engine imports into
// its own GL context (no pixel copies through client memory). Both calls come from
// the scene graph's render thread while it draws, concurrently with the owner's
// other threads: implementations must give whole snapshots, never a descriptor
// that is half-changed.
class GpuSurfaceSource {
 public:
  virtual ~GpuSurfaceSource() = default;
  // The current descriptor. The requested size is the size the engine draws at,
  // in device pixels; an owner may ignore it.
  virtual GpuSurfaceDescriptor descriptor(int32_t requestedWidth, int32_t requestedHeight) = 0;
  // Resolves a descriptor's handle. False when it names nothing (now): the engine
  // then draws nothing and drops its imports. With `withFds` the info carries new
  // fds that the caller owns; without, it is a cheap per-frame query.
  virtual bool resolve(int64_t handle, bool withFds, GpuSurfaceInfo* info) = 0;
};

class TextureRegistrar {
 public:
  virtual ~TextureRegistrar() = default;
  // The order in which this engine draws pixel buffers without converting them:
  // kBgrx under Qt Quick's software adaptation, kRgbx with the GL scene graph.
  virtual PixelOrder pixelBufferOrder() const { return PixelOrder::kRgbx; }
  // Gives the new texture's id (> 0), or 0 on failure. The registrar keeps the
  // source alive until the engine no longer reads it, also after unregistering.
  virtual int64_t registerPixelBufferTexture(std::shared_ptr<PixelBufferSource> source) = 0;
  virtual int64_t registerGpuSurfaceTexture(std::shared_ptr<GpuSurfaceSource> source) = 0;
  // Any thread. Asks the views that show `id` to draw again. False for unknown ids.
  virtual bool markFrameAvailable(int64_t id) = 0;
  virtual bool unregisterTexture(int64_t id) = 0;
};

}  // namespace vextro
