// SPDX-License-Identifier: GPL-3.0-or-later
// VextroWindow: the program's top-level window. It starts the UI engine, hosts its
// view, registers the plug-ins, serves the window channel, shows itself at the UI's
// first frame and tells the UI when the user moves or sizes the window.
#pragma once

#include <memory>

#include "channels/method_channel.h"
#include "size_move_detector.h"
#include "top_level_window.h"
#include "vextro/engine.h"
#include "video_host_window.h"
#include "window_channel_handler.h"

class VextroWindow : public TopLevelWindow {
 public:
  explicit VextroWindow(vextro::EngineProject project);
  ~VextroWindow() override;

  VideoHost& videoHost() { return videoHost_; }

 protected:
  bool OnCreated() override;
  void OnDestroying() override;
  void OnProgrammaticGeometryChange() override;

 private:
  void RegisterPlugins(vextro::Engine& engine);
  void RegisterGpuTexturePlugin(vextro::Engine& engine);
  void SendWindowEvent(const char* type);
  void OnEnterSizeMove();
  void OnExitSizeMove();

  vextro::EngineProject project_;
  std::unique_ptr<vextro::ViewController> controller_;
  std::unique_ptr<channels::MethodChannel> channel_;
  VideoHost videoHost_;
  WindowChannelHandler handler_;
  std::unique_ptr<SizeMoveDetector> sizeMove_;
};
