// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/transport_model.h"

#include <algorithm>
#include <cmath>

#include "screen/video_player_screen_state.h"

namespace app {

namespace {
// The whole seconds fmtTime shows for `seconds` (it rounds and clamps so).
long long wholeSeconds(double seconds) {
  // NaN and infinity count as 0; std::clamp and the integer cast below need a finite number to
  // give a defined result.
  if (!std::isfinite(seconds)) return 0;
  // Rounding comes before the clamp, so 64.5 gives 65 and -0.4 gives 0. The upper bound, 2^30,
  // keeps the cast within long long.
  return static_cast<long long>(std::clamp(std::round(seconds), 0.0, 1073741824.0));
}
}  // namespace

void TransportModel::read(const VideoPlayerScreenState& s) {
  const MediaSession& media = s.session();
  // changes_ pairs a new value with the signal that belongs to it; notify() has it emit them
  // afterwards, once the fields are set.
  changes_.set(position_, media.position(), &TransportModel::positionChanged);
  changes_.set(duration_, media.duration(), &TransportModel::durationChanged);
  changes_.set(paused_, media.isPaused(), &TransportModel::pausedChanged);
  changes_.set(playing_, s.isPlaying(), &TransportModel::playingChanged);
  changes_.set(stopped_, media.isStopped(), &TransportModel::stoppedChanged);
  changes_.set(seeking_, media.isSeeking(), &TransportModel::seekingChanged);
  changes_.set(seekValue_, media.seekValue(), &TransportModel::seekValueChanged);
  changes_.set(volume_, media.volume(), &TransportModel::volumeChanged);
  changes_.set(muted_, media.isMuted(), &TransportModel::mutedChanged);

  const double shown = media.isSeeking() ? media.seekValue() : media.position();
  const std::pair<long long, long long> seconds{wholeSeconds(shown), wholeSeconds(media.duration())};
  // Ticks from 12.6 to 13.4 both round to 13 and build no string. The initial pair of -1 can't
  // come out of wholeSeconds, so the first read builds the text.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  changes_.set(timeText_,
               QString::fromStdString(VideoPlayerScreenState::_fmtTime(shown) + " / " +
                                      VideoPlayerScreenState::_fmtTime(media.duration())),
               &TransportModel::timeTextChanged);
}

}  // namespace app
