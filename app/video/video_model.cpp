// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/video_model.h"

#include "screen/video_player_screen_state.h"

namespace app {

// Mirrors the screen's video state into the properties and raises a revision when a layout input
// differs from the last read. read() passes each value with its signal to changes_, and notify()
// later emits what was noted there. followLayout() bypasses changes_ for the box size.
VideoModel::LayoutInputs VideoModel::layoutInputs(const VideoPlayerScreenState& s) {
  const RenderTargets& targets = s.targets();
  const SidePanel& panel = s.panel();
  return {s.session().videoAspect(),
          s.chrome().isFullscreen(),
          s.chrome().showControls(),
          targets.backend(),
          targets.switchInProgress(),
          targets.videoHostHandle() != 0,
          panel.shown(),
          panel.resizePending(),
          panel.targetWindowWidth()};
}

void VideoModel::read(const VideoPlayerScreenState& s) {
  const RenderTargets& targets = s.targets();
  changes_.set(backend_, targets.backend(), &VideoModel::renderBackendChanged);
  changes_.set(switchInProgress_, targets.switchInProgress(), &VideoModel::switchInProgressChanged);
  changes_.set(gpuTextureAvailable_, targets.gpuTextureAvailable(), &VideoModel::gpuTextureAvailableChanged);
  changes_.set(videoAspect_, s.session().videoAspect(), &VideoModel::videoAspectChanged);
  changes_.set(rgbaTextureId_, static_cast<qint64>(targets.rgbaTextureId()),
               &VideoModel::rgbaTextureIdChanged);
  changes_.set(gpuTextureId_, static_cast<qint64>(targets.gpuTextureId()), &VideoModel::gpuTextureIdChanged);
  changes_.set(logicalSize_, s.targets().videoLogicalSize(), &VideoModel::videoLogicalSizeChanged);
  // The box size stays out of these inputs: a layout pass chooses it, so counting it would make a
  // pass request another.
  LayoutInputs inputs = layoutInputs(s);
  // The optional starts empty and so equals no inputs: the first read moves the revision from 0 to
  // 1.
  if (layoutInputs_ == inputs) return;
  layoutInputs_ = inputs;
  changes_.set(layoutRevision_, layoutRevision_ + 1, &VideoModel::layoutRevisionChanged);
}

void VideoModel::followLayout(const VideoPlayerScreenState& s) {
  const QSizeF size = s.targets().videoLogicalSize();
  if (size == logicalSize_) return;
  // Stored before the signal, so handlers already read the new size.
  logicalSize_ = size;
  emit videoLogicalSizeChanged();
}

}  // namespace app
