// SPDX-License-Identifier: GPL-3.0-or-later
// GPU render path: libmpv's OpenGL renderer draws in the bridge's headless
// context into a private framebuffer; each finished frame is blitted into the
// back buffer of a double-buffered shared surface (Vulkan-exported memory
// imported into GL), finished with glFinish, made the front buffer, and
// announced to the host through gpu_texture_mark_frame_available.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "egl_headless.h"
#include "gpu_memory/vk_export.h"
#include "renderer.h"

namespace corvane {

using gpu_memory::ExportedImage;
using gpu_memory::VkExporter;

class GpuRenderer final : public Renderer {
 public:
  GpuRenderer(mpv_handle* mpv, const std::atomic<int64_t>* texture_id, int32_t width, int32_t height);
  ~GpuRenderer() override;

  // The handle of the current surface (valid after a successful start()).
  int64_t surfaceHandle() const { return handle_; }
  // Replaces the surface by one of the new size; gives the new handle, 0 on
  // failure (the old surface is kept then).
  int64_t replaceSurface(int32_t width, int32_t height);

 protected:
  bool setup() override;
  void renderFrame() override;
  void teardown() override;

 private:
  struct Surface {
    int64_t handle = 0;
    int32_t width = 0;
    int32_t height = 0;
    ExportedImage images[2];
    GLuint memory[2] = {0, 0};
    GLuint shared_tex[2] = {0, 0};
    GLuint shared_fbo[2] = {0, 0};
    GLuint private_tex = 0;
    GLuint private_fbo = 0;
  };

  bool makeSurface(int32_t width, int32_t height, Surface* s);
  void freeSurface(Surface* s);

  const std::atomic<int64_t>* texture_id_;
  int32_t width_;
  int32_t height_;
  int64_t handle_ = 0;  // written on the render thread, read after start/replace returned
  EglHeadless egl_;
  VkExporter vk_;
  uint8_t device_uuid_[16] = {};
  uint8_t driver_uuid_[16] = {};
  Surface surface_;  // render thread only
  void (*mark_frame_available_)(int64_t) = nullptr;
};

}  // namespace corvane
