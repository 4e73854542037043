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
  bool connecting = false;            // a network source opens: the view draws that where the picture will be
  std::vector<DeviceRect> menuHoles;  // open menus, cut out of the host
};

struct VideoHostView {
  bool visible = false;
  std::vector<DeviceRect> holes;
  bool operator==(const VideoHostView&) const = default;
};

// The view drawn in the window sits under the host: the host leaves whenever the
// view must be seen there (an error text, the sound-only display, a dialog), and
// leaves holes where menus are open. While a network source is being reached
// nothing is drawn in the host yet: it stays mapped (the core's video output is
// made on a mapped window, or it can stay black) but all of it is cut away, so
// the view's indicator shows.
VideoHostView videoHostView(const VideoHostInputs& in);

// A hole larger than any host: cuts all of it away.
inline constexpr DeviceRect kWholeHost{0, 0, 32767, 32767};

// What has to be sent to a host that shows `sent` so that it shows `wanted`.
struct VideoHostChanges {
  std::optional<bool> visible;
  std::optional<std::vector<DeviceRect>> holes;
};
VideoHostChanges videoHostChanges(const VideoHostView& sent, const VideoHostView& wanted);

}  // namespace app
