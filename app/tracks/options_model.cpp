// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/options_model.h"

#include "screen/video_player_screen_state.h"

namespace app {

// Mirrors the playback options for QML. read() copies the current values and records which
// changed; notify() then emits their signals.
OptionsModel::OptionsModel(QObject* parent) : QObject(parent) {
  for (double step : PlaybackOptions::speedSteps()) speedSteps_ << step;
}

void OptionsModel::read(const VideoPlayerScreenState& s) {
  const PlaybackOptions& options = s.options();
  changes_.set(loopMode_, static_cast<int>(options.loop()), &OptionsModel::loopModeChanged);
  changes_.set(shuffle_, s.opener().shuffle(), &OptionsModel::shuffleChanged);
  // The text depends on the speed alone, so it is built again only when the speed changed.
  if (!changes_.set(speed_, options.speed(), &OptionsModel::speedChanged)) return;
  changes_.set(speedText_, QString::fromStdString(PlaybackOptions::speedText(speed_)),
               &OptionsModel::speedTextChanged);
}

}  // namespace app
