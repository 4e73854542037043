// SPDX-License-Identifier: GPL-3.0-or-later
// The player's geometry end to end under Xvfb with openbox: the drawn picture keeps
// the video's aspect on every render backend and at every window size, and the
// window, frame included, stays on small screens at start and with the panel open.
// Screenshots are kept under artifacts/ in the build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using namespace e2e;

constexpr int kBar = 62;
constexpr int kPanel = 240;
constexpr double kAspect = 16.0 / 9.0;

// A 1280x720 clip in one flat orange, so the whole picture can be measured.
const std::string& WideClip() {
  static const std::string path = [] {
    const std::string out = MediaDir() + "/orange_1280x720.mp4";
    if (access(out.c_str(), R_OK) == 0) return out;
    const std::string part = out + ".part.mp4";
    Run({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=0xE67814:s=1280x720:r=30:d=60", "-c:v",
         "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "30", part},
        nullptr, 120000);
    rename(part.c_str(), out.c_str());
    return out;
  }();
  return path;
}

// At least half as bright as the clip's orange, so the picture's edges are taken
// where they are half covered; the bar's yellow accent and grey texts are not.
bool InPicture(Rgb c) { return c.r > 115 && c.g > 40 && c.g < 170 && c.b < 80; }

// The video box the screen computes for a video area of a x v (16:9, at least 320x180).
Rect ExpectedBox(int x, int y, double a, double v) {
  double w = a, h = a / kAspect;
  if (h > v) w = v * kAspect, h = v;
  if (w < 320) w = 320, h = 320 / kAspect;
  if (h < 180) w = 180 * kAspect, h = 180;
  return {x + static_cast<int>(std::lround((a - w) / 2)), y + static_cast<int>(std::lround((v - h) / 2)),
          static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

// The picture's rectangle in `area`: the rows and columns mostly in the picture's
// colour, so that the coloured fringes of anti-aliased text elsewhere do not count.
std::optional<Rect> PictureBounds(const Shot& shot, const Rect& area) {
  std::vector<int> columns(static_cast<size_t>(std::max(area.w, 0))),
      rows(static_cast<size_t>(std::max(area.h, 0)));
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x)
      if (InPicture(shot.at(area.x + x, area.y + y)))
        ++columns[static_cast<size_t>(x)], ++rows[static_cast<size_t>(y)];
  auto span = [](const std::vector<int>& counts, int& first, int& last) {
    const int most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    first = last = -1;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i)
      if (counts[static_cast<size_t>(i)] > std::max(8, most * 2 / 5)) {
        if (first < 0) first = i;
        last = i;
      }
    return first >= 0;
  };
  int left = 0, right = 0, top = 0, bottom = 0;
  if (!span(columns, left, right) || !span(rows, top, bottom)) return std::nullopt;
  return Rect{area.x + left, area.y + top, right - left + 1, bottom - top + 1};
}

std::string Describe(const std::optional<Rect>& r) {
  if (!r) return "no picture";
  char text[96];
  snprintf(text, sizeof text, "picture %dx%d at (%d, %d), aspect %.4f", r->w, r->h, r->x, r->y,
           static_cast<double>(r->w) / r->h);
  return text;
}

// The picture in `area` fills `box` (within 2 px a side) and has the video's aspect
// within 1 %; the render target follows a new size after its debounce.
void ExpectPicture(const std::string& name, const Rect& area, const Rect& box) {
  std::optional<Rect> picture;
  auto right = [&] {
    picture = PictureBounds(Grab(), area);
    return picture && std::abs(picture->w - box.w) <= 2 && std::abs(picture->h - box.h) <= 2 &&
           std::abs(picture->x - box.x) <= 2 && std::abs(picture->y - box.y) <= 2;
  };
  const bool ok = WaitUntil(right, 8000, 200);
  Grab().save("aspect_" + name);
  EXPECT_TRUE(ok) << name << ": " << Describe(picture) << ", box " << box.w << "x" << box.h << " at ("
                  << box.x << ", " << box.y << ")";
  ASSERT_TRUE(picture.has_value()) << name;
  EXPECT_NEAR(static_cast<double>(picture->w) / picture->h / kAspect, 1.0, 0.01)
      << name << ": " << Describe(picture);
}

void ResizeTo(Player& p, int width, int height) {
  ResizeClient(p.window(), 40, 40, width, height);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Rect c = p.client();
        return c.w == width && c.h == height;
      },
      5000))
      << "client is " << p.client().w << "x" << p.client().h << ", not " << width << "x" << height;
}

// Picks option `index` (0 SW RGBA, 1 GPU texture, 2 native) in the settings dialog.
void SwitchBackend(Player& p, int index) {
  p.clickRightButton(0);
  std::vector<Ring> rings;
  ASSERT_TRUE(WaitUntil([&] { return (rings = FindRadioRings(Grab())).size() == 3; }, 5000))
      << "settings dialog not found (" << rings.size() << " rings), see " << Grab().save("layout_settings_not_found");
  Click(rings[index].x - 200, rings[index].y);
  ASSERT_TRUE(WaitUntil(
      [&] {
        rings = FindRadioRings(Grab());
        return rings.size() == 3 && rings[index].accent;
      },
      8000))
      << "option " << index << " not selected";
  Sleep(500);
  Key("Escape");
  ASSERT_TRUE(WaitUntil([&] { return FindRadioRings(Grab()).empty(); }, 5000)) << "dialog still open";
}

class LayoutE2E : public ::testing::Test {
 protected:
  void StartServer(int width, int height) {
    std::string error;
    server_ = XServer::Start(true, &error, width, height);
    ASSERT_TRUE(server_) << error;
  }
  void TearDown() override {
    player_.reset();
    server_.reset();
  }
  // Starts the player and waits for its bar and the native video host.
  Player& StartPlayer(const std::string& tag) {
    player_ = std::make_unique<Player>(tag);
    Player& p = *player_;
    EXPECT_NE(p.findWindow(20000), 0u) << p.stdoutText();
    EXPECT_TRUE(WaitUntil(
        [&] {
          return Grab().share({p.client().x, p.barTop() + 30, 200, 30}, IsPanel) > 0.5;
        },
        10000))
        << "no control bar";
    EXPECT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000)) << "no native video host";
    return p;
  }

  std::unique_ptr<XServer> server_;
  std::unique_ptr<Player> player_;
};

// A 1280x720 clip at an 800x600 client, at 1400x850 and at the minimum box on each
// render backend, and fullscreen on each with the bar hidden.
TEST_F(LayoutE2E, PictureKeepsTheVideoAspectOnEveryBackend) {
  StartServer(1920, 1200);
  Player& p = StartPlayer("aspect");
  if (HasFailure()) return;
  const std::string clip = WideClip();
  ASSERT_TRUE(p.openUrl(clip));
  ASSERT_TRUE(p.waitTitle(AddressTitle(clip)));

  struct Backend {
    const char* name;
    int option;
    bool native;
  } backends[] = {{"native", 2, true}, {"sw_rgba", 0, false}, {"gpu_texture", 1, false}};
  struct Size {
    const char* name;
    int width, height;
  } sizes[] = {{"800x600", 800, 600}, {"1400x850", 1400, 850}, {"minimum_box", 320, 180 + kBar}};

  // The GPU texture backend is offered on Qt's GL scene graph only.
  const char* scene = std::getenv("QSG_RHI_BACKEND");
  const bool gl = scene && std::string(scene) == "opengl";
  for (const Backend& b : backends) {
    SCOPED_TRACE(b.name);
    if (b.option == 1 && !gl) continue;
    ResizeTo(p, 1400, 850);
    if (!b.native) {
      SwitchBackend(p, b.option);
      if (HasFatalFailure()) return;
      // The clip goes on where it was on the new backend.
      ASSERT_TRUE(p.waitTitle(AddressTitle(clip)));
    }
    for (const Size& s : sizes) {
      SCOPED_TRACE(s.name);
      ResizeTo(p, s.width, s.height);
      MoveTo(p.client().x + 10, p.client().y + 10);
      const Rect c = p.client();
      ExpectPicture(std::string(b.name) + "_" + s.name, {c.x, c.y, c.w, c.h - kBar},
                    ExpectedBox(c.x, c.y, c.w, c.h - kBar));
    }
    {
      SCOPED_TRACE("fullscreen");
      ResizeTo(p, 1400, 850);
      p.clickRightButton(2);
      ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1920 && p.client().h == 1200; }, 5000));
      MoveTo(960, 400);
      Sleep(3800);  // the bar hides 3 s after the last pointer move
      // The texture backends draw the box in the whole screen (the bar floats over
      // it); the native video window takes the whole screen while the bar is hidden
      // and the player letterboxes the picture in it.
      ExpectPicture(std::string(b.name) + "_fullscreen", {0, 0, 1920, 1200}, ExpectedBox(0, 0, 1920, 1200));
      Key("Escape");
      ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1400 && p.client().h == 850; }, 5000))
          << "Escape did not leave fullscreen";
    }
  }
}

// The whole window, frame included, inside the work area.
void ExpectOnScreen(const Player& p, const Rect& work, const std::string& what) {
  const Rect f = p.frame();
  EXPECT_GE(f.x, work.x) << what;
  EXPECT_GE(f.y, work.y) << what;
  EXPECT_LE(f.right(), work.right()) << what << ": frame " << f.x << "+" << f.w;
  EXPECT_LE(f.bottom(), work.bottom()) << what << ": frame " << f.y << "+" << f.h;
}

struct ScreenCase {
  const char* name;
  int width, height;
  int taskBar;  // pixels a dock reserves at the bottom
  bool openPanel;
};

class SmallScreenE2E : public LayoutE2E, public ::testing::WithParamInterface<ScreenCase> {};

// At start the window, title bar and control bar included, is on the screen; with
// the panel opened it still is, the panel shows in full, and closing the panel gives
// the window its width back.
TEST_P(SmallScreenE2E, WindowStaysOnTheScreen) {
  const ScreenCase& s = GetParam();
  StartServer(s.width, s.height);
  if (s.taskBar > 0) {
    AddBottomPanel(s.taskBar);
    ASSERT_TRUE(WaitUntil([&] { return WorkArea() && WorkArea()->h == s.height - s.taskBar; }, 5000))
        << "the dock did not reserve its band";
  }
  const std::optional<Rect> work = WorkArea();
  ASSERT_TRUE(work.has_value());
  Player& p = StartPlayer(s.name);
  if (HasFailure()) return;
  Sleep(500);
  Grab().save(std::string("small_screen_") + s.name + "_start");
  ExpectOnScreen(p, *work, "at start");
  EXPECT_GE(p.client().y - p.frame().y, 10) << "no title bar above the client";
  // The bar's button row is on the screen, and its buttons work.
  EXPECT_GT(Grab().share({p.client().x, p.barTop() + 30, 200, 30}, IsPanel), 0.5)
      << "the control bar is not seen";
  if (!s.openPanel) return;

  // A clip plays while the panel opens: the picture keeps to the video area.
  ASSERT_TRUE(p.openUrl(WideClip()));
  ASSERT_TRUE(p.waitTitle(AddressTitle(WideClip())));
  Sleep(700);  // the URL dialog's closing transition takes the pointer until it ends
  const Rect before = p.client();
  p.clickRightButton(1);
  // Below the queue's header and its one row.
  auto panelShown = [&] {
    const Rect c = p.client();
    return Grab().share({c.right() - kPanel + 10, c.y + 140, kPanel - 20, 200}, IsPanel) > 0.8;
  };
  ASSERT_TRUE(WaitUntil(panelShown, 5000)) << "no panel";
  Sleep(800);
  Grab().save(std::string("small_screen_") + s.name + "_panel");
  ExpectOnScreen(p, *work, "with the panel open");
  const Rect open = p.client();
  EXPECT_LE(open.w, before.w + kPanel);
  EXPECT_GE(open.w, before.w);
  // The tabs are in view: the first one is marked.
  EXPECT_GT(Grab().share({open.right() - kPanel + 10, open.y + 36, 100, 6}, IsAccent), 0.1)
      << "tabs not shown";
  // Where the window could not grow by the whole panel, the video area narrowed.
  ExpectPicture(std::string("small_screen_") + s.name + "_video_beside_panel",
                {open.x, open.y, open.w, open.h - kBar},
                ExpectedBox(open.x, open.y, open.w - kPanel, open.h - kBar));

  p.clickRightButton(1, kPanel);
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == before.w; }, 5000))
      << "closing the panel left the window " << p.client().w << " wide, not " << before.w;
  Sleep(500);
  ExpectOnScreen(p, *work, "after the panel closed");
  EXPECT_GT(Grab().share({p.client().x, p.barTop() + 30, 200, 30}, IsPanel), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenE2E,
                         ::testing::Values(ScreenCase{"1024x768", 1024, 768, 0, true},
                                           ScreenCase{"1366x768_task_bar", 1366, 768, 40, true},
                                           ScreenCase{"1600x1000", 1600, 1000, 0, false},
                                           ScreenCase{"1920x1080", 1920, 1080, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window with room to its left but not to its right moves left for the panel and
// grows by all of it.
TEST_F(LayoutE2E, PanelMovesTheWindowLeftWhenTheRightEdgeIsNear) {
  StartServer(1366, 768);
  const std::optional<Rect> work = WorkArea();
  ASSERT_TRUE(work.has_value());
  Player& p = StartPlayer("panel_moves_left");
  if (HasFailure()) return;
  ResizeClient(p.window(), 300, 60, 1000, 600);
  ASSERT_TRUE(WaitUntil([&] { return p.client().x >= 290 && p.client().w == 1000; }, 5000));
  Sleep(500);
  p.clickRightButton(1);
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1000 + kPanel; }, 5000))
      << "the window is " << p.client().w << " wide";
  Sleep(800);
  Grab().save("panel_moved_window_left");
  ExpectOnScreen(p, *work, "with the panel open");
  EXPECT_EQ(p.frame().right(), work->right()) << "moved further than needed";
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Each test starts an X server of the screen size it needs.
  e2e::TestClips();
  return RUN_ALL_TESTS();
}
