// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's texture registrar: textures by id, shown by TextureView items.
#pragma once

#include <QObject>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "vextro/texture_registrar.h"

namespace vextro {

class TextureRegistrarImpl : public QObject, public TextureRegistrar {
  Q_OBJECT
 public:
  struct Entry {
    std::shared_ptr<PixelBufferSource> pixels;
    std::shared_ptr<GpuSurfaceSource> surface;
  };

  TextureRegistrarImpl();
  ~TextureRegistrarImpl() override;

  // The registrar of the running engine (one engine per process), or null.
  static TextureRegistrarImpl* instance();

  PixelOrder pixelBufferOrder() const override { return pixelOrder_; }
  // Set once by the engine when its view exists, before any plug-in asks.
  void setPixelBufferOrder(PixelOrder order) { pixelOrder_ = order; }

  int64_t registerPixelBufferTexture(std::shared_ptr<PixelBufferSource> source) override;
  int64_t registerGpuSurfaceTexture(std::shared_ptr<GpuSurfaceSource> source) override;
  bool markFrameAvailable(int64_t id) override;
  bool unregisterTexture(int64_t id) override;

  // A copy of the entry (sources stay alive while the caller holds it).
  Entry lookup(int64_t id) const;

 signals:
  void frameAvailable(qint64 id);  // queued to the GUI thread

 private:
  mutable std::mutex mutex_;
  std::map<int64_t, Entry> entries_;
  int64_t nextId_ = 1;
  PixelOrder pixelOrder_ = PixelOrder::kRgbx;
};

}  // namespace vextro
