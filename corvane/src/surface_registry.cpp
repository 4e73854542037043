// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface_registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <unordered_map>

namespace corvane {
namespace {

// Maps handles to surface records that the table owns. The render thread registers a surface,
// publishes its finished frames and unregisters it; querySurface() copies a record's data out for
// an importer. Lookups hold g_mu, so a record cannot be freed while it is being read.
std::mutex g_mu;
std::unordered_map<int64_t, std::unique_ptr<SurfaceRecord>> g_surfaces;
int64_t g_next_handle = 1;

}  // namespace

// A record given up half-filled has -1 in its unused slots, for example {7, -1} when the second
// allocation failed.
SurfaceRecord::~SurfaceRecord() {
  for (int fd : fds) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

int64_t registerSurface(std::unique_ptr<SurfaceRecord> record) {
  std::lock_guard<std::mutex> lk(g_mu);
  int64_t handle = g_next_handle++;
  g_surfaces.emplace(handle, std::move(record));
  return handle;
}

void unregisterSurface(int64_t handle) {
  // Declared before the lock, so it is destroyed after the lock is released and the descriptors
  // are closed outside it.
  std::unique_ptr<SurfaceRecord> dead;
  std::lock_guard<std::mutex> lk(g_mu);
  auto it = g_surfaces.find(handle);
  if (it != g_surfaces.end()) {
    dead = std::move(it->second);
    g_surfaces.erase(it);
  }
}

void publishFrame(int64_t handle, int32_t index) {
  std::lock_guard<std::mutex> lk(g_mu);
  auto it = g_surfaces.find(handle);
  if (it != g_surfaces.end()) {
    it->second->front_index = index;
    it->second->frame_serial++;
  }
}

int32_t frontIndex(int64_t handle) {
  std::lock_guard<std::mutex> lk(g_mu);
  auto it = g_surfaces.find(handle);
  return it == g_surfaces.end() ? -1 : it->second->front_index;
}

int32_t querySurface(int64_t handle, uint32_t flags, corvane_shared_surface_info* info) {
  if (!info || info->struct_size < sizeof(corvane_shared_surface_info)) {
    return CORVANE_EINVAL;
  }
  std::lock_guard<std::mutex> lk(g_mu);
  auto it = g_surfaces.find(handle);
  if (it == g_surfaces.end()) {
    return CORVANE_ENOSURFACE;
  }
  const SurfaceRecord& r = *it->second;
  int fds[2] = {-1, -1};
  if (flags & CORVANE_SURFACE_QUERY_FDS) {
    for (int i = 0; i < 2; ++i) {
      // The caller owns the duplicates and must close them; they stay open after the surface is
      // unregistered. If the second fails, the first is closed and info is still untouched.
      fds[i] = fcntl(r.fds[i], F_DUPFD_CLOEXEC, 0);
      if (fds[i] < 0) {
        if (i == 1) {
          close(fds[0]);
        }
        return CORVANE_ESYS;
      }
    }
  }
  // A caller with a larger struct passes the check above; its size is kept and only the part known
  // here is written.
  uint32_t size = info->struct_size;
  std::memset(info, 0, sizeof(*info));
  info->struct_size = size;
  info->width = r.width;
  info->height = r.height;
  info->gl_internal_format = r.gl_internal_format;
  info->gl_tiling = r.gl_tiling;
  info->dedicated = r.dedicated ? 1 : 0;
  info->buffer_count = 2;
  info->front_index = r.front_index;
  info->frame_serial = r.frame_serial;
  info->allocation_size[0] = r.allocation_size[0];
  info->allocation_size[1] = r.allocation_size[1];
  info->memory_offset = 0;
  info->memory_fd[0] = fds[0];
  info->memory_fd[1] = fds[1];
  std::memcpy(info->device_uuid, r.device_uuid, 16);
  std::memcpy(info->driver_uuid, r.driver_uuid, 16);
  return 0;
}

}  // namespace corvane
