// SPDX-License-Identifier: GPL-3.0-or-later
// What the native video host window should be, from what the screen shows: the
// one place that decides whether it is on screen and which holes it leaves.
#pragma once

#include <optional>
#include <vector>

#include "services/window_service.h"

namespace app {

struct VideoHostInputs {
  bool hostMade = false;              // a host window exists (native backend, or a switch into it)
  bool errorShown = false;            // the view draws the error text where the video is
  bool soundOnly = false;             // media without a picture: the view draws its own display there
  bool dialogOpen = false;            // a dialog drawn in the view is open over the video area
  std::vector<DeviceRect> menuHoles;  // open menus, cut out of the host
};

struct VideoHostView {
  bool visible = false;
  std::vector<DeviceRect> holes;
  bool operator==(const VideoHostView&) const = default;
};

// The view drawn in the window sits under the host: the host leaves whenever the
// view must be seen there (an error text, the sound-only display, a dialog), and
// leaves holes where menus are open.
VideoHostView videoHostView(const VideoHostInputs& in);

// What has to be sent to a host that shows `sent` so that it shows `wanted`.
struct VideoHostChanges {
  std::optional<bool> visible;
  std::optional<std::vector<DeviceRect>> holes;
};
VideoHostChanges videoHostChanges(const VideoHostView& sent, const VideoHostView& wanted);

}  // namespace app
