// SPDX-License-Identifier: GPL-3.0-or-later
// The GPU texture plug-in: serves the channel "vextro_mpv/gpu_texture", on which the
// app registers, re-points and drops engine textures that show a shared GPU surface
// named by an int64 handle (normally one of the bridge's), and exports
// gpu_texture_mark_frame_available for the bridge's render thread.
//
// Every handle is accepted as it comes and resolved only when the engine draws
// (gpu_shared_surface.h): a handle that names nothing draws nothing. A request
// without a handle gets a surface of the host's own of the requested size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "channels/method_channel.h"
#include "vextro/engine.h"

namespace gpu_surface {
class Device;
class OwnSurface;
}  // namespace gpu_surface

// Called by the bridge after each finished frame, from its render thread: asks the
// engine to draw texture `texture_id` again. Safe before registration, after the
// plug-in's destruction and from several threads at once.
extern "C" __attribute__((visibility("default"))) void gpu_texture_mark_frame_available(int64_t texture_id);

class GpuTexturePlugin : public vextro::Plugin {
 public:
  // Makes the plug-in on `registrar`'s messenger and texture registrar and hands it
  // to the registrar, which owns it from then on.
  static void RegisterWithRegistrar(vextro::PluginRegistrar& registrar);

  GpuTexturePlugin(channels::BinaryMessenger& messenger, vextro::TextureRegistrar* textures);
  ~GpuTexturePlugin() override;

  void HandleMethodCall(const channels::MethodCall& call, std::unique_ptr<channels::MethodResponder> reply);

  // Exposed for the export and its tests.
  vextro::TextureRegistrar* texture_registrar() const { return texture_registrar_; }

 private:
  class SurfaceTexture;
  struct TextureRecord;

  void HandleCreate(const channels::Value& arguments, channels::MethodResponder& reply);
  void HandleUpdate(const channels::Value& arguments, channels::MethodResponder& reply);
  void HandleDispose(const channels::Value& arguments, channels::MethodResponder& reply);
  // A surface of the host's own; null when no device or no surface can be made.
  std::shared_ptr<gpu_surface::OwnSurface> MakeOwnSurface(int32_t width, int32_t height);

  vextro::TextureRegistrar* texture_registrar_;  // not owned; may be null
  std::unique_ptr<channels::MethodChannel> channel_;
  std::unordered_map<int64_t, std::unique_ptr<TextureRecord>> textures_;
  std::shared_ptr<gpu_surface::Device> device_;  // made on the first own surface
};

// "%llu" of a handle, as replies carry it.
std::string FormatHandle(int64_t handle);
