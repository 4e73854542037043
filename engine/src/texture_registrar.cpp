// SPDX-License-Identifier: GPL-3.0-or-later
#include "texture_registrar_impl.h"

namespace vextro {

namespace {
// Keeps texture sources by id behind one mutex and signals views when an id has a new frame or is
// removed; this pointer lets code without an engine reference find the registrar.
std::atomic<TextureRegistrarImpl*> g_instance{nullptr};
}

TextureRegistrarImpl::TextureRegistrarImpl() { g_instance.store(this); }

TextureRegistrarImpl::~TextureRegistrarImpl() {
  TextureRegistrarImpl* self = this;
  // Clears the pointer only if it still names this object, so a registrar made later is not lost.
  g_instance.compare_exchange_strong(self, nullptr);
}

TextureRegistrarImpl* TextureRegistrarImpl::instance() { return g_instance.load(); }

int64_t TextureRegistrarImpl::registerPixelBufferTexture(std::shared_ptr<PixelBufferSource> source) {
  if (!source) return 0;
  std::lock_guard lock(mutex_);
  // Ids count up from 1 and are not reused, which leaves 0 free to mean failure.
  int64_t id = nextId_++;
  entries_[id] = Entry{std::move(source), nullptr};
  return id;
}

int64_t TextureRegistrarImpl::registerGpuSurfaceTexture(std::shared_ptr<GpuSurfaceSource> source) {
  if (!source) return 0;
  std::lock_guard lock(mutex_);
  int64_t id = nextId_++;
  entries_[id] = Entry{nullptr, std::move(source)};
  return id;
}

bool TextureRegistrarImpl::markFrameAvailable(int64_t id) {
  {
    // The lock ends before the signal, as a directly connected receiver calling lookup() would
    // otherwise deadlock on it.
    std::lock_guard lock(mutex_);
    if (!entries_.count(id)) return false;
  }
  // Emitted from any thread; receivers live on the GUI thread (queued).
  emit frameAvailable(id);
  return true;
}

bool TextureRegistrarImpl::unregisterTexture(int64_t id) {
  Entry removed;  // released outside the lock; views hold their own references
  {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    removed = std::move(it->second);
    entries_.erase(it);
  }
  // Sent after the erase, so a view that looks the id up again gets an empty entry.
  emit frameAvailable(id);
  return true;
}

TextureRegistrarImpl::Entry TextureRegistrarImpl::lookup(int64_t id) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  return it == entries_.end() ? Entry{} : it->second;
}

}  // namespace vextro
