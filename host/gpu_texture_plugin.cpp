// SPDX-License-Identifier: GPL-3.0-or-later
#include "gpu_texture_plugin.h"

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "channels/contracts.h"
#include "diagnostics.h"
#include "gpu_shared_surface.h"

namespace gt = channels::gpu_texture;
using channels::Value;
using channels::ValueMap;

namespace {

// The registered plug-in, read by the export. The destructor clears it and then
// waits until no export call is still inside, so an export never reaches a
// destroyed plug-in.
std::atomic<GpuTexturePlugin*> g_plugin{nullptr};
std::atomic<int32_t> g_exportsInside{0};
// Export calls that found the plug-in; 64 bits so that it never wraps into the
// "first ten" again.
std::atomic<int64_t> g_markCalls{0};

std::optional<int32_t> ReadInt32(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || !it->second.is<int32_t>()) return std::nullopt;
  return *it->second.get<int32_t>();
}

std::optional<int64_t> ReadTextureId(const ValueMap& map) {
  auto it = map.find(gt::kTextureId);
  if (it == map.end() || !it->second.isInteger()) return std::nullopt;
  return it->second.asInt64();
}

// An integer of either width, or a text that starts with a decimal number (read as
// an unsigned 64-bit value); anything else, or a number beyond 64 bits, is absent.
std::optional<int64_t> ReadHandle(const ValueMap& map) {
  auto it = map.find(gt::kSharedHandle);
  if (it == map.end()) return std::nullopt;
  if (it->second.isInteger()) return it->second.asInt64();
  const std::string* text = it->second.get<std::string>();
  if (!text || text->empty() || (*text)[0] < '0' || (*text)[0] > '9') return std::nullopt;
  errno = 0;
  unsigned long long value = std::strtoull(text->c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return static_cast<int64_t>(static_cast<uint64_t>(value));
}

vextro::GpuSurfaceDescriptor MakeDescriptor(int64_t handle, int32_t width, int32_t height) {
  vextro::GpuSurfaceDescriptor d;
  d.surfaceHandle = handle;
  d.width = d.visibleWidth = width;
  d.height = d.visibleHeight = height;
  d.format = vextro::GpuSurfacePixelFormat::kRgba8;
  return d;
}

void Reply(channels::MethodResponder& reply, const channels::ErrorReply& error) {
  reply.error(error.code, error.message);
}

}  // namespace

std::string FormatHandle(int64_t handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(static_cast<uint64_t>(handle)));
  return text;
}

// ---- The texture the engine reads -----------------------------------------------

// What the registrar holds: the descriptor and the host's own surface (if any),
// changed together under one lock and read as one snapshot by the engine's render
// thread. Shared with the registrar, so it lives until the engine no longer reads
// it, also after the plug-in dropped its record.
class GpuTexturePlugin::SurfaceTexture : public vextro::GpuSurfaceSource {
 public:
  void Set(const vextro::GpuSurfaceDescriptor& descriptor, std::shared_ptr<gpu_surface::OwnSurface> own) {
    std::shared_ptr<gpu_surface::OwnSurface> previous;
    {
      std::lock_guard lock(mutex_);
      descriptor_ = descriptor;
      previous = std::exchange(own_, std::move(own));
    }
    // The previous own surface (if it was replaced) is freed outside the lock.
  }

  vextro::GpuSurfaceDescriptor descriptor(int32_t, int32_t) override {
    // The requested size is ignored: what is drawn is sized by the surface.
    std::lock_guard lock(mutex_);
    return descriptor_;
  }

  bool resolve(int64_t handle, bool withFds, vextro::GpuSurfaceInfo* info) override {
    return gpu_surface::Resolve(handle, withFds, info);
  }

 private:
  std::mutex mutex_;
  vextro::GpuSurfaceDescriptor descriptor_;
  std::shared_ptr<gpu_surface::OwnSurface> own_;
};

struct GpuTexturePlugin::TextureRecord {
  std::shared_ptr<SurfaceTexture> surface_texture = std::make_shared<SurfaceTexture>();
  int64_t shared_handle = 0;
  bool owns_texture = false;
  int32_t width = 0;
  int32_t height = 0;
  int64_t texture_id = 0;
};

// ---- Plug-in ---------------------------------------------------------------------

void GpuTexturePlugin::RegisterWithRegistrar(vextro::PluginRegistrar& registrar) {
  auto plugin = std::make_unique<GpuTexturePlugin>(registrar.messenger(), registrar.textureRegistrar());
  g_plugin.store(plugin.get());
  GpuTexturePlugin* raw = plugin.get();
  plugin->channel_->setMethodCallHandler(
      [raw](const channels::MethodCall& call, std::unique_ptr<channels::MethodResponder> reply) {
        raw->HandleMethodCall(call, std::move(reply));
      });
  registrar.addPlugin(std::move(plugin));
}

GpuTexturePlugin::GpuTexturePlugin(channels::BinaryMessenger& messenger, vextro::TextureRegistrar* textures)
    : texture_registrar_(textures),
      channel_(std::make_unique<channels::MethodChannel>(messenger, gt::kChannel)) {}

GpuTexturePlugin::~GpuTexturePlugin() {
  GpuTexturePlugin* self = this;
  g_plugin.compare_exchange_strong(self, nullptr);
  while (g_exportsInside.load() != 0) std::this_thread::yield();
  channel_->setMethodCallHandler({});
  if (texture_registrar_)
    for (auto& [id, record] : textures_) texture_registrar_->unregisterTexture(id);
  textures_.clear();
  channel_.reset();
}

void GpuTexturePlugin::HandleMethodCall(const channels::MethodCall& call,
                                        std::unique_ptr<channels::MethodResponder> reply) {
  if (gt::isCreate(call.method))
    HandleCreate(call.arguments, *reply);
  else if (gt::isUpdate(call.method))
    HandleUpdate(call.arguments, *reply);
  else if (gt::isDispose(call.method))
    HandleDispose(call.arguments, *reply);
  else
    reply->notImplemented();
}

std::shared_ptr<gpu_surface::OwnSurface> GpuTexturePlugin::MakeOwnSurface(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > gpu_surface::kMaxSide || height > gpu_surface::kMaxSide)
    return nullptr;
  if (!device_) device_ = gpu_surface::CreateDevice();
  return gpu_surface::OwnSurface::Create(device_, width, height);
}

void GpuTexturePlugin::HandleCreate(const Value& arguments, channels::MethodResponder& reply) {
  int32_t width = gt::kDefaultWidth;
  int32_t height = gt::kDefaultHeight;
  std::optional<int64_t> handle;
  if (const ValueMap* map = arguments.get<ValueMap>()) {
    width = ReadInt32(*map, gt::kWidth).value_or(gt::kDefaultWidth);
    height = ReadInt32(*map, gt::kHeight).value_or(gt::kDefaultHeight);
    handle = ReadHandle(*map);
  }
  PluginLog("HandleCreate begin");

  auto record = std::make_unique<TextureRecord>();
  record->width = width;
  record->height = height;
  std::shared_ptr<gpu_surface::OwnSurface> own;
  if (handle) {
    record->shared_handle = *handle;
  } else {
    own = MakeOwnSurface(width, height);
    if (!own) return Reply(reply, gt::kCreateFailed);
    record->shared_handle = own->handle();
    record->owns_texture = true;
  }
  record->surface_texture->Set(MakeDescriptor(record->shared_handle, width, height), std::move(own));

  if (!texture_registrar_) return Reply(reply, gt::kRegistrarUnavailable);
  int64_t id = texture_registrar_->registerGpuSurfaceTexture(record->surface_texture);
  if (id == 0) return Reply(reply, gt::kRegisterFailed);
  record->texture_id = id;
  std::string handleText = FormatHandle(record->shared_handle);
  textures_[id] = std::move(record);

  ValueMap result{{gt::kTextureId, Value(int64_t{id})}, {gt::kSharedHandle, Value(handleText)}};
  PluginLogf("HandleCreate done textureId=%lld handle=%s w=%d h=%d", static_cast<long long>(id),
             handleText.c_str(), width, height);
  reply.success(Value(std::move(result)));
}

void GpuTexturePlugin::HandleUpdate(const Value& arguments, channels::MethodResponder& reply) {
  PluginLog("HandleUpdate begin");
  const ValueMap* map = arguments.get<ValueMap>();
  if (!map) return Reply(reply, gt::kExpectedMap);
  std::optional<int64_t> id = ReadTextureId(*map);
  if (!id) return Reply(reply, gt::kMissingTextureId);
  auto it = textures_.find(*id);
  if (it == textures_.end()) return Reply(reply, gt::kTextureNotFound);
  TextureRecord& record = *it->second;

  int32_t width = ReadInt32(*map, gt::kWidth).value_or(record.width);
  int32_t height = ReadInt32(*map, gt::kHeight).value_or(record.height);
  std::optional<int64_t> handle = ReadHandle(*map);
  std::shared_ptr<gpu_surface::OwnSurface> own;
  if (handle) {
    // An outside surface from now on; the own one (if any) goes with the Set below.
    record.shared_handle = *handle;
    record.owns_texture = false;
  } else if (record.owns_texture) {
    // The old surface goes first; after a failed recreation the record names no
    // surface (the view draws nothing) and owns none.
    record.shared_handle = 0;
    record.owns_texture = false;
    record.surface_texture->Set(MakeDescriptor(0, record.width, record.height), nullptr);
    own = MakeOwnSurface(width, height);
    if (!own) return Reply(reply, gt::kRecreateFailed);
    record.shared_handle = own->handle();
    record.owns_texture = true;
  }
  // Otherwise only the size changes: an outside handle never turns back into an own
  // surface.
  record.width = width;
  record.height = height;
  record.surface_texture->Set(MakeDescriptor(record.shared_handle, width, height), std::move(own));
  if (texture_registrar_) texture_registrar_->markFrameAvailable(record.texture_id);

  std::string handleText = FormatHandle(record.shared_handle);
  PluginLogf("HandleUpdate done textureId=%lld handle=%s w=%d h=%d",
             static_cast<long long>(record.texture_id), handleText.c_str(), width, height);
  reply.success(Value(ValueMap{{gt::kSharedHandle, Value(handleText)}}));
}

void GpuTexturePlugin::HandleDispose(const Value& arguments, channels::MethodResponder& reply) {
  const ValueMap* map = arguments.get<ValueMap>();
  if (!map) return Reply(reply, gt::kExpectedMap);
  std::optional<int64_t> id = ReadTextureId(*map);
  if (!id) return Reply(reply, gt::kMissingTextureId);
  auto it = textures_.find(*id);
  if (it != textures_.end()) {
    if (texture_registrar_) texture_registrar_->unregisterTexture(*id);
    // The registrar and any view that still draws keep the surface texture (and an
    // own surface with it) until they let go.
    textures_.erase(it);
  }
  reply.success(Value(true));
}

// ---- Export ------------------------------------------------------------------------

extern "C" void gpu_texture_mark_frame_available(int64_t texture_id) {
  g_exportsInside.fetch_add(1);
  GpuTexturePlugin* plugin = g_plugin.load();
  if (plugin && plugin->texture_registrar()) {
    int64_t calls = g_markCalls.fetch_add(1) + 1;
    if (calls <= 10 || calls % 120 == 0)
      PluginLogf("MarkFrameAvailable tid=%lld", static_cast<long long>(texture_id));
    plugin->texture_registrar()->markFrameAvailable(texture_id);
  }
  g_exportsInside.fetch_sub(1);
}
