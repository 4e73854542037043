// SPDX-License-Identifier: GPL-3.0-or-later
#include "gpu_memory/vk_export.h"

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace gpu_memory {

namespace {
// Finds a Vulkan device that can export images as opaque fds and allocates such images for another
// API to import. create() must succeed first: it loads libvulkan, picks the device and fills the
// entry points and memory properties that allocate() and release() then use. The three constants
// here feed both the support query in canExport() and the real image in allocate(), so a device is
// accepted for exactly the kind of image it will be asked to make. Each image must be released
// before destroy(), since freeing it needs the live device.
constexpr VkFormat kFormat = VK_FORMAT_R8G8B8A8_UNORM;
// Passing the support query depends on this whole set of flags: adding one can rule out a device
// that was accepted before.
constexpr VkImageUsageFlags kUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                                     VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
constexpr VkExternalMemoryHandleTypeFlagBits kHandleType = VK_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD_BIT;

// The device offers opaque-fd export of optimal-tiling RGBA images.
bool canExport(VkPhysicalDevice device, PFN_vkEnumerateDeviceExtensionProperties enumerateDevExts,
               PFN_vkGetPhysicalDeviceImageFormatProperties2 getImageFormatProps2) {
  // Usual Vulkan two-call pattern: the first call, with a null array, yields only the count, the
  // second fills the vector sized from it.
  uint32_t extCount = 0;
  enumerateDevExts(device, nullptr, &extCount, nullptr);
  std::vector<VkExtensionProperties> exts(extCount);
  enumerateDevExts(device, nullptr, &extCount, exts.data());
  bool hasFd = false;
  for (const auto& e : exts) {
    hasFd = hasFd || std::strcmp(e.extensionName, VK_KHR_EXTERNAL_MEMORY_FD_EXTENSION_NAME) == 0;
  }
  if (!hasFd) {
    return false;
  }

  // The image must be exportable as an opaque fd in this format and usage.
  VkPhysicalDeviceExternalImageFormatInfo extInfo{
      VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_EXTERNAL_IMAGE_FORMAT_INFO};
  // Chained through pNext, this turns the plain format query into one about exporting with this
  // handle type; extProps below receives the matching part of the answer.
  extInfo.handleType = kHandleType;
  VkPhysicalDeviceImageFormatInfo2 fmtInfo{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_IMAGE_FORMAT_INFO_2};
  fmtInfo.pNext = &extInfo;
  fmtInfo.format = kFormat;
  fmtInfo.type = VK_IMAGE_TYPE_2D;
  fmtInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
  fmtInfo.usage = kUsage;
  VkExternalImageFormatProperties extProps{VK_STRUCTURE_TYPE_EXTERNAL_IMAGE_FORMAT_PROPERTIES};
  VkImageFormatProperties2 fmtProps{VK_STRUCTURE_TYPE_IMAGE_FORMAT_PROPERTIES_2};
  fmtProps.pNext = &extProps;
  // Both tests are needed: the call fails when the combination of format, tiling and usage is
  // unsupported, while a supported one may still lack the exportable bit, for example when it can
  // only be imported.
  if (getImageFormatProps2(device, &fmtInfo, &fmtProps) != VK_SUCCESS ||
      !(extProps.externalMemoryProperties.externalMemoryFeatures &
        VK_EXTERNAL_MEMORY_FEATURE_EXPORTABLE_BIT)) {
    return false;
  }

  return true;
}

}  // namespace

// Each step depends on the one before: library, instance, instance entry points, physical device,
// logical device, device entry points. A false return leaves what was already created in the
// members, where destroy() or the destructor picks it up.
bool VkExporter::create(const uint8_t* device_uuid, const uint8_t* driver_uuid) {
  lib_ = dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!lib_) {
    return false;
  }
  auto getInstanceProc = reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(lib_, "vkGetInstanceProcAddr"));
  if (!getInstanceProc) {
    return false;
  }
  // vkCreateInstance is one of the few functions that can be looked up with a null instance; the
  // lookups further down need the real one.
  auto createInstance = reinterpret_cast<PFN_vkCreateInstance>(getInstanceProc(nullptr, "vkCreateInstance"));
  if (!createInstance) {
    return false;
  }
  VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
  app.pApplicationName = "vextro";
  // Version 1.1 makes the "2" query functions and the external memory structures core, so the fd
  // extension is the only one enabled below.
  app.apiVersion = VK_API_VERSION_1_1;
  VkInstanceCreateInfo ici{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
  ici.pApplicationInfo = &app;
  if (createInstance(&ici, nullptr, &instance_) != VK_SUCCESS) {
    instance_ = VK_NULL_HANDLE;
    return false;
  }
// One name gives both the PFN_ type and the lookup string, so the two cannot drift apart.
#define GPU_MEMORY_IPROC(name) reinterpret_cast<PFN_##name>(getInstanceProc(instance_, #name))
  DestroyInstance = GPU_MEMORY_IPROC(vkDestroyInstance);
  auto enumerateDevices = GPU_MEMORY_IPROC(vkEnumeratePhysicalDevices);
  auto getProps2 = GPU_MEMORY_IPROC(vkGetPhysicalDeviceProperties2);
  auto getMemProps = GPU_MEMORY_IPROC(vkGetPhysicalDeviceMemoryProperties);
  auto getQueueProps = GPU_MEMORY_IPROC(vkGetPhysicalDeviceQueueFamilyProperties);
  auto enumerateDevExts = GPU_MEMORY_IPROC(vkEnumerateDeviceExtensionProperties);
  auto getImageFormatProps2 = GPU_MEMORY_IPROC(vkGetPhysicalDeviceImageFormatProperties2);
  auto createDevice = GPU_MEMORY_IPROC(vkCreateDevice);
  auto getDeviceProc = GPU_MEMORY_IPROC(vkGetDeviceProcAddr);
#undef GPU_MEMORY_IPROC
  if (!DestroyInstance || !enumerateDevices || !getProps2 || !getMemProps || !getQueueProps ||
      !enumerateDevExts || !getImageFormatProps2 || !createDevice || !getDeviceProc) {
    return false;
  }

  uint32_t count = 0;
  enumerateDevices(instance_, &count, nullptr);
  std::vector<VkPhysicalDevice> devices(count);
  // Only negative results are errors in Vulkan; VK_INCOMPLETE is positive and still leaves usable
  // handles in the array.
  if (count == 0 || enumerateDevices(instance_, &count, devices.data()) < 0) {
    return false;
  }
  for (VkPhysicalDevice dev : devices) {
    VkPhysicalDeviceIDProperties ids{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ID_PROPERTIES};
    VkPhysicalDeviceProperties2 props{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
    props.pNext = &ids;
    getProps2(dev, &props);
    // One null UUID is enough to switch off the matching. Otherwise both must agree, because an
    // opaque fd can only be imported by the same device and driver that exported it.
    bool wanted = !device_uuid || !driver_uuid ||
                  (std::memcmp(ids.deviceUUID, device_uuid, VK_UUID_SIZE) == 0 &&
                   std::memcmp(ids.driverUUID, driver_uuid, VK_UUID_SIZE) == 0);
    if (wanted && canExport(dev, enumerateDevExts, getImageFormatProps2)) {
      physical_ = dev;
      // ids lives only for this iteration, so the UUIDs are copied for deviceUuid() and
      // driverUuid() to return later.
      std::memcpy(deviceUuid_, ids.deviceUUID, VK_UUID_SIZE);
      std::memcpy(driverUuid_, ids.driverUUID, VK_UUID_SIZE);
      break;
    }
  }
  if (physical_ == VK_NULL_HANDLE) {
    return false;
  }

  uint32_t qCount = 0;
  getQueueProps(physical_, &qCount, nullptr);
  if (qCount == 0) {
    return false;
  }
  float priority = 1.0f;
  VkDeviceQueueCreateInfo qci{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
  // A logical device must be created with at least one queue, but no work is submitted here, so
  // family 0 will do whatever it supports. The count check above ensures that it exists.
  qci.queueFamilyIndex = 0;
  qci.queueCount = 1;
  qci.pQueuePriorities = &priority;
  const char* devExts[] = {VK_KHR_EXTERNAL_MEMORY_FD_EXTENSION_NAME};
  VkDeviceCreateInfo dci{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
  dci.queueCreateInfoCount = 1;
  dci.pQueueCreateInfos = &qci;
  dci.enabledExtensionCount = 1;
  dci.ppEnabledExtensionNames = devExts;
  if (createDevice(physical_, &dci, nullptr, &device_) != VK_SUCCESS) {
    device_ = VK_NULL_HANDLE;
    return false;
  }
  getMemProps(physical_, &memProps_);

// Assigns the member of the same name; looking it up through the device gives a pointer valid for
// device_ alone.
#define GPU_MEMORY_DPROC(name) name = reinterpret_cast<PFN_vk##name>(getDeviceProc(device_, "vk" #name))
  GPU_MEMORY_DPROC(DestroyDevice);
  GPU_MEMORY_DPROC(CreateImage);
  GPU_MEMORY_DPROC(DestroyImage);
  GPU_MEMORY_DPROC(GetImageMemoryRequirements2);
  GPU_MEMORY_DPROC(AllocateMemory);
  GPU_MEMORY_DPROC(FreeMemory);
  GPU_MEMORY_DPROC(BindImageMemory);
  GPU_MEMORY_DPROC(GetMemoryFdKHR);
#undef GPU_MEMORY_DPROC
  return DestroyDevice && CreateImage && DestroyImage && GetImageMemoryRequirements2 && AllocateMemory &&
         FreeMemory && BindImageMemory && GetMemoryFdKHR;
}

// The device goes before the instance it was created from. Handles are nulled, so a second call,
// such as the destructor's after an explicit destroy(), does nothing.
void VkExporter::destroy() {
  if (device_ != VK_NULL_HANDLE && DestroyDevice) {
    DestroyDevice(device_, nullptr);
  }
  device_ = VK_NULL_HANDLE;
  if (instance_ != VK_NULL_HANDLE && DestroyInstance) {
    DestroyInstance(instance_, nullptr);
  }
  instance_ = VK_NULL_HANDLE;
  physical_ = VK_NULL_HANDLE;
  // libvulkan stays loaded (drivers may keep threads and atexit handlers).
  lib_ = nullptr;
}

bool VkExporter::allocate(int32_t width, int32_t height, ExportedImage* out) {
  *out = ExportedImage{};
  VkExternalMemoryImageCreateInfo extImage{VK_STRUCTURE_TYPE_EXTERNAL_MEMORY_IMAGE_CREATE_INFO};
  // The handle type must be declared on the image as well as on the allocation further down, or
  // the two could not be bound together.
  extImage.handleTypes = kHandleType;
  VkImageCreateInfo ici{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
  ici.pNext = &extImage;
  ici.imageType = VK_IMAGE_TYPE_2D;
  ici.format = kFormat;
  ici.extent = {static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1};
  ici.mipLevels = 1;
  ici.arrayLayers = 1;
  ici.samples = VK_SAMPLE_COUNT_1_BIT;
  ici.tiling = VK_IMAGE_TILING_OPTIMAL;
  ici.usage = kUsage;
  ici.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  ici.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  if (CreateImage(device_, &ici, nullptr, &out->image) != VK_SUCCESS) {
    out->image = VK_NULL_HANDLE;
    return false;
  }

  // Filled in through the pNext chain: the driver says here whether this image wants an allocation
  // of its own.
  VkMemoryDedicatedRequirements dedicatedReq{VK_STRUCTURE_TYPE_MEMORY_DEDICATED_REQUIREMENTS};
  VkMemoryRequirements2 req{VK_STRUCTURE_TYPE_MEMORY_REQUIREMENTS_2};
  req.pNext = &dedicatedReq;
  VkImageMemoryRequirementsInfo2 reqInfo{VK_STRUCTURE_TYPE_IMAGE_MEMORY_REQUIREMENTS_INFO_2};
  reqInfo.image = out->image;
  GetImageMemoryRequirements2(device_, &reqInfo, &req);

  uint32_t typeIndex = UINT32_MAX;
  // Pass 0 accepts only device-local types, pass 1 any allowed type. With memoryTypeBits 0b1010,
  // types 1 and 3 are allowed: if only 3 is local, pass 0 picks 3; if neither is, pass 1 picks 1.
  for (uint32_t pass = 0; pass < 2 && typeIndex == UINT32_MAX; ++pass) {
    for (uint32_t i = 0; i < memProps_.memoryTypeCount; ++i) {
      bool allowed = req.memoryRequirements.memoryTypeBits & (1u << i);
      bool local = memProps_.memoryTypes[i].propertyFlags & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
      if (allowed && (local || pass == 1)) {
        typeIndex = i;
        break;
      }
    }
  }
  if (typeIndex == UINT32_MAX) {
    release(out);
    return false;
  }

  // Kept in the result because the importer has to declare the memory object dedicated in the same
  // way.
  out->dedicated = dedicatedReq.prefersDedicatedAllocation || dedicatedReq.requiresDedicatedAllocation;
  VkMemoryDedicatedAllocateInfo dedicatedInfo{VK_STRUCTURE_TYPE_MEMORY_DEDICATED_ALLOCATE_INFO};
  dedicatedInfo.image = out->image;
  VkExportMemoryAllocateInfo exportInfo{VK_STRUCTURE_TYPE_EXPORT_MEMORY_ALLOCATE_INFO};
  exportInfo.handleTypes = kHandleType;
  // The dedicated info joins the chain only when wanted: mai, then exportInfo, then dedicatedInfo.
  exportInfo.pNext = out->dedicated ? &dedicatedInfo : nullptr;
  VkMemoryAllocateInfo mai{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  mai.pNext = &exportInfo;
  mai.allocationSize = req.memoryRequirements.size;
  mai.memoryTypeIndex = typeIndex;
  if (AllocateMemory(device_, &mai, nullptr, &out->memory) != VK_SUCCESS) {
    out->memory = VK_NULL_HANDLE;
    release(out);
    return false;
  }
  // This is the driver's allocation size, which the importer must pass on, and it can exceed the
  // pixel bytes: 1920 x 1080 x 4 is 8294400, but padding and alignment may add to that.
  out->size = req.memoryRequirements.size;
  if (BindImageMemory(device_, out->image, out->memory, 0) != VK_SUCCESS) {
    release(out);
    return false;
  }
  VkMemoryGetFdInfoKHR fdInfo{VK_STRUCTURE_TYPE_MEMORY_GET_FD_INFO_KHR};
  fdInfo.memory = out->memory;
  fdInfo.handleType = kHandleType;
  if (GetMemoryFdKHR(device_, &fdInfo, &out->fd) != VK_SUCCESS || out->fd < 0) {
    // Resetting fd keeps the rule that after a failed allocate() both handles are null and fd is
    // -1, leaving the caller nothing to free or close.
    out->fd = -1;
    release(out);
    return false;
  }
  return true;
}

// Copes with a half-built image, which is how allocate() uses it on its error paths, and with a
// repeated call, as both handles end up null. The image goes first because it is bound to the
// memory.
void VkExporter::release(ExportedImage* img) {
  if (img->image != VK_NULL_HANDLE) {
    DestroyImage(device_, img->image, nullptr);
  }
  if (img->memory != VK_NULL_HANDLE) {
    FreeMemory(device_, img->memory, nullptr);
  }
  img->image = VK_NULL_HANDLE;
  img->memory = VK_NULL_HANDLE;
}

}  // namespace gpu_memory
