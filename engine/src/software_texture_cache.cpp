// SPDX-License-Identifier: GPL-3.0-or-later
#include "software_texture_cache.h"

#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgcontext_p.h>
#include <QtQuick/private/qsgtexture_p.h>

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace vextro {

namespace {

// Hooks a software render context's invalidated signal to delete the textures left in its two
// caches; this name is the property that marks a context as hooked.
constexpr const char* kHooked = "vextroFreesTexturesOnInvalidate";

// Reaches the render context's protected texture caches by member pointer.
struct RenderContextCaches : QSGRenderContext {
  // Naming the member through the derived class passes the protected check, yet the pointer
  // applies to any QSGRenderContext.
  static constexpr auto textures = &RenderContextCaches::m_textures;
  static constexpr auto texturesToDelete = &RenderContextCaches::m_texturesToDelete;
};

void freeTextures(QSGRenderContext* context) {
  auto& textures = context->*RenderContextCaches::textures;
  auto& toDelete = context->*RenderContextCaches::texturesToDelete;
  // Both caches are copied and emptied before any delete, so destructors never run while the
  // caches still hold their pointers.
  const auto all = textures.values();
  textures.clear();
  const auto stale = toDelete.values();
  toDelete.clear();
  qDeleteAll(all);
  qDeleteAll(stale);
}

}  // namespace

void freeSoftwareTexturesOnInvalidate(QQuickWindow* window) {
  if (!window || !window->rendererInterface() ||
      window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
    return;
  QSGRenderContext* context = QQuickWindowPrivate::get(window)->context;
  if (!context || context->property(kHooked).toBool()) return;
  context->setProperty(kHooked, true);
  // A direct connection frees the textures during the signal itself, while the context is still
  // alive.
  QObject::connect(
      context, &QSGRenderContext::invalidated, context, [context] { freeTextures(context); },
      Qt::DirectConnection);
}

}  // namespace vextro
