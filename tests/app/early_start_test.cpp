// SPDX-License-Identifier: GPL-3.0-or-later
// Which core a start makes before its screen: the one its media will show on.
#include "shell/early_start.h"

#include <gtest/gtest.h>

namespace {

using app::EarlyStartInputs;
using app::RenderBackend;

// Checks earlyStartBackend against a table of start inputs and the core expected to be made first.
// Rows that differ in one input show what that input decides: the software rows differ only in the
// first, the GPU rows only in the third.
TEST(EarlyStart, TheCoreMadeFirstIsTheOneTheStartShowsItsMediaOn) {
  const auto native = RenderBackend::nativeWindow, sw = RenderBackend::swRgba,
             gpu = RenderBackend::gpuExternalTexture;
  struct Case {
    const char* name;
    EarlyStartInputs in;
    // Empty means that no core is made ahead of the screen.
    std::optional<RenderBackend> core;
  } cases[] = {
      {"nothing picked: the automatic native switch", {true, std::nullopt, false, true}, native},
      {"nothing picked, no file: still no stand-by core first", {false, std::nullopt, false, true}, native},
      {"native picked", {true, native, true, true}, native},
      {"the windowed output waits for the scene graph", {true, std::nullopt, true, false}, std::nullopt},
      {"software texture picked", {true, sw, false, true}, sw},
      {"software texture picked, nothing to load", {false, sw, false, true}, std::nullopt},
      {"GPU texture picked: it waits for its texture", {true, gpu, true, true}, std::nullopt},
      {"GPU texture picked where it cannot run: the native switch", {true, gpu, false, true}, native},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional equals only another empty one, so "none" is checked as strictly as a
    // backend.
    EXPECT_EQ(app::earlyStartBackend(c.in), c.core);
  }
}

}  // namespace
