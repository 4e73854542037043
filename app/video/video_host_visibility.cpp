// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/video_host_visibility.h"

namespace app {

// Turns the screen's state into the host's wanted visibility and holes, then compares that with
// what was sent, leaving a field empty when it is unchanged.
VideoHostView videoHostView(const VideoHostInputs& in) {
  VideoHostView view;
  if (!in.hostMade) return view;
  view.visible = !in.errorShown && !in.soundOnly && !in.dialogOpen;
  view.holes = in.menuHoles;
  // Replaces the menu holes, since the whole-host cut already covers them.
  if (view.visible && in.connecting) view.holes = {kWholeHost};
  return view;
}

VideoHostChanges videoHostChanges(const VideoHostView& sent, const VideoHostView& wanted) {
  VideoHostChanges changes;
  if (sent.visible != wanted.visible) changes.visible = wanted.visible;
  if (sent.holes != wanted.holes) changes.holes = wanted.holes;
  return changes;
}

}  // namespace app
