// SPDX-License-Identifier: GPL-3.0-or-later
// The core that will show the start's media is made before the screen is built,
// where it will draw: when the start goes to the native backend, the windowed core
// in the native video host (never a stand-by core that the switch replaces); with
// a file on the command line and the software texture picked before, the default
// core. The first item loads there paused while Qt builds the screen, so that
// libmpv's demuxing and first decode overlap the toolkit's start. The screen then
// takes this core over instead of making one, and its open of the same item sets
// it playing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"
#include "services/render_backend.h"

namespace app {

struct AppContext;
class MpvService;

// What a start knows before the screen exists.
struct EarlyStartInputs {
  // The first command-line item names a file that exists: it loads early
  // (addresses, folders and lists open the ordinary way, through the screen's opener).
  bool firstItemIsFile = false;
  // The backend the user picked in an earlier session, if any.
  std::optional<RenderBackend> picked;
  // Whether the GPU texture backend can run here (a GL scene graph).
  bool gpuTextureAvailable = false;
  // Whether the windowed core's output is known before the scene graph has
  // started: its software output, or OpenGL where the host found hardware.
  bool windowedOutputKnown = false;
};

// The backend whose core is made early, or none: the remembered pick where this
// machine offers it, else the automatic native switch; the software texture's
// only for a file to load (its core is made as soon otherwise). The GPU texture
// path waits for its texture, so it starts the ordinary way.
std::optional<RenderBackend> earlyStartBackend(const EarlyStartInputs& inputs);

// Makes the core and loads the first item if it is a file, as decided above; does
// nothing when the decision is none or a step fails (the screen then starts as
// without).
async::Task<void> openFirstItemEarly(AppContext context);

// The core made early, once; null when there is none (or it was taken).
std::unique_ptr<MpvService> takeEarlyPlayer();
// Drops a core no screen took (at shutdown, before the video host goes).
void dropEarlyPlayer();

}  // namespace app
