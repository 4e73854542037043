// SPDX-License-Identifier: GPL-3.0-or-later
// Vulkan allocations of RGBA images whose memory is exported as opaque POSIX
// fds (VK_KHR_external_memory_fd), on the physical device whose UUIDs match the
// OpenGL context that will import them (or the first device that can export).
// libvulkan is opened at run time. Shared by the bridge and the host.
#pragma once

#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

#include <cstdint>

namespace gpu_memory {

struct ExportedImage {
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  uint64_t size = 0;
  bool dedicated = false;
  int fd = -1;  // owned by the holder
};

class VkExporter {
 public:
  VkExporter() = default;
  ~VkExporter() { destroy(); }
  VkExporter(const VkExporter&) = delete;
  VkExporter& operator=(const VkExporter&) = delete;

  // False without a Vulkan device matching both UUIDs or without the
  // extensions or format support that exporting needs. With null UUIDs the
  // first device that can export such images is taken.
  bool create(const uint8_t* device_uuid, const uint8_t* driver_uuid);
  // The UUIDs of the device in use (after a successful create).
  const uint8_t* deviceUuid() const { return deviceUuid_; }
  const uint8_t* driverUuid() const { return driverUuid_; }
  void destroy();

  // An R8G8B8A8 image with optimal tiling, bound to exported memory.
  bool allocate(int32_t width, int32_t height, ExportedImage* out);
  // Frees the image and the memory; does not close out->fd.
  void release(ExportedImage* img);

 private:
  void* lib_ = nullptr;
  VkInstance instance_ = VK_NULL_HANDLE;
  VkPhysicalDevice physical_ = VK_NULL_HANDLE;
  VkDevice device_ = VK_NULL_HANDLE;
  VkPhysicalDeviceMemoryProperties memProps_{};
  uint8_t deviceUuid_[VK_UUID_SIZE] = {};
  uint8_t driverUuid_[VK_UUID_SIZE] = {};

  PFN_vkDestroyInstance DestroyInstance = nullptr;
  PFN_vkDestroyDevice DestroyDevice = nullptr;
  PFN_vkCreateImage CreateImage = nullptr;
  PFN_vkDestroyImage DestroyImage = nullptr;
  PFN_vkGetImageMemoryRequirements2 GetImageMemoryRequirements2 = nullptr;
  PFN_vkAllocateMemory AllocateMemory = nullptr;
  PFN_vkFreeMemory FreeMemory = nullptr;
  PFN_vkBindImageMemory BindImageMemory = nullptr;
  PFN_vkGetMemoryFdKHR GetMemoryFdKHR = nullptr;
};

}  // namespace gpu_memory
