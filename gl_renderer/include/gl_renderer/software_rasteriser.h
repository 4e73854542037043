// SPDX-License-Identifier: GPL-3.0-or-later
// Mesa's CPU rasterisers, told by the GL_RENDERER string (for example
// "llvmpipe (LLVM 15.0.6, 256 bits)"). libmpv's multi-pass renderer costs CPU for
// every pass on them, and newer releases of llvmpipe misdraw it.
#ifndef GL_RENDERER_SOFTWARE_RASTERISER_H_
#define GL_RENDERER_SOFTWARE_RASTERISER_H_

#include <cstring>
#include <initializer_list>

namespace gl_renderer {

// Whether `renderer` (glGetString(GL_RENDERER); null allowed) names one of them.
inline bool IsSoftwareRasteriser(const char* renderer) {
  if (!renderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (std::strstr(renderer, name)) return true;
  return false;
}

}  // namespace gl_renderer

#endif  // GL_RENDERER_SOFTWARE_RASTERISER_H_
