// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the real player as a person would: a private X server (Xvfb, optionally
// with openbox), the player process, xdotool for the pointer and the keyboard, X
// screenshots, window titles and the log files.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// ---------------------------------------------------------------------------
// Processes and files

// Runs a program to its end; gives its exit code, -1 when it could not run or timed out.
int Run(const std::vector<std::string>& argv, std::string* output = nullptr, int timeoutMs = 30000);
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 50);
void Sleep(int ms);
// The folder for screenshots kept as test artefacts.
std::string ArtifactDir();
// Test clips made with ffmpeg once per build tree.
inline constexpr double kClipSeconds = 60.0;
struct Clips {
  std::string blueAudio;   // left half blue (30, 80, 220), right half testsrc, 60 s, sine audio
  std::string orangeMute;  // left half orange (230, 120, 20), right half testsrc, 60 s, no audio
  std::string greenAudio;  // left half green (40, 200, 60), right half testsrc, 60 s, sine audio
};
const Clips& TestClips();
// A clip at `path` made once: left half `colour` (ffmpeg's colour syntax), right
// half the moving test pattern, 640 x 360, `seconds` long, with a sine tone when
// `audio`.
std::string MakeClip(const std::string& path, const std::string& colour, int seconds, bool audio = false);
std::string MediaDir();
// A dark-blue (0x103050) 640x360 clip with two audio tracks and two subtitle
// tracks, the first of each flagged default, made once as
// MediaDir()/<folder>/tracks.mkv. Audio sources are lavfi filters with `d=` left
// for the length (e.g. "sine=f=440:d="); subtitles are texts shown throughout.
struct TracksClipRecipe {
  std::string folder;
  int seconds = 60;
  std::string firstAudio, secondAudio;
  std::string firstSubtitle, secondSubtitle;
};
std::string MakeTracksClip(const TracksClipRecipe& recipe);

// ---------------------------------------------------------------------------
// X server

class XServer {
 public:
  // Xvfb `width` x `height` x 24 on a free display, with openbox when `windowManager`.
  static std::unique_ptr<XServer> Start(bool windowManager, std::string* error, int width = 1920,
                                        int height = 1200);
  ~XServer();
  const std::string& display() const { return display_; }
  bool windowManager() const { return windowManager_; }

 private:
  XServer() = default;
  pid_t xvfb_ = -1;
  pid_t openbox_ = -1;
  bool windowManager_ = false;
  std::string display_;
};

// Closes the test's own connection to the current display; call it before a display
// started outside XServer goes (Xlib ends the process when its server vanishes).
void CloseDisplayConnection();

// ---------------------------------------------------------------------------
// Sound server

// A PulseAudio server of the test's own, as a desktop session has one: a null sink
// whose monitor a test can record, kept on short periods as a sound card's sink
// is, on a private socket with its own runtime and state folders; no system or
// user configuration, no autospawn, no exit when idle.
class SoundServer {
 public:
  static constexpr const char* kSink = "e2e_sink";
  static std::unique_ptr<SoundServer> Start(std::string* error);
  ~SoundServer();
  // For PULSE_SERVER: "unix:<socket>".
  const std::string& address() const { return address_; }
  bool running();
  // RMS level (share of full scale, 0..1) of what reached the sink during `ms`;
  // none, with the reason in `error`, when nothing could be recorded.
  std::optional<double> recordLevel(int ms, std::string* error);
  // `pactl list sink-inputs` on this server.
  std::string sinkInputs();
  // `pactl list sinks` on this server, and the latency its sink reports.
  std::string sinks();
  std::optional<long long> sinkLatencyUs();

 private:
  SoundServer() = default;
  pid_t pid_ = -1;
  std::string dir_;
  std::string address_;
};

// The sound server RunWithXServer started. Every Player reaches it through
// PULSE_SERVER; with MORVELO_E2E_SOUND=0 they find no server (clients never
// start one here) and play without a sound device.
SoundServer* RunningSoundServer();

// True when the suite runs with openbox (MORVELO_E2E_WM=openbox, the default).
bool WantWindowManager();

// The body of a test program's main: GoogleTest under a private X server (with
// openbox when `windowManager`) and a private sound server, with the shared clips
// made first. `running`,
// when given, points at the server while the tests run.
int RunWithXServer(int argc, char** argv, bool windowManager, XServer** running = nullptr);

// ---------------------------------------------------------------------------
// Pixels

struct Rgb {
  int r = 0, g = 0, b = 0;
};
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

// The work area the window manager publishes (_NET_WORKAREA), in root coordinates.
std::optional<Rect> WorkArea();
// Maps a dock along the bottom edge of the screen that reserves `height` pixels, as
// a desktop's task bar does; the window manager takes them out of the work area.
unsigned long AddBottomPanel(int height);
// The same along the top edge.
unsigned long AddTopPanel(int height);

bool Near(Rgb a, Rgb b, int tolerance);
bool IsAccent(Rgb c);  // the accent yellow #FFD400, give or take
bool IsBlack(Rgb c, int tolerance = 12);
bool IsPanel(Rgb c);  // the dark panel colour of the bar and the playlist panel

class Shot {
 public:
  Shot() = default;
  explicit Shot(QImage image) : image_(std::move(image)) {}
  bool valid() const { return !image_.isNull(); }
  Rgb at(int x, int y) const;
  // Mean colour of a rectangle (clipped to the image).
  Rgb mean(const Rect& r) const;
  // Share (0..1) of the rectangle's pixels that satisfy `pred`.
  double share(const Rect& r, const std::function<bool(Rgb)>& pred) const;
  // Mean absolute channel difference between two shots inside `r`.
  double difference(const Shot& other, const Rect& r) const;
  // Centre of the pixels in `r` around which a `block` x `block` square matches `pred`
  // everywhere (filled areas, not thin lines); none when there is no such pixel.
  std::optional<Rect> filledArea(const Rect& r, const std::function<bool(Rgb)>& pred, int block) const;
  // The same filled areas one by one: the bounding box of each connected group of
  // such squares, top to bottom.
  std::vector<Rect> filledShapes(const Rect& r, const std::function<bool(Rgb)>& pred, int block) const;
  // Bounding box of the pixels in `r` that satisfy `pred`.
  std::optional<Rect> bounds(const Rect& r, const std::function<bool(Rgb)>& pred) const;
  // Saves under the artefact folder; gives the path.
  std::string save(const std::string& name) const;
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

// The whole screen of the current display.
Shot Grab();

// ---------------------------------------------------------------------------
// Input (xdotool) at root coordinates

void Click(int x, int y, int button = 1);
void DoubleClick(int x, int y);
void MoveTo(int x, int y);
void Key(const std::string& keysym);
void Type(const std::string& text);
// Holds `text` as the CLIPBOARD selection until the next call or the end of the process.
void SetClipboard(const std::string& text);
void StopClipboard();

// ---------------------------------------------------------------------------
// The player

// The player's file dialog is shown in the window whose client area is `client`.
bool FileDialogShown(const Shot& shot, const Rect& client);

class Player {
 public:
  // Starts bin/tavix_player with TMPDIR set to a fresh folder of its own, under the
  // locale of the UI's own language (LANG=zh_CN.UTF-8, LC_ALL unset) as a user's
  // session would, and `env` on top (an empty value unsets the variable).
  // `arguments` follow the program's name on its command line.
  explicit Player(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& env = {},
                  const std::vector<std::string>& arguments = {});
  ~Player();

  pid_t pid() const { return pid_; }
  const std::string& tmpDir() const { return tmp_; }
  bool running();
  // Exit code, or -1 for a signal; waits at most `timeoutMs`. Nothing while it runs.
  std::optional<int> waitExit(int timeoutMs);

  // The top-level client window (with WM_STATE under a window manager), once mapped.
  unsigned long findWindow(int timeoutMs);
  // Whether the runner log held "next frame callback" when findWindow first saw
  // the window shown (none before it has).
  std::optional<bool> firstFrameLoggedWhenShown() const { return firstSight_; }
  unsigned long window() const { return window_; }
  std::string title() const;
  bool waitTitle(const std::string& title, int timeoutMs = 8000) const;
  // Client area in root coordinates.
  Rect client() const;
  // The whole window in root coordinates: the client plus the window manager's frame
  // (_NET_FRAME_EXTENTS; the client alone without a window manager).
  Rect frame() const;
  // Child windows of the client (the UI view and, in native mode, the video host).
  std::vector<unsigned long> children() const;
  // True when a mapped video host (a child window other than the UI view) exists.
  bool videoHostShown() const;
  // The shown video host's place in root coordinates (the child window that is
  // not the whole client); none while no host shows.
  std::optional<Rect> videoHostBounds() const;

  // The layout as the screen computes it for the current client size.
  Rect videoArea() const;  // above the control bar
  Rect videoBox() const;   // 16:9 in the video area, centred
  int barTop() const;      // root y of the control bar
  int buttonRowY() const;  // root y of the button row's centre
  // Root x of the left-group button at `index` (0 play/pause ... 5 open URL) and of
  // the right-group button `fromRight` places from the right end (0 settings,
  // 1 playlist, 2 fullscreen).
  int leftButtonX(int index) const;
  int rightButtonX(int fromRight, int panelWidth = 0) const;
  // The accent part of the volume slider's last 90 px (left of the tracks button),
  // as a share: 1 at full volume, 0 muted. `panelWidth`: the side panel's, when shown.
  double volumeShare(int panelWidth = 0) const;
  void clickLeftButton(int index);
  void clickRightButton(int fromRight, int panelWidth = 0);

  // Playback position as a share (0..1) of the seek track, read from the accent part
  // of the seek slider; none without a seek slider.
  std::optional<double> seekShare(const Shot& shot, int panelWidth = 0) const;

  // The video box shows `colour` in its left half (the clips' solid half).
  bool showsColour(const Shot& shot, Rgb colour, int tolerance = 30) const;
  bool waitColour(Rgb colour, int timeoutMs = 8000) const;
  // The right half of the video box changes over `ms` (the testsrc half moves).
  bool videoMoves(int ms = 600) const;
  // The queue tab of the open side panel (240 px at the right of the client):
  // the root rectangle of row `index` (rows of 28 px under the 40 px tabs and the
  // 30 px header), and its remove button's centre.
  Rect queueRow(int index) const;
  Rect queueRemoveButton(int index) const;
  // How many rows the tab lists (rows with text, from the top down), and the
  // row marked as playing (its name in the accent colour).
  int queueRowsShown(const Shot& shot) const;
  std::optional<int> queuePlayingRow(const Shot& shot) const;

  // The body is in the error state: white text centred in the video area (the
  // control bar stays under it).
  bool showsErrorText(const Shot& shot) const;
  std::optional<Rect> errorTextBounds(const Shot& shot) const;

  // Opening media as a person does.
  // Through the bar's button, or its key (Ctrl+L, Ctrl+O) where `viaKey`.
  bool openUrl(const std::string& text, bool viaClipboard = false, bool viaKey = false);
  bool openFileDialog(const std::string& path, bool viaKey = false);
  bool dropFile(const std::string& path);
  // One drop carrying several files (or folders), in this order.
  bool dropFiles(const std::vector<std::string>& paths);
  bool dropUri(const std::string& uri);

  // Closes as a person does (Alt+F4 under openbox, WM_DELETE_WINDOW otherwise) and
  // gives the exit code (-1 for a crash or a hang).
  int close(bool altF4);
  // Texts of the runner log's lines (after "] ").
  std::vector<std::string> runnerLog() const;
  bool crashReportExists() const;
  std::string stdoutText() const;
  // The QML warnings in the player's output so far (see qml_warnings.h). Every
  // one fails the test when the player goes.
  std::vector<std::string> qmlWarnings() const;

 private:
  std::string tmp_;
  pid_t pid_ = -1;
  std::optional<int> exit_;
  unsigned long window_ = 0;
  std::optional<bool> firstSight_;
};

// Sends WM_DELETE_WINDOW to `window`, as a window manager does for its close button.
void SendDeleteWindow(unsigned long window);
// Resizes and moves a top-level client as a person dragging its frame would.
void ResizeClient(unsigned long window, int x, int y, int width, int height);
// Root position of the dialog button filled with `pred`'s colour in `area`: the lowest
// connected area of that colour with a button's size (a selected line of text in
// the same colour is lower than a button, and lies above the dialog's button row).
std::optional<Rect> FindButton(const Shot& shot, const std::function<bool(Rgb)>& pred, const Rect& area);
// Radio rings of the settings dialog, top to bottom (centres), and which one is accented.
struct Ring {
  int x = 0, y = 0;
  bool accent = false;
};
std::vector<Ring> FindRadioRings(const Shot& shot);
// Picks the render backend at `index` of the settings dialog's list (0 SW RGBA,
// 1 GPU texture, 2 native) through its gear button, waits for its ring to take the
// accent and closes the dialog with Escape; false when the ring never did.
bool SelectBackend(Player& p, int index);
std::string FileUri(const std::string& path);
// The window title while `address` (text opened through the address dialog) plays:
// past 60 characters its first 57 and "...", so the expectation does not depend on
// how long the checkout's path is.
std::string AddressTitle(const std::string& address);

}  // namespace e2e
