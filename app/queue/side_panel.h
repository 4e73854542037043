// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel (queue and file browser): opening it widens the window by the
// panel's width and closing it gives that back, while the video area keeps its
// width until the window has its new size.
#pragma once

#include <optional>

#include "async/task.h"
#include "screen/screen_context.h"
#include "video/render_targets.h"

namespace app {

class SidePanel {
 public:
  SidePanel(ScreenContext& context, RenderTargets& targets);

  async::Task<void> toggle();
  void selectTab(int index);
  // Each layout pass: the window width it is laid out at; the video area's width
  // held while the window changes (none when not held).
  std::optional<double> heldAreaWidth(double windowWidth);

  bool shown() const { return shown_; }
  int tabIndex() const { return tabIndex_; }
  bool resizePending() const { return resizePending_; }
  // The width the window is being resized to for the panel, while it is.
  std::optional<double> targetWindowWidth() const { return targetWindowWidth_; }

 private:
  async::Task<void> closeAfterFrame();

  ScreenContext& ctx_;
  RenderTargets& targets_;
  bool shown_ = false;
  int tabIndex_ = 0;
  bool resizePending_ = false;
  double preservedWidth_ = 0;
  std::optional<double> targetWindowWidth_;
  bool resizeSettled_ = false;
  double windowGrowth_ = kPlaylistWidth;  // what opening the panel added to the window
};

}  // namespace app
