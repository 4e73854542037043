// SPDX-License-Identifier: GPL-3.0-or-later
// How decoded video reaches the screen.
#pragma once

namespace app {

enum class RenderBackend {
  swRgba,              // software frames in the RGBA pixel-buffer texture
  gpuExternalTexture,  // GPU frames in a surface shared with the UI engine
  nativeWindow,        // the player draws into the host's video host window
};

}  // namespace app
