// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/timeline_link.h"

#include <QQmlEngine>

#include "screen/video_player_screen_state.h"
#include "timeline/preview_frame_item.h"
#include "timeline/seek_preview.h"

namespace app {

void registerTimelineTypes() {
  qmlRegisterUncreatableType<SeekPreview>("Morvelo", 1, 0, "SeekPreviewState", "given by the screen");
  qmlRegisterType<PreviewFrameItem>("Morvelo", 1, 0, "PreviewFrame");
}

void followScreen(SeekPreview& preview, const VideoPlayerScreenState& state) {
  std::shared_ptr<const NowPlaying> now = state.session().nowPlaying();
  // Until the core lists the tracks, a picture is expected; the preview core
  // itself gives none for a file without one.
  const bool picture = state.tracks().all().empty() || state.tracks().hasPicture();
  preview.setNowPlaying(now ? *now : NowPlaying{}, picture);
}

}  // namespace app
