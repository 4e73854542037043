#include "gpu_shared_surface.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

#include "corvane.h"

namespace gpu_surface {

namespace {

constexpr uint32_t kGlRgba8 = 0x8058;
constexpr uint32_t kGlOptimalTiling = 0x9584;  // GL_OPTIMAL_TILING_EXT
constexpr VkFormat kFormat = VK_FORMAT_R8G8B8A8_UNORM;
constexpr VkImageUsageFlags kUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                                     VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
constexpr VkExternalMemoryHandleTypeFlagBits kHandleType = VK_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD_BIT;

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
  ~Device() {
    if (device_ != VK_NULL_HANDLE && DestroyDevice) DestroyDevice(device_, nullptr);
    if (instance_ != VK_NULL_HANDLE && DestroyInstance) DestroyInstance(instance_, nullptr);
    // libvulkan stays loaded: drivers may keep threads and exit handlers.
  }

  bool Init() {
    void* library = dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    auto getInstanceProc =
        reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(library, "vkGetInstanceProcAddr"));
    if (!getInstanceProc) return false;
    auto createInstance =
        reinterpret_cast<PFN_vkCreateInstance>(getInstanceProc(nullptr, "vkCreateInstance"));
    if (!createInstance) return false;
    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "tavix_player";
    app.apiVersion = VK_API_VERSION_1_1;
    VkInstanceCreateInfo instanceInfo{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    instanceInfo.pApplicationInfo = &app;
    if (createInstance(&instanceInfo, nullptr, &instance_) != VK_SUCCESS) {
      instance_ = VK_NULL_HANDLE;
      return false;
    }
#define HOST_VK_IPROC(name) reinterpret_cast<PFN_##name>(getInstanceProc(instance_, #name))
    DestroyInstance = HOST_VK_IPROC(vkDestroyInstance);
    auto enumerateDevices = HOST_VK_IPROC(vkEnumeratePhysicalDevices);
    auto getProperties2 = HOST_VK_IPROC(vkGetPhysicalDeviceProperties2);
    auto getMemoryProperties = HOST_VK_IPROC(vkGetPhysicalDeviceMemoryProperties);
    auto enumerateExtensions = HOST_VK_IPROC(vkEnumerateDeviceExtensionProperties);
    auto getFormatProperties2 = HOST_VK_IPROC(vkGetPhysicalDeviceImageFormatProperties2);
    auto createDevice = HOST_VK_IPROC(vkCreateDevice);
    auto getDeviceProc = HOST_VK_IPROC(vkGetDeviceProcAddr);
#undef HOST_VK_IPROC
    if (!DestroyInstance || !enumerateDevices || !getProperties2 || !getMemoryProperties ||
        !enumerateExtensions || !getFormatProperties2 || !createDevice || !getDeviceProc)
      return false;

    uint32_t count = 0;
    enumerateDevices(instance_, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    if (count == 0 || enumerateDevices(instance_, &count, devices.data()) < 0) return false;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    for (VkPhysicalDevice candidate : devices) {
      uint32_t extensionCount = 0;
      enumerateExtensions(candidate, nullptr, &extensionCount, nullptr);
      std::vector<VkExtensionProperties> extensions(extensionCount);
      enumerateExtensions(candidate, nullptr, &extensionCount, extensions.data());
      bool hasFd = false;
      for (const auto& e : extensions)
        hasFd = hasFd || std::strcmp(e.extensionName, VK_KHR_EXTERNAL_MEMORY_FD_EXTENSION_NAME) == 0;
      if (!hasFd) continue;
      VkPhysicalDeviceExternalImageFormatInfo externalInfo{
          VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_EXTERNAL_IMAGE_FORMAT_INFO};
      externalInfo.handleType = kHandleType;
      VkPhysicalDeviceImageFormatInfo2 formatInfo{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_IMAGE_FORMAT_INFO_2};
      formatInfo.pNext = &externalInfo;
      formatInfo.format = kFormat;
      formatInfo.type = VK_IMAGE_TYPE_2D;
      formatInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
      formatInfo.usage = kUsage;
      VkExternalImageFormatProperties externalProperties{VK_STRUCTURE_TYPE_EXTERNAL_IMAGE_FORMAT_PROPERTIES};
      VkImageFormatProperties2 formatProperties{VK_STRUCTURE_TYPE_IMAGE_FORMAT_PROPERTIES_2};
      formatProperties.pNext = &externalProperties;
      if (getFormatProperties2(candidate, &formatInfo, &formatProperties) != VK_SUCCESS ||
          !(externalProperties.externalMemoryProperties.externalMemoryFeatures &
            VK_EXTERNAL_MEMORY_FEATURE_EXPORTABLE_BIT))
        continue;
      physical = candidate;
      break;
    }
    if (physical == VK_NULL_HANDLE) return false;

    VkPhysicalDeviceIDProperties ids{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ID_PROPERTIES};
    VkPhysicalDeviceProperties2 properties{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
    properties.pNext = &ids;
    getProperties2(physical, &properties);
    std::memcpy(deviceUuid, ids.deviceUUID, sizeof deviceUuid);
    std::memcpy(driverUuid, ids.driverUUID, sizeof driverUuid);
    getMemoryProperties(physical, &memoryProperties_);

    float priority = 1.0f;
    VkDeviceQueueCreateInfo queueInfo{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    queueInfo.queueFamilyIndex = 0;
    queueInfo.queueCount = 1;
    queueInfo.pQueuePriorities = &priority;
    const char* deviceExtensions[] = {VK_KHR_EXTERNAL_MEMORY_FD_EXTENSION_NAME};
    VkDeviceCreateInfo deviceInfo{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    deviceInfo.queueCreateInfoCount = 1;
    deviceInfo.pQueueCreateInfos = &queueInfo;
    deviceInfo.enabledExtensionCount = 1;
    deviceInfo.ppEnabledExtensionNames = deviceExtensions;
    if (createDevice(physical, &deviceInfo, nullptr, &device_) != VK_SUCCESS) {
      device_ = VK_NULL_HANDLE;
      return false;
    }
#define HOST_VK_DPROC(name) name = reinterpret_cast<PFN_vk##name>(getDeviceProc(device_, "vk" #name))
    HOST_VK_DPROC(DestroyDevice);
    HOST_VK_DPROC(CreateImage);
    HOST_VK_DPROC(DestroyImage);
    HOST_VK_DPROC(GetImageMemoryRequirements2);
    HOST_VK_DPROC(AllocateMemory);
    HOST_VK_DPROC(FreeMemory);
    HOST_VK_DPROC(BindImageMemory);
    HOST_VK_DPROC(GetMemoryFdKHR);
#undef HOST_VK_DPROC
    return DestroyDevice && CreateImage && DestroyImage && GetImageMemoryRequirements2 && AllocateMemory &&
           FreeMemory && BindImageMemory && GetMemoryFdKHR;
  }

  struct Image {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    uint64_t size = 0;
    bool dedicated = false;
    int fd = -1;
  };

  bool Allocate(int32_t width, int32_t height, Image* out) {
    *out = Image{};
    VkExternalMemoryImageCreateInfo externalImage{VK_STRUCTURE_TYPE_EXTERNAL_MEMORY_IMAGE_CREATE_INFO};
    externalImage.handleTypes = kHandleType;
    VkImageCreateInfo imageInfo{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    imageInfo.pNext = &externalImage;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = kFormat;
    imageInfo.extent = {static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    imageInfo.usage = kUsage;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (CreateImage(device_, &imageInfo, nullptr, &out->image) != VK_SUCCESS) {
      out->image = VK_NULL_HANDLE;
      return false;
    }
    VkMemoryDedicatedRequirements dedicatedRequirements{VK_STRUCTURE_TYPE_MEMORY_DEDICATED_REQUIREMENTS};
    VkMemoryRequirements2 requirements{VK_STRUCTURE_TYPE_MEMORY_REQUIREMENTS_2};
    requirements.pNext = &dedicatedRequirements;
    VkImageMemoryRequirementsInfo2 requirementsInfo{VK_STRUCTURE_TYPE_IMAGE_MEMORY_REQUIREMENTS_INFO_2};
    requirementsInfo.image = out->image;
    GetImageMemoryRequirements2(device_, &requirementsInfo, &requirements);

    uint32_t typeIndex = UINT32_MAX;
    for (uint32_t pass = 0; pass < 2 && typeIndex == UINT32_MAX; ++pass) {
      for (uint32_t i = 0; i < memoryProperties_.memoryTypeCount; ++i) {
        bool allowed = requirements.memoryRequirements.memoryTypeBits & (1u << i);
        bool local = memoryProperties_.memoryTypes[i].propertyFlags & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
        if (allowed && (local || pass == 1)) {
          typeIndex = i;
          break;
        }
      }
    }
    if (typeIndex == UINT32_MAX) {
      Release(out);
      return false;
    }
    out->dedicated =
        dedicatedRequirements.prefersDedicatedAllocation || dedicatedRequirements.requiresDedicatedAllocation;
    VkMemoryDedicatedAllocateInfo dedicatedInfo{VK_STRUCTURE_TYPE_MEMORY_DEDICATED_ALLOCATE_INFO};
    dedicatedInfo.image = out->image;
    VkExportMemoryAllocateInfo exportInfo{VK_STRUCTURE_TYPE_EXPORT_MEMORY_ALLOCATE_INFO};
    exportInfo.handleTypes = kHandleType;
    exportInfo.pNext = out->dedicated ? &dedicatedInfo : nullptr;
    VkMemoryAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    allocateInfo.pNext = &exportInfo;
    allocateInfo.allocationSize = requirements.memoryRequirements.size;
    allocateInfo.memoryTypeIndex = typeIndex;
    if (AllocateMemory(device_, &allocateInfo, nullptr, &out->memory) != VK_SUCCESS) {
      out->memory = VK_NULL_HANDLE;
      Release(out);
      return false;
    }
    out->size = requirements.memoryRequirements.size;
    VkMemoryGetFdInfoKHR fdInfo{VK_STRUCTURE_TYPE_MEMORY_GET_FD_INFO_KHR};
    fdInfo.memory = out->memory;
    fdInfo.handleType = kHandleType;
    if (BindImageMemory(device_, out->image, out->memory, 0) != VK_SUCCESS ||
        GetMemoryFdKHR(device_, &fdInfo, &out->fd) != VK_SUCCESS || out->fd < 0) {
      out->fd = -1;
      Release(out);
      return false;
    }
    return true;
  }

  void Release(Image* image) {
    if (image->fd >= 0) close(image->fd);
    if (image->image != VK_NULL_HANDLE) DestroyImage(device_, image->image, nullptr);
    if (image->memory != VK_NULL_HANDLE) FreeMemory(device_, image->memory, nullptr);
    *image = Image{};
  }

  uint8_t deviceUuid[16] = {};
  uint8_t driverUuid[16] = {};

 private:
  VkInstance instance_ = VK_NULL_HANDLE;
  VkDevice device_ = VK_NULL_HANDLE;
  VkPhysicalDeviceMemoryProperties memoryProperties_{};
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
