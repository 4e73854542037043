// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 6.4's software scene graph keeps the textures it makes for images (the
// QQuickTextureFactory of every Image shown) in its render context, and does not
// free them when the context is invalidated after the last window goes; the
// context is later deleted with the hash that held them, and the textures with
// their painted pixel buffers are lost. (Later Qt versions free them there.)
#pragma once

class QQuickWindow;

namespace vextro {

// Frees those textures whenever `window`'s render context is invalidated, as the
// GL scene graph's context does itself. Does nothing for other scene graphs, and
// once per render context however many windows share it.
void freeSoftwareTexturesOnInvalidate(QQuickWindow* window);

}  // namespace vextro
