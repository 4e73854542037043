// SPDX-License-Identifier: GPL-3.0-or-later
#include "gpu_renderer.h"

#include <dlfcn.h>
#include <mpv/render_gl.h>
#include <unistd.h>

#include <cstring>

#include "surface_registry.h"

namespace corvane {

// Draws video with OpenGL on the render thread into memory that Vulkan allocates and exports.
// setup() builds from the bottom up: GL context, Vulkan on the device GL reports, surface, libmpv
// render context. surface_ is used and swapped only on the render thread, so replaceSurface()
// posts its work there. Readers find finished frames in the surface registry, under the surface's
// handle.
GpuRenderer::GpuRenderer(mpv_handle* mpv, const std::atomic<int64_t>* texture_id, int32_t width,
                         int32_t height)
    : Renderer(mpv), texture_id_(texture_id), width_(width), height_(height) {}

// Has to stop the thread here: teardown() is virtual and uses egl_, vk_ and surface_, which are
// gone by the time the base destructor runs.
GpuRenderer::~GpuRenderer() { stop(); }

// Returns at the first failure without cleaning up, because start() then runs teardown() on
// whatever was made.
bool GpuRenderer::setup() {
  if (!egl_.create()) {
    return false;
  }
  const GlFunctions& gl = egl_.gl();
  gl.GetUnsignedBytei_vEXT(GL_DEVICE_UUID_EXT, 0, device_uuid_);
  gl.GetUnsignedBytei_vEXT(GL_DRIVER_UUID_EXT, 0, driver_uuid_);
  if (!vk_.create(device_uuid_, driver_uuid_)) {
    return false;
  }
  if (!makeSurface(width_, height_, &surface_)) {
    return false;
  }
  handle_ = surface_.handle;
  // On Mesa's CPU rasteriser libmpv draws in one pass (bilinear scaling, libmpv's
  // default up to 0.36, no dithering): every pass is CPU work there, and newer
  // llvmpipe (Mesa 25) misrenders the multi-pass renderer (black or wrong colours).
  if (egl_.isSoftwareRasteriser()) mpv_set_property_string(mpv_, "gpu-dumb-mode", "yes");

  mpv_opengl_init_params glInit{&EglHeadless::mpvGetProcAddress, &egl_};
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_create(&ctx_, mpv_, params) < 0) {
    ctx_ = nullptr;
    return false;
  }
  mark_frame_available_ =
      reinterpret_cast<void (*)(int64_t)>(dlsym(RTLD_DEFAULT, "gpu_texture_mark_frame_available"));
  return true;
}

bool GpuRenderer::makeSurface(int32_t width, int32_t height, Surface* s) {
  const GlFunctions& gl = egl_.gl();
  *s = Surface{};
  s->width = width;
  s->height = height;
  auto record = std::make_unique<SurfaceRecord>();
  record->width = width;
  record->height = height;
  record->gl_internal_format = GL_RGBA8;
  record->gl_tiling = GL_OPTIMAL_TILING_EXT;
  std::memcpy(record->device_uuid, device_uuid_, 16);
  std::memcpy(record->driver_uuid, driver_uuid_, 16);
  bool ok = true;
  for (int i = 0; i < 2 && ok; ++i) {
    ExportedImage& img = s->images[i];
    if (!vk_.allocate(width, height, &img)) {
      ok = false;
      break;
    }
    record->allocation_size[i] = img.size;
    record->dedicated = img.dedicated;
    record->fds[i] = img.fd;
    img.fd = -1;  // the record owns it now
    // Importing hands the descriptor over to GL, so GL gets a duplicate and the record keeps its
    // own for later queries.
    int importFd = dup(record->fds[i]);
    if (importFd < 0) {
      ok = false;
      break;
    }
    gl.CreateMemoryObjectsEXT(1, &s->memory[i]);
    GLint dedicated = img.dedicated ? GL_TRUE : GL_FALSE;
    // Must match how Vulkan allocated the memory and be set before the import, which fixes the
    // object's parameters.
    gl.MemoryObjectParameterivEXT(s->memory[i], GL_DEDICATED_MEMORY_OBJECT_EXT, &dedicated);
    gl.ImportMemoryFdEXT(s->memory[i], img.size, GL_HANDLE_TYPE_OPAQUE_FD_EXT, importFd);  // takes the fd
    gl.GenTextures(1, &s->shared_tex[i]);
    gl.BindTexture(GL_TEXTURE_2D, s->shared_tex[i]);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_TILING_EXT, GL_OPTIMAL_TILING_EXT);
    gl.TexStorageMem2DEXT(GL_TEXTURE_2D, 1, GL_RGBA8, width, height, s->memory[i], 0);
    gl.GenFramebuffers(1, &s->shared_fbo[i]);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s->shared_fbo[i]);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->shared_tex[i], 0);
    ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (ok) {
    gl.GenTextures(1, &s->private_tex);
    gl.BindTexture(GL_TEXTURE_2D, s->private_tex);
    gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    gl.GenFramebuffers(1, &s->private_fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s->private_fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->private_tex, 0);
    ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // The import and storage calls return nothing; their failures show in the GL error flag, read
  // once here for both buffers and the private texture.
  ok = ok && gl.GetError() == GL_NO_ERROR;
  if (!ok) {
    freeSurface(s);  // the record's destructor closes its fds
    return false;
  }
  s->handle = registerSurface(std::move(record));
  return true;
}

// Also takes a partly built surface: GL ignores the zero names of objects not yet created, and
// handle is 0 until registration. The GL objects go before the Vulkan images whose memory they
// import.
void GpuRenderer::freeSurface(Surface* s) {
  if (s->handle) {
    unregisterSurface(s->handle);  // the handle names nothing from here on
  }
  const GlFunctions& gl = egl_.gl();
  if (gl.DeleteFramebuffers) {
    gl.DeleteFramebuffers(2, s->shared_fbo);
    gl.DeleteFramebuffers(1, &s->private_fbo);
    gl.DeleteTextures(2, s->shared_tex);
    gl.DeleteTextures(1, &s->private_tex);
    gl.DeleteMemoryObjectsEXT(2, s->memory);
  }
  for (ExportedImage& img : s->images) {
    vk_.release(&img);
    if (img.fd >= 0) {
      close(img.fd);
    }
  }
  *s = Surface{};
}

void GpuRenderer::renderFrame() {
  if (!surface_.handle) {
    return;
  }
  const GlFunctions& gl = egl_.gl();
  mpv_opengl_fbo fbo{static_cast<int>(surface_.private_fbo), surface_.width, surface_.height, GL_RGBA8};
  int flip = 0;  // first row in memory = top of the picture
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_FLIP_Y, &flip},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_render(ctx_, params) < 0) {
    return;
  }
  // Draw into the buffer readers are not told about; it becomes the front one
  // only once finished.
  int32_t front = frontIndex(surface_.handle);
  // With no frame yet front is -1, which gives 0; after that the buffers alternate: front 0 gives
  // 1, front 1 gives 0.
  int32_t back = front == 0 ? 1 : 0;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, surface_.private_fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, surface_.shared_fbo[back]);
  gl.BlitFramebuffer(0, 0, surface_.width, surface_.height, 0, 0, surface_.width, surface_.height,
                     GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.Finish();  // no GL semaphores on every driver: the frame is complete after this
  // Published before the host is told, so a query made in answer to the call finds the new front
  // index.
  publishFrame(surface_.handle, back);
  int64_t id = texture_id_->load();
  if (mark_frame_available_ && id != 0) {
    mark_frame_available_(id);
  }
}

// Makes the new surface before freeing the old one, so both exist for a moment and a failure
// leaves the old one in use. The lambda can capture locals by reference because
// runOnRenderThread() waits for it.
int64_t GpuRenderer::replaceSurface(int32_t width, int32_t height) {
  int64_t result = 0;
  bool ran = runOnRenderThread([&] {
    Surface fresh;
    if (!makeSurface(width, height, &fresh)) {
      return;
    }
    freeSurface(&surface_);
    surface_ = fresh;
    handle_ = fresh.handle;
    result = fresh.handle;
  });
  // The new surface holds no picture yet; without this it would stay empty until the next video
  // frame, for example while paused.
  if (ran && result != 0) {
    requestRedraw();
  }
  return ran ? result : 0;
}

// The GL context goes last, as freeSurface() needs it to delete its objects.
void GpuRenderer::teardown() {
  freeSurface(&surface_);
  vk_.destroy();
  egl_.destroy();
}

}  // namespace corvane
