// SPDX-License-Identifier: GPL-3.0-or-later
#include "rgba_texture_plugin.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "channels/method_channel.h"
#include "vextro/engine.h"
#include "vextro_rgba_frame.h"

namespace {

// Carries CPU frames from a producer to the engine's texture registrar through a struct of
// function pointers. Channel calls map a caller's key to a registered texture and give out the
// address of its sink. The producer calls begin_frame, fills the buffer and calls end_frame; a
// published frame becomes the front buffer and its listener marks the texture id, so the engine
// can read it between acquire and release. Both sides share three buffer indices, guarded by the
// texture's mutex.
constexpr char kChannel[] = "vextro/rgba_texture";
constexpr int32_t kMaxSide = 16384;

// Three buffers: the one the UI reads, the newest finished one, and the one
// being written. The writer never touches a buffer the UI may read, and the lock
// is held only to swap indices, never while pixels move.
class RgbaTexture : public vextro::PixelBufferSource {
 public:
  // `order`: the engine's own drawing order, so frames are drawn as written.
  explicit RgbaTexture(vextro::PixelOrder order) : order_(order) {
    sink_.magic = VEXTRO_RGBA_FRAME_SINK_MAGIC;
    sink_.version = VEXTRO_RGBA_FRAME_SINK_VERSION;
    sink_.begin_frame = &RgbaTexture::BeginFrame;
    sink_.end_frame = &RgbaTexture::EndFrame;
    sink_.pixel_order =
        order == vextro::PixelOrder::kBgrx ? VEXTRO_RGBA_PIXEL_ORDER_BGRX : VEXTRO_RGBA_PIXEL_ORDER_RGBX;
    sink_.owner = this;
  }

  VextroRgbaFrameSink* sink() { return &sink_; }
  void setFrameListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    onFrame_ = std::move(listener);
  }

  // Gives a pointer into the buffer itself, without a copy. Setting reading_ makes begin() pass
  // over that buffer until release(), even after a newer frame has become the front.
  bool acquire(Frame* frame) override {
    std::lock_guard lock(mutex_);
    if (front_ < 0) return false;
    reading_ = front_;
    const Buffer& b = buffers_[reading_];
    *frame = Frame{b.pixels.data(), b.width, b.height, b.stride, b.serial, order_};
    return true;
  }

  void release() override {
    std::lock_guard lock(mutex_);
    reading_ = -1;
  }

 private:
  struct Buffer {
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0, stride = 0;
    uint64_t serial = 0;
  };
  // The sink is the first member of a standard-layout wrapper so that the
  // pointer handed to producers leads back to this object.
  struct SinkWithOwner : VextroRgbaFrameSink {
    RgbaTexture* owner = nullptr;
  };

  static uint8_t* BeginFrame(VextroRgbaFrameSink* sink, int32_t width, int32_t height, int32_t stride) {
    return static_cast<SinkWithOwner*>(sink)->owner->begin(width, height, stride);
  }
  static void EndFrame(VextroRgbaFrameSink* sink, int32_t publish) {
    static_cast<SinkWithOwner*>(sink)->owner->end(publish != 0);
  }

  uint8_t* begin(int32_t width, int32_t height, int32_t stride) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
    // Rows may be padded but hold whole 4-byte pixels: width 100 accepts a stride of 400 or 404,
    // not 396 or 402. The side check above keeps width * 4 at 65536 or less, so it cannot
    // overflow.
    if (stride < width * 4 || stride % 4 != 0 || stride > kMaxSide * 4 * 2) return nullptr;
    int index;
    {
      std::lock_guard lock(mutex_);
      // At most two of the three buffers are taken, so the search stops by index 2: front_ 0 with
      // reading_ 1 gives 2, front_ 0 with reading_ -1 gives 1.
      index = 0;
      while (index == front_ || index == reading_) ++index;
      writing_ = index;
    }
    Buffer& b = buffers_[index];
    size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    // Storage of the same byte count is reused with its old pixels: 640x480 at stride 2560 and
    // 480x640 at stride 1920 both need 1228800 bytes. The producer must write every pixel it wants
    // shown.
    if (b.pixels.size() != bytes) b.pixels.assign(bytes, 0);
    b.width = width;
    b.height = height;
    b.stride = stride;
    return b.pixels.data();
  }

  // Without publish, the front buffer and serial stay as they were and the listener is not called,
  // so the last frame remains on show.
  void end(bool publish) {
    std::function<void()> listener;
    {
      std::lock_guard lock(mutex_);
      if (writing_ < 0) return;
      if (publish) {
        buffers_[writing_].serial = ++serial_;
        front_ = writing_;
        // Copied under the lock but called after it, because the listener takes the registrar's
        // mutex and signals the views.
        listener = onFrame_;
      }
      writing_ = -1;
    }
    if (listener) listener();
  }

  const vextro::PixelOrder order_;
  SinkWithOwner sink_;
  std::mutex mutex_;
  Buffer buffers_[3];
  // -1 means none. There is one writing_ index, so a producer must end a frame before it begins
  // another.
  int front_ = -1, reading_ = -1, writing_ = -1;
  uint64_t serial_ = 0;
  std::function<void()> onFrame_;
};

class RgbaTexturePlugin : public vextro::Plugin {
 public:
  explicit RgbaTexturePlugin(vextro::PluginRegistrar& registrar)
      : registrar_(registrar.textureRegistrar()), channel_(registrar.messenger(), kChannel) {
    channel_.setMethodCallHandler(
        [this](const channels::MethodCall& call, auto responder) { handle(call, *responder); });
  }

  ~RgbaTexturePlugin() override {
    channel_.setMethodCallHandler(nullptr);
    for (auto& [key, texture] : textures_) unregister(texture);
  }

 private:
  struct Entry {
    int64_t id = 0;
    std::shared_ptr<RgbaTexture> texture;
  };

  void handle(const channels::MethodCall& call, channels::MethodResponder& responder) {
    const channels::Value* keyValue = call.arguments.find("key");
    if (!keyValue || !keyValue->isInteger()) {
      responder.error("bad_args", "Missing key");
      return;
    }
    int64_t key = keyValue->asInt64();
    if (call.method == "create") {
      responder.success(channels::makeInteger(create(key)));
    } else if (call.method == "nativePointer") {
      auto it = textures_.find(key);
      // The address lies inside the texture object, so producers must stop using it before the key
      // is closed.
      int64_t pointer = it == textures_.end() ? 0 : reinterpret_cast<intptr_t>(it->second.texture->sink());
      responder.success(channels::Value(pointer));
    } else if (call.method == "close") {
      auto it = textures_.find(key);
      if (it != textures_.end()) {
        unregister(it->second);
        textures_.erase(it);
      }
      responder.success(channels::Value(true));
    } else {
      responder.notImplemented();
    }
  }

  int64_t create(int64_t key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.id;
    if (!registrar_) return -1;
    auto texture = std::make_shared<RgbaTexture>(registrar_->pixelBufferOrder());
    int64_t id = registrar_->registerPixelBufferTexture(texture);
    if (id <= 0) return -1;
    vextro::TextureRegistrar* registrar = registrar_;
    // Set after registration because it needs the id. It captures the registrar, not the plug-in,
    // since it runs on whichever thread ends the frame.
    texture->setFrameListener([registrar, id] { registrar->markFrameAvailable(id); });
    textures_[key] = Entry{id, texture};
    return id;
  }

  void unregister(Entry& entry) {
    entry.texture->setFrameListener(nullptr);
    if (registrar_) registrar_->unregisterTexture(entry.id);
  }

  vextro::TextureRegistrar* registrar_;
  channels::MethodChannel channel_;
  std::map<int64_t, Entry> textures_;
};

}  // namespace

void RgbaTexturePluginRegisterWithRegistrar(vextro::PluginRegistrar& registrar) {
  registrar.addPlugin(std::make_unique<RgbaTexturePlugin>(registrar));
}
