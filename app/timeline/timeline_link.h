// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline's pieces as the screen holds them: their QML types, and the state
// they take from the screen on every rebuild.
#pragma once

namespace app {

class SeekPreview;
class VideoPlayerScreenState;

void registerTimelineTypes();
void followScreen(SeekPreview& preview, const VideoPlayerScreenState& state);

}  // namespace app
