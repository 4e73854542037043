// SPDX-License-Identifier: GPL-3.0-or-later
// tavix_player: creates the one top-level window, which runs the UI engine and the
// UI application, and runs the event loop until that window is destroyed.
#include <dlfcn.h>
#include <malloc.h>

#include <QGuiApplication>
#include <QScreen>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "accessible_windows.h"
#include "command_line.h"
#include "diagnostics.h"
#include "placement.h"
#include "platform_choice.h"
#include "remembered_window.h"
#include "scene_graph_choice.h"
#include "shutdown_signals.h"
#include "single_instance.h"
#include "vextro/engine.h"
#include "vextro_window.h"
#include "working_folder.h"

namespace {

void LoadMediaEngineInBackground() {
  // Looked up along this program's run path (the bridge sits beside it); the
  // result is used, so the call is made from this code.
  std::thread([] {
    if (!dlopen("libcorvane.so", RTLD_NOW | RTLD_LOCAL)) dlerror();
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing runs before the crash filter.
  diagnostics::InstallCrashFilter();
  // Before any other thread: logout and Ctrl+C close the window once it exists.
  shutdown_signals::Install();

  // Each core starts and ends a few dozen decoder, demuxer and output threads per
  // file. With an allocator arena for every thread, memory freed in arenas whose
  // threads are gone stays resident and a long session keeps growing; two arenas
  // hold the footprint to what is in use at no measurable cost to playback.
  mallopt(M_ARENA_MAX, 2);
  // Large blocks (frame and texture buffers, decoder pools) always get their own
  // mapping, which goes back to the system when they are freed; otherwise the
  // allocator raises this threshold as such blocks come and go, and places them
  // in the heap, where they leave holes that stay resident.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);

  // Read before the Qt application exists: --help and --version need no display,
  // and Qt would take out its options from the file names too, even after "--".
  commandline::CommandLine commandLine = commandline::ParseCommandLine(argc, argv);
  switch (commandLine.action) {
    case commandline::Action::kHelp:
      std::fputs(commandline::UsageText(argc > 0 ? argv[0] : "tavix_player").c_str(), stdout);
      return 0;
    case commandline::Action::kVersion:
      std::fputs(commandline::VersionText().c_str(), stdout);
      return 0;
    case commandline::Action::kBadUsage:
      std::fprintf(stderr, "%s\n", commandLine.error.c_str());
      return commandline::kBadUsageExitCode;
    case commandline::Action::kRun:
      break;
  }

  // An X11 program, also in a Wayland session (through Xwayland), unless the user
  // chose a platform; without an X display one line says so, before Qt would abort.
  const platformchoice::Decision platform =
      platformchoice::Decide(std::getenv("QT_QPA_PLATFORM"), commandLine.platform);
  if (platform.chooseXcb) {
    commandLine.qtArguments.emplace_back("-platform");
    commandLine.qtArguments.emplace_back("xcb");
  }
  if (platform.needsXDisplay && !platformchoice::XDisplayReachable(commandLine.display)) {
    std::fprintf(stderr, "%s\n", platformchoice::NoXDisplayMessage(commandLine.display).c_str());
    return platformchoice::kNoDisplayExitCode;
  }
  // The desktop's own file dialog through the portal, unless the user chose a theme.
  if (platformchoice::ChoosePortalTheme(
          std::getenv("QT_QPA_PLATFORMTHEME"), commandLine.platformTheme,
          platformchoice::PortalActivatable(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                                            std::getenv("HOME")))) {
    commandLine.qtArguments.emplace_back("-platformtheme");
    commandLine.qtArguments.emplace_back(platformchoice::kPortalTheme);
  }
  std::optional<placement::GeometryRequest> requestedGeometry;
  if (!commandLine.geometry.empty()) {
    requestedGeometry = placement::ParseGeometry(commandLine.geometry);
    if (!requestedGeometry)
      std::fprintf(stderr, "tavix_player: ignoring -geometry '%s' (expected WxH+X+Y)\n",
                   commandLine.geometry.c_str());
  }

  // Qt gets the program name and its own options only; it keeps argv for its lifetime.
  std::vector<char*> qtArgv;
  for (std::string& argument : commandLine.qtArguments) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(commandLine.qtArguments.size());
  accessible_windows::Install();
  QGuiApplication application(qtArgc, qtArgv.data());
  // Qt's application object takes every locale category from the environment;
  // libmpv refuses to create a core unless numbers are formatted and parsed the C
  // way. Set here, before any core exists and before the media engine's loader
  // or a D-Bus thread starts (the X connection's event reader, the one other
  // thread yet, reads no locale); text, messages and file names keep the user's
  // locale (UTF-8 names).
  std::setlocale(LC_NUMERIC, "C");
  // The loop ends when the top-level window is destroyed, not when windows close.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // Docks and task bars match the window to its desktop entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.morvelo.Morvelo"));

  // Relative names mean this start's folder, here and in a running player alike;
  // when it cannot be read they stay here, where the UI says what is missing.
  const bool absolute = working_folder::MakeItemsAbsolute(commandLine.items, working_folder::Current());
  // "Open with" while a player runs: its queue takes the items, and this start ends.
  if (!commandLine.newWindow && !commandLine.items.empty() && absolute &&
      single_instance::HandToRunningPlayer(commandLine.items))
    return 0;
  // The media engine (libmpv with the ~250 libraries it needs, about 0.1 s) loads
  // on a thread of its own from here, after the locale is set, while the scene
  // graph, the window and the UI engine are made; the app finds it loaded.
  LoadMediaEngineInBackground();
  // Before any window: the scene graph that fits this machine.
  ChooseSceneGraph();

  vextro::EngineProject project = vextro::EngineProject::fromDataFolder("data");
  project.entryArguments = std::move(commandLine.items);

  VextroWindow window(project);

  // The whole window, the window manager's frame included, starts inside the work
  // area: the frame is asked for before the window exists. A window manager that
  // publishes no work area or no frame extents leaves room for a frame of any usual
  // size.
  QScreen* screen = placement::StartScreen();
  const std::optional<placement::FrameMargins> frame = placement::ExpectedFrame();
  placement::StartOptions options;
  options.windowManagerHints = frame.has_value() && placement::WorkAreaPublished();
  options.requested = requestedGeometry;
  const placement::InitialPlacement place = placement::ComputeInitialPlacement(
      placement::ScreenDpi(screen), frame.value_or(placement::FrameMargins{}), placement::WorkAreaOf(screen),
      options);
  // Where the window was last time, when all of it fits on a screen that exists
  // now; a -geometry given on the command line wins over it.
  QRect start(place.x, place.y, place.width, place.height);
  const placement::FrameMargins margins = frame.value_or(placement::FrameMargins{});
  // The remembered place is in logical units, the frame extents in device pixels.
  const double scale = placement::ScreenDpi(screen) / placement::kReferenceDpi;
  const auto logical = [scale](int device) { return static_cast<int>(std::ceil(device / scale)); };
  if (!requestedGeometry)
    if (auto remembered = remembered_window::Load(QMargins(logical(margins.left), logical(margins.top),
                                                           logical(margins.right), logical(margins.bottom))))
      start = *remembered;

  if (!window.Create(QStringLiteral("Morvelo"), start.topLeft(), start.size())) {
    RunnerLog("window.Create failed");
    return 1;
  }
  window.SetQuitOnDestroy(true);
  shutdown_signals::CloseOnSignal([&window](int) { window.close(); });
  RunnerLog("entering message loop");
  QGuiApplication::exec();
  RunnerLog("message loop exited");
  return 0;
}
