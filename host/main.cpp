// tavix_player: creates the one top-level window, which runs the UI engine and the
// UI application, and runs the event loop until that window is destroyed.
#include <malloc.h>

#include <QGuiApplication>
#include <QScreen>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "entry_arguments.h"
#include "placement.h"
#include "scene_graph_choice.h"
#include "vextro/engine.h"
#include "vextro_window.h"

int main(int argc, char** argv) {
  // Nothing runs before the crash filter.
  diagnostics::InstallCrashFilter();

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

  // Read before Qt takes out the options it knows.
  std::vector<std::string> entryArguments = CollectEntryArguments(argc, argv);

  QGuiApplication application(argc, argv);
  // The loop ends when the top-level window is destroyed, not when windows close.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // Before any window: the scene graph that fits this machine.
  ChooseSceneGraph();

  vextro::EngineProject project = vextro::EngineProject::fromDataFolder("data");
  project.entryArguments = std::move(entryArguments);

  VextroWindow window(project);

  // The window manager adds its frame to the client size on its own, so the size
  // computed here is the client size; no frame is known before the window is mapped.
  QScreen* screen = placement::StartScreen();
  const placement::InitialPlacement place = placement::ComputeInitialPlacement(
      placement::ScreenDpi(screen), placement::FrameMargins{}, placement::WorkAreaOf(screen));

  if (!window.Create(QStringLiteral("Morvelo"), QPoint(place.x, place.y), QSize(place.width, place.height))) {
    RunnerLog("window.Create failed");
    return 1;
  }
  window.SetQuitOnDestroy(true);
  RunnerLog("entering message loop");
  QGuiApplication::exec();
  RunnerLog("message loop exited");
  return 0;
}
