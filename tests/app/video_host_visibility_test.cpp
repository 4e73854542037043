// SPDX-License-Identifier: GPL-3.0-or-later
// The native video host's state from what the screen shows, and what is sent
// to bring a host from one state to another.
#include "video/video_host_visibility.h"

#include <gtest/gtest.h>

namespace {

using app::DeviceRect;
using app::VideoHostInputs;
using app::VideoHostView;

// Not empty, so a row that keeps the menu's hole can't be confused with one that expects `{}`.
const std::vector<DeviceRect> kMenu{{10, 20, 200, 300}};

// Each row names only the inputs it sets and leaves the rest at their defaults. Designated
// initialisers must follow the declaration order of `VideoHostInputs`, so reordering its fields
// can stop these rows compiling.
TEST(VideoHostVisibility, WhatTheHostShowsForWhatTheScreenShows) {
  struct Case {
    const char* name;
    VideoHostInputs in;
    VideoHostView want;
  };
  // Hidden doesn't always mean no holes: an error text with a menu open gives `{false, kMenu}`,
  // but a dialog while connecting gives `{false, {}}`, without `kWholeHost`. While connecting with
  // a menu open, the single whole cut replaces the menu's rectangle rather than joining it.
  const Case cases[] = {
      {"no host: nothing to show", {.hostMade = false}, {false, {}}},
      {"no host, a menu open: no holes either", {.hostMade = false, .menuHoles = kMenu}, {false, {}}},
      {"playing video", {.hostMade = true}, {true, {}}},
      {"an error text", {.hostMade = true, .errorShown = true}, {false, {}}},
      {"sound only: the view's own display", {.hostMade = true, .soundOnly = true}, {false, {}}},
      {"a dialog", {.hostMade = true, .dialogOpen = true}, {false, {}}},
      {"a dialog over an error text",
       {.hostMade = true, .errorShown = true, .dialogOpen = true},
       {false, {}}},
      {"a menu over the video: a hole", {.hostMade = true, .menuHoles = kMenu}, {true, kMenu}},
      {"a menu over an error text: hidden, holes kept for when it shows",
       {.hostMade = true, .errorShown = true, .menuHoles = kMenu},
       {false, kMenu}},
      {"an address being reached: mapped, all of it cut away",
       {.hostMade = true, .connecting = true},
       {true, {app::kWholeHost}}},
      {"an address being reached, a menu open: the whole cut covers the menu",
       {.hostMade = true, .connecting = true, .menuHoles = kMenu},
       {true, {app::kWholeHost}}},
      {"an address being reached under a dialog: hidden for the dialog",
       {.hostMade = true, .dialogOpen = true, .connecting = true},
       {false, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::videoHostView(c.in), c.want);
  }
}

// An empty optional means there is nothing to send for that part; `false` and an empty list are
// real changes.
TEST(VideoHostVisibility, OnlyWhatChangedIsSent) {
  struct Case {
    const char* name;
    VideoHostView sent, wanted;
    std::optional<bool> visible;
    std::optional<std::vector<DeviceRect>> holes;
  };
  // When the menu closes, `kMenu` to `{}` must give an engaged empty list, since `nullopt` would
  // leave the old hole in place.
  const Case cases[] = {
      {"the same: nothing", {true, kMenu}, {true, kMenu}, std::nullopt, std::nullopt},
      {"hidden", {true, {}}, {false, {}}, false, std::nullopt},
      {"shown again", {false, {}}, {true, {}}, true, std::nullopt},
      {"a menu opens", {true, {}}, {true, kMenu}, std::nullopt, kMenu},
      {"the menu closes", {true, kMenu}, {true, {}}, std::nullopt, std::vector<DeviceRect>{}},
      {"both at once", {false, kMenu}, {true, {}}, true, std::vector<DeviceRect>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both arguments have the same type, so swapping them would still compile but turn the
    // "hidden" row's `false` into `true`.
    const app::VideoHostChanges changes = app::videoHostChanges(c.sent, c.wanted);
    // Compares the optionals themselves, so an engaged `false` does not match `nullopt`.
    EXPECT_EQ(changes.visible, c.visible);
    EXPECT_EQ(changes.holes, c.holes);
  }
}

}  // namespace
