// SPDX-License-Identifier: GPL-3.0-or-later
#include "sw_renderer.h"

namespace corvane {

bool SwRenderer::setup() {
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  return mpv_render_context_create(&ctx_, mpv_, params) >= 0;
}

bool SwRenderer::retarget(SwTarget* target) {
  // Between frames: none is drawn into the old target once this returns.
  if (!runOnRenderThread([this, target] { target_ = target; })) {
    return false;
  }
  requestRedraw();
  return true;
}

void SwRenderer::renderFrame() {
  std::lock_guard<std::mutex> lk(target_->mu);
  VextroRgbaFrameSink* sink = target_->sink;
  if (!sink) {
    return;
  }
  int size[2] = {target_->width, target_->height};
  size_t stride = static_cast<size_t>(target_->stride);
  uint8_t* pixels = sink->begin_frame(sink, size[0], size[1], target_->stride);
  if (!pixels) {
    return;
  }
  // "rgb0" or "bgr0", as the sink asks: bytes R, G, B, X or B, G, R, X in
  // memory; the sink shows frames opaque.
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_SW_SIZE, size},      {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(target_->format)},
      {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, pixels},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  int rc = mpv_render_context_render(ctx_, params);
  sink->end_frame(sink, rc >= 0 ? 1 : 0);
}

}  // namespace corvane
