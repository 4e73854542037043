// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/now_playing_model.h"

#include "chrome/shortened_text.h"
#include "screen/video_player_screen_state.h"

namespace app {

void NowPlayingModel::read(const VideoPlayerScreenState& s) {
  const MediaSession& media = s.session();
  changes_.set(hasMedia_, media.hasMedia(), &NowPlayingModel::hasMediaChanged);
  changes_.set(audioOnly_, s.tracks().audioOnly(), &NowPlayingModel::audioOnlyChanged);
  const std::string& name = media.displayName();
  if (name == name_) return;
  name_ = name;
  changes_.set(displayName_, shortenedText(name_), &NowPlayingModel::displayNameChanged);
}

}  // namespace app
