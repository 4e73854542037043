// SPDX-License-Identifier: GPL-3.0-or-later
// Software render path: libmpv's software renderer draws straight into the
// back buffer of the RGBA texture plug-in's frame sink.
#pragma once

#include <cstdint>
#include <mutex>

#include "renderer.h"
#include "vextro_rgba_frame.h"

namespace corvane {

// The target named by corvane_set_sw_render_target. Guarded by `mu`, which the
// render thread holds for the whole of a frame, so a caller that changed the
// target under `mu` knows the old sink is no longer written.
struct SwTarget {
  std::mutex mu;
  VextroRgbaFrameSink* sink = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  const char* format = "rgb0";  // libmpv's name of the sink's pixel order
};

class SwRenderer final : public Renderer {
 public:
  SwRenderer(mpv_handle* mpv, SwTarget* target) : Renderer(mpv), target_(target) {}
  ~SwRenderer() override { stop(); }

  // Draws into `target` from the next frame on, with the same render context
  // (the video output and its track stay as they are), and draws the current
  // picture there at once. False when the render thread does not run.
  bool retarget(SwTarget* target);

 protected:
  bool setup() override;
  void renderFrame() override;
  void teardown() override {}

 private:
  SwTarget* target_;
};

}  // namespace corvane
