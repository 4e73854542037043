// SPDX-License-Identifier: GPL-3.0-or-later
#include "gpu_shared_surface.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "corvane.h"
#include "gpu_memory/vk_export.h"

namespace gpu_surface {

namespace {

constexpr uint32_t kGlRgba8 = 0x8058;
constexpr uint32_t kGlOptimalTiling = 0x9584;  // GL_OPTIMAL_TILING_EXT

// ---- The bridge's query ------------------------------------------------------

using QueryFn = int32_t (*)(int64_t, uint32_t, corvane_shared_surface_info*);
std::atomic<QueryFn> g_bridgeQuery{nullptr};

// The query of the loaded bridge, or null while it is not loaded. The reference
// that dlopen takes is kept, so the library stays mapped once it was found.
QueryFn BridgeQuery() {
  if (QueryFn query = g_bridgeQuery.load()) return query;
  void* library = dlopen("libcorvane.so", RTLD_NOLOAD | RTLD_NOW);
  if (!library) return nullptr;
  auto query = reinterpret_cast<QueryFn>(dlsym(library, "corvane_get_shared_surface_info"));
  if (!query) {
    dlclose(library);
    return nullptr;
  }
  g_bridgeQuery.store(query);
  return query;
}

bool ResolveWithBridge(int64_t handle, bool withFds, vextro::GpuSurfaceInfo* info) {
  QueryFn query = BridgeQuery();
  if (!query) return false;
  corvane_shared_surface_info raw{};
  raw.struct_size = sizeof raw;
  if (query(handle, withFds ? CORVANE_SURFACE_QUERY_FDS : 0u, &raw) != 0) return false;
  *info = vextro::GpuSurfaceInfo{};
  info->width = raw.width;
  info->height = raw.height;
  info->glInternalFormat = raw.gl_internal_format;
  info->glTiling = raw.gl_tiling;
  info->dedicated = raw.dedicated != 0;
  info->bufferCount = raw.buffer_count;
  info->frontIndex = raw.front_index;
  info->frameSerial = raw.frame_serial;
  info->memoryOffset = raw.memory_offset;
  for (int i = 0; i < 2; ++i) {
    info->allocationSize[i] = raw.allocation_size[i];
    info->memoryFd[i] = withFds ? raw.memory_fd[i] : -1;
  }
  std::memcpy(info->deviceUuid, raw.device_uuid, sizeof info->deviceUuid);
  std::memcpy(info->driverUuid, raw.driver_uuid, sizeof info->driverUuid);
  return true;
}

// ---- The host's own surfaces, by handle ---------------------------------------

std::mutex g_ownMutex;
std::map<int64_t, OwnSurface*> g_own;  // live surfaces; guarded by g_ownMutex
int64_t g_nextOwnHandle = kOwnHandleBase;

}  // namespace

// ---- Vulkan device ----------------------------------------------------------------

class Device {
 public:
  using Image = gpu_memory::ExportedImage;

  bool Init() {
    if (!exporter_.create(nullptr, nullptr)) return false;
    std::memcpy(deviceUuid, exporter_.deviceUuid(), sizeof deviceUuid);
    std::memcpy(driverUuid, exporter_.driverUuid(), sizeof driverUuid);
    return true;
  }
  bool Allocate(int32_t width, int32_t height, Image* out) { return exporter_.allocate(width, height, out); }
  // Frees the image, its memory and the fd this side kept.
  void Release(Image* image) {
    if (image->fd >= 0) close(image->fd);
    image->fd = -1;
    exporter_.release(image);
  }

  uint8_t deviceUuid[16] = {};
  uint8_t driverUuid[16] = {};

 private:
  gpu_memory::VkExporter exporter_;
};

std::shared_ptr<Device> CreateDevice() {
  auto device = std::make_shared<Device>();
  if (!device->Init()) return nullptr;
  return device;
}

// ---- Own surfaces -----------------------------------------------------------------

struct OwnSurface::Allocation {
  Device::Image image;
};

std::shared_ptr<OwnSurface> OwnSurface::Create(const std::shared_ptr<Device>& device, int32_t width,
                                               int32_t height) {
  if (!device || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  std::shared_ptr<OwnSurface> surface(new OwnSurface);
  surface->device_ = device;
  surface->allocation_ = std::make_unique<Allocation>();
  if (!device->Allocate(width, height, &surface->allocation_->image)) {
    surface->allocation_.reset();
    return nullptr;
  }
  surface->width_ = width;
  surface->height_ = height;
  std::lock_guard lock(g_ownMutex);
  surface->handle_ = g_nextOwnHandle++;
  g_own[surface->handle_] = surface.get();
  return surface;
}

OwnSurface::~OwnSurface() {
  {
    std::lock_guard lock(g_ownMutex);
    g_own.erase(handle_);
  }
  // An importer holds its own reference to the memory: freeing ours never pulls
  // pixels from under a texture that still shows it.
  if (allocation_) device_->Release(&allocation_->image);
}

bool OwnSurface::Fill(bool withFds, vextro::GpuSurfaceInfo* info) const {
  const Device::Image& image = allocation_->image;
  *info = vextro::GpuSurfaceInfo{};
  info->width = width_;
  info->height = height_;
  info->glInternalFormat = kGlRgba8;
  info->glTiling = kGlOptimalTiling;
  info->dedicated = image.dedicated;
  info->bufferCount = 1;
  info->frontIndex = -1;  // the host draws no frame into it
  info->allocationSize[0] = image.size;
  std::memcpy(info->deviceUuid, device_->deviceUuid, sizeof info->deviceUuid);
  std::memcpy(info->driverUuid, device_->driverUuid, sizeof info->driverUuid);
  if (withFds) {
    info->memoryFd[0] = fcntl(image.fd, F_DUPFD_CLOEXEC, 0);
    if (info->memoryFd[0] < 0) return false;
  }
  return true;
}

bool Resolve(int64_t handle, bool withFds, vextro::GpuSurfaceInfo* info) {
  if (handle == 0 || !info) return false;
  {
    // Held while filling, so the surface cannot go half-way through.
    std::lock_guard lock(g_ownMutex);
    auto it = g_own.find(handle);
    if (it != g_own.end()) return it->second->Fill(withFds, info);
  }
  return ResolveWithBridge(handle, withFds, info);
}

}  // namespace gpu_surface
