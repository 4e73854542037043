// SPDX-License-Identifier: GPL-3.0-or-later
// Shared GPU surfaces as the GPU texture plug-in sees them: a handle (an int64) that
// names a surface, resolved into what an OpenGL importer needs.
//
// Two kinds of surface answer to a handle:
//  - the bridge's (libcorvane.so): resolved through its query export, found in the
//    already loaded library at the moment of resolving (the host never loads the
//    bridge itself; while it is not loaded, its handles name nothing);
//  - the host's own (OwnSurface): one Vulkan image of 8-bit RGBA whose memory is
//    exported as an opaque fd, made when a request names no surface. The host never
//    draws into it: it reports no finished frame, so the engine imports it and draws
//    nothing until a producer that imported it by handle has drawn a frame.
// Own handles start at kOwnHandleBase, far above the bridge's (which count up from
// 1), and are never reused.
#pragma once

#include <cstdint>
#include <memory>

#include "vextro/texture_registrar.h"

namespace gpu_surface {

inline constexpr int64_t kOwnHandleBase = int64_t{1} << 48;
inline constexpr int32_t kMaxSide = 16384;

// Any thread. False when the handle names no live surface (0, stale, made up, or
// the bridge is not loaded). With `withFds`, info->memoryFd are new fds owned by the
// caller (close-on-exec); without, no fd is made.
bool Resolve(int64_t handle, bool withFds, vextro::GpuSurfaceInfo* info);

// A Vulkan device that can export image memory as opaque fds.
class Device;

// Creates the device on the first Vulkan device that can export RGBA images as
// opaque fds. Null when there is none (no libvulkan, no such device).
std::shared_ptr<Device> CreateDevice();

class OwnSurface {
 public:
  // A width x height surface (each 1..kMaxSide) on `device`; null on failure.
  static std::shared_ptr<OwnSurface> Create(const std::shared_ptr<Device>& device, int32_t width,
                                            int32_t height);
  ~OwnSurface();
  OwnSurface(const OwnSurface&) = delete;
  OwnSurface& operator=(const OwnSurface&) = delete;

  int64_t handle() const { return handle_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

 private:
  friend bool Resolve(int64_t, bool, vextro::GpuSurfaceInfo*);
  struct Allocation;
  OwnSurface() = default;
  bool Fill(bool withFds, vextro::GpuSurfaceInfo* info) const;

  std::shared_ptr<Device> device_;
  std::unique_ptr<Allocation> allocation_;
  int64_t handle_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace gpu_surface
