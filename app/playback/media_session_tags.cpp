// SPDX-License-Identifier: GPL-3.0-or-later
// What the media says about itself: its tags, read once the core has loaded it,
// and its cover, found later off the UI thread. Each replaces the record whole.
#include "playback/media_session.h"
#include "sound/media_tags.h"

namespace app {

void MediaSession::takeTags() {
  if (now_->empty() || now_->generation != loadedGeneration_) return;
  MediaTags tags = mediaTagsFrom([this](const std::string& key) { return mpv_->getProperty(key); });
  if (tags == now_->tags) return;
  NowPlaying known = *now_;
  known.tags = std::move(tags);
  replaceNowPlaying(std::move(known));
  if (now_->shown) updateWindowTitle();
}

void MediaSession::setCover(uint64_t track, std::string coverFile) {
  if (now_->empty() || now_->track != track || now_->coverFile == coverFile) return;
  NowPlaying known = *now_;
  known.coverFile = std::move(coverFile);
  replaceNowPlaying(std::move(known));
}

}  // namespace app
