// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide table of the shared surfaces the GPU path keeps, by handle.
// The query export reads it from any thread; the render thread publishes
// finished frames into it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "corvane.h"

namespace corvane {

// What an importer needs about one surface. The fds belong to the record and
// are closed when it dies; queries hand out duplicates.
struct SurfaceRecord {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t gl_internal_format = 0;
  uint32_t gl_tiling = 0;
  bool dedicated = false;
  uint64_t allocation_size[2] = {0, 0};
  int fds[2] = {-1, -1};
  uint8_t device_uuid[16] = {};
  uint8_t driver_uuid[16] = {};
  // Guarded by the registry's lock.
  int32_t front_index = -1;
  uint64_t frame_serial = 0;

  ~SurfaceRecord();
};

// Gives the new, never reused, non-zero handle.
int64_t registerSurface(std::unique_ptr<SurfaceRecord> record);
// The handle names nothing afterwards; the record (and its fds) is freed.
void unregisterSurface(int64_t handle);
// Makes `index` the front buffer of a live surface and counts the frame.
void publishFrame(int64_t handle, int32_t index);
// The buffer that holds the last finished frame, -1 when none (or no surface).
int32_t frontIndex(int64_t handle);
int32_t querySurface(int64_t handle, uint32_t flags, corvane_shared_surface_info* info);

}  // namespace corvane
