// SPDX-License-Identifier: GPL-3.0-or-later
// The RGBA pixel-buffer texture plug-in.
//
// Serves the channel "vextro/rgba_texture" on the UI side's behalf:
//   "create"        {"key": int} -> texture id (int64 > 0), or -1 on failure
//   "nativePointer" {"key": int} -> address of the texture's VextroRgbaFrameSink
//                                   (int64, non-zero), or 0 when there is none
//   "close"         {"key": int} -> true; the texture is unregistered and freed
// A second "create" for a live key gives the existing texture's id.
// Frames are handed over from any thread through vextro_rgba_frame.h.
#pragma once

namespace vextro {
class PluginRegistrar;
}

void RgbaTexturePluginRegisterWithRegistrar(vextro::PluginRegistrar& registrar);
