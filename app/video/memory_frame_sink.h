// SPDX-License-Identifier: GPL-3.0-or-later
// The software path's frame sink, kept in memory, for cores that draw pictures
// nobody watches live (the seek bar's preview, a sound file's cover): the
// bridge's render thread draws into `back` and publishes it as `front`, which
// the owner's thread copies out. B, G, R, X is QImage's RGB32 on little-endian
// machines.
#pragma once

#include <QImage>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "vextro_rgba_frame.h"

namespace app {

struct MemoryFrameSink {
  // A frame larger than `maxSide` on either side is refused (the core draws none).
  explicit MemoryFrameSink(int32_t maxSide) : maxSide(maxSide) {}
  MemoryFrameSink(const MemoryFrameSink&) = delete;
  MemoryFrameSink& operator=(const MemoryFrameSink&) = delete;

  // Standard layout with the sink first, so the sink's address leads back here.
  struct Link {
    VextroRgbaFrameSink sink;
    MemoryFrameSink* owner;
  };
  Link link{{VEXTRO_RGBA_FRAME_SINK_MAGIC, VEXTRO_RGBA_FRAME_SINK_VERSION, &MemoryFrameSink::begin,
             &MemoryFrameSink::end, VEXTRO_RGBA_PIXEL_ORDER_BGRX},
            this};
  const int32_t maxSide;
  std::vector<uint8_t> back;  // the render thread's
  int32_t width = 0, height = 0, stride = 0;

  std::mutex mu;
  QImage front;            // guarded by mu
  uint64_t published = 0;  // guarded by mu

  uint64_t publishedCount() {
    std::lock_guard<std::mutex> lk(mu);
    return published;
  }
  QImage picture() {
    std::lock_guard<std::mutex> lk(mu);
    return front;
  }

  static MemoryFrameSink* self(VextroRgbaFrameSink* s) { return reinterpret_cast<Link*>(s)->owner; }
  static uint8_t* begin(VextroRgbaFrameSink* s, int32_t width, int32_t height, int32_t stride) {
    MemoryFrameSink* m = self(s);
    if (width < 1 || height < 1 || width > m->maxSide || height > m->maxSide || stride < width * 4)
      return nullptr;
    m->back.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    m->width = width;
    m->height = height;
    m->stride = stride;
    return m->back.data();
  }
  static void end(VextroRgbaFrameSink* s, int32_t publish) {
    MemoryFrameSink* m = self(s);
    if (!publish) return;
    QImage image(m->width, m->height, QImage::Format_RGB32);
    for (int y = 0; y < m->height; ++y)
      std::memcpy(image.scanLine(y), m->back.data() + static_cast<size_t>(y) * m->stride,
                  static_cast<size_t>(m->width) * 4);
    std::lock_guard<std::mutex> lk(m->mu);
    m->front = std::move(image);
    ++m->published;
  }
};

}  // namespace app
