// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e_support.h"

// Qt before Xlib: Xlib defines macros (None, Bool, ...) that clash with Qt's names.
// clang-format off
#include <QUrl>
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "qml_warnings.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
// Zero point of the times in Run's trace: it is set while the program loads, so the trace counts
// from about the start of the process.
const Clock::time_point g_origin = Clock::now();

// On the steady clock, so a change of the wall time neither stretches nor cuts a timeout.
long long ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// Forks and execs `argv` with stdin on /dev/null and stdout/stderr on `outFd`
// (or /dev/null); the child dies with the test process.
pid_t Spawn(const std::vector<std::string>& argv, int outFd, int keepFd = -1,
            const std::vector<std::pair<std::string, std::string>>& env = {}) {
  // The parent returns here with the child's pid, or -1 when fork fails; what follows runs in the
  // child. The caller has to reap the pid, as Run, Terminate and Player::waitExit do.
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The setting outlives execvp, so it also holds for the program started below. Linux ties it to
  // the thread that forked: a Spawn from a short-lived thread would lose its child when that
  // thread ends.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, 0);
  dup2(outFd >= 0 ? outFd : devNull, 1);
  dup2(outFd >= 0 ? outFd : devNull, 2);
  // Inherited descriptors must not leak into the program. A long-lived child that held the write
  // end of one of Run's pipes would keep that pipe from reaching end of file. keepFd is spared for
  // a program that is told a descriptor number, as Xvfb is with -displayfd.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  // Pairs are applied in order and overwrite, so the last one of a name wins; Player's constructor
  // relies on that. An empty value removes the variable instead of setting it to "".
  for (const auto& [name, value] : env) {
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
  // The pointers lead into argv's own strings, which live until the exec. execvp needs the closing
  // null, and argv must hold at least the program's name.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached when the exec failed; 127 is what a shell reports for a command it cannot find. _exit
  // skips the exit handlers and the buffered output that were copied from the parent.
  _exit(127);
}

// Asks with SIGTERM, looks 100 times at 20 ms steps (about 2 s), then kills. The pid is reaped on
// either way and set to -1, so a second call does nothing. The guard matters: kill with 0 or -1
// would signal a whole group of processes.
void Terminate(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// A fresh folder for one player under the build folder. The base may exist already, so mkdir's
// result is not looked at; an empty string comes back when mkdtemp fails.
std::string MakeTempFolder(const std::string& tag) {
  const std::string base = std::string(E2E_BUILD_DIR) + "/tmp";
  mkdir(base.c_str(), 0700);
  std::string pattern = base + "/" + tag + "-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable copy with its own closing
  // zero.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  return made ? std::string(made) : std::string();
}

// Not owned: RunWithXServer sets it while its SoundServer lives and clears it before that is
// destroyed. Null outside the test run.
SoundServer* g_sound = nullptr;

// One Xlib connection per display name, for the test thread.
Display* g_display = nullptr;
// The DISPLAY value g_display was opened for; Dpy compares it to notice that the server changed.
std::string g_displayName;

// Opens the connection at the first use and again whenever DISPLAY names another server. Null when
// DISPLAY is unset or the open failed; after a failure the next call tries again, since g_display
// is null then. Windows made on the old connection go with it.
Display* Dpy() {
  const char* current = getenv("DISPLAY");
  if (!current) return nullptr;
  if (g_display && g_displayName == current) return g_display;
  if (g_display) XCloseDisplay(g_display);
  g_displayName = current;
  g_display = XOpenDisplay(current);
  return g_display;
}

// Before its server goes: a later server may get the same display name.
void CloseDpy() {
  if (g_display) XCloseDisplay(g_display);
  g_display = nullptr;
  g_displayName.clear();
}

// Creates the atom when the server does not know it yet (the False), so a name no client has used
// still gives a valid atom. Needs an open display.
Atom A(const char* name) { return XInternAtom(Dpy(), name, False); }

// Reads a whole property as raw bytes, up to 2^20 units of four bytes. A property that does not
// exist, or a window that has gone, gives nullopt; one that exists without content gives an empty
// vector, so callers check the size before they copy.
std::optional<std::vector<unsigned char>> Property(Window w, Atom property, Atom* typeOut = nullptr) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(Dpy(), w, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success ||
      type == None) {
    if (data) XFree(data);
    return std::nullopt;
  }
  // Xlib hands out format 32 items as C longs, eight bytes each on 64-bit Linux, not four: the
  // four numbers of _NET_FRAME_EXTENTS arrive as 32 bytes. Formats 8 and 16 take one and two
  // bytes.
  const size_t bytes = count * (format == 32 ? sizeof(long) : static_cast<size_t>(format / 8));
  std::vector<unsigned char> out(data, data + bytes);
  XFree(data);
  if (typeOut) *typeOut = type;
  return out;
}

// The first item of a format 32 property. The type is not checked, so it serves for a window id
// such as _NET_ACTIVE_WINDOW too. nullopt when the property is missing or shorter than one long.
std::optional<long> CardinalProperty(Window w, const char* name) {
  auto bytes = Property(w, A(name));
  if (!bytes || bytes->size() < sizeof(long)) return std::nullopt;
  long value = 0;
  std::memcpy(&value, bytes->data(), sizeof value);
  return value;
}

// IsViewable asks more than being mapped: the window's ancestors have to be mapped as well. A
// window that has gone counts as not viewable.
bool Viewable(Window w) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(Dpy(), w, &attributes) && attributes.map_state == IsViewable;
}

// Direct children, from the bottom of the stack to the top. Empty when the window has none or no
// longer exists.
std::vector<Window> ChildrenOf(Window w) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::vector<Window> out;
  if (XQueryTree(Dpy(), w, &root, &parent, &children, &count)) {
    out.assign(children, children + count);
    if (children) XFree(children);
  }
  return out;
}

// Xlib's default handler ends the process at the first error. The windows looked at here belong to
// other programs and can vanish between two calls; with this handler the call reports failure and
// the caller goes on.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string Xdotool() { return "xdotool"; }

}  // namespace

// ---------------------------------------------------------------------------
// Processes and files

int Run(const std::vector<std::string>& argv, std::string* output, int timeoutMs) {
  // Read once per process: setting the variable after the first Run has no effect. Arguments are
  // cut to 80 characters to keep a line readable.
  static const bool trace = getenv("MORVELO_E2E_TRACE") != nullptr;
  if (trace) {
    std::string line;
    for (const auto& a : argv) line += a.substr(0, 80) + " ";
    fprintf(stderr, "[%6lld ms] %s\n", ElapsedMs(g_origin), line.c_str());
  }
  // One pipe takes both output streams of the program, in the order they were written. The return
  // value is the exit code, or -1 when the pipe failed, the time ran out or a signal ended the
  // program.
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = Spawn(argv, fds[1]);
  // While this process held a write end of its own, the read below would see no end of file even
  // after the program ended.
  close(fds[1]);
  std::string text;
  const auto start = Clock::now();
  char buffer[4096];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    // One deadline covers reading and the wait for the exit. It is worked out anew on each round,
    // and poll waits 200 ms at most.
    const long long left = timeoutMs - ElapsedMs(start);
    if (left <= 0) break;
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 200))) > 0) {
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      // End of file: nobody holds the write end any more. That does not yet mean the program has
      // ended, hence the wait further down.
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
  }
  // A program still writing after the deadline gets a broken pipe instead of blocking on a full
  // one.
  close(fds[0]);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && ElapsedMs(start) < timeoutMs) usleep(5000);
  // Still running at the deadline: it is killed and reaped so no zombie stays, and `output` keeps
  // what it held before the call.
  if (done != pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  if (output) *output = text;
  // 127 here means that Spawn's child could not start the program.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that does not exist reads as an empty string, so polling callers need no check of their
// own.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what was there. The folder has to exist already, and nothing is reported when the file
// cannot be opened.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Checks before the first sleep, so a condition that already holds costs no time. After the
// deadline it asks once more, so a state reached during the last sleep still counts. A slow `done`
// can carry the wait past timeoutMs, since it is not interrupted.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs) {
  const auto start = Clock::now();
  while (!done()) {
    if (ElapsedMs(start) > timeoutMs) return done();
    usleep(static_cast<useconds_t>(stepMs) * 1000);
  }
  return true;
}

void Sleep(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// Created on demand; mkdir fails harmlessly when the folder exists. It makes one level, so the
// build folder itself must be there.
std::string ArtifactDir() {
  const std::string dir = std::string(E2E_BUILD_DIR) + "/artifacts";
  mkdir(dir.c_str(), 0755);
  return dir;
}

// Makes a clip with one picture, two sound tracks and two subtitle tracks, or returns the one
// already made. The recipe is not compared with an existing file: a recipe that changes needs a
// folder name of its own to take effect.
std::string MakeTracksClip(const TracksClipRecipe& recipe) {
  const std::string dir = MediaDir() + "/" + recipe.folder;
  const std::string clip = dir + "/tracks.mkv";
  if (access(clip.c_str(), R_OK) == 0) return clip;
  Run({"mkdir", "-p", dir + "/sources"});
  const std::string length = std::to_string(recipe.seconds);
  char end[32];
  // End of the single subtitle, in the SubRip form. 3725 seconds give 1 hour, 62 % 60 = 2 minutes
  // and 5 seconds: "01:02:05,000".
  std::snprintf(end, sizeof end, "%02d:%02d:%02d,000", recipe.seconds / 3600, recipe.seconds / 60 % 60,
                recipe.seconds % 60);
  // One subtitle spans the whole clip, so it is on screen wherever a test seeks to.
  WriteText(dir + "/sources/a.srt",
            "1\n00:00:00,000 --> " + std::string(end) + "\n" + recipe.firstSubtitle + "\n");
  WriteText(dir + "/sources/b.srt",
            "1\n00:00:00,000 --> " + std::string(end) + "\n" + recipe.secondSubtitle + "\n");
  // Written under a name of this process and moved into place when done, so a test program running
  // beside this one sees no half-written clip. The name keeps its .mkv ending because ffmpeg picks
  // the container by it.
  const std::string partial = dir + "/partial-" + std::to_string(getpid()) + ".mkv";
  // The -map numbers follow the order of the -i options: 0 is the picture, 1 and 2 the sounds, 3
  // and 4 the subtitles. The length is appended to the two sound sources, so a recipe's text must
  // end where a duration belongs, as in "sine=f=440:d=". The first sound and the first subtitle
  // carry the default flag; it is cleared on the second ones.
  const int made = Run({"ffmpeg",
                        "-v",
                        "error",
                        "-nostdin",
                        "-y",
                        "-f",
                        "lavfi",
                        "-i",
                        "color=c=0x103050:s=640x360:r=25:d=" + length,
                        "-f",
                        "lavfi",
                        "-i",
                        recipe.firstAudio + length,
                        "-f",
                        "lavfi",
                        "-i",
                        recipe.secondAudio + length,
                        "-i",
                        dir + "/sources/a.srt",
                        "-i",
                        dir + "/sources/b.srt",
                        "-map",
                        "0:v",
                        "-map",
                        "1:a",
                        "-map",
                        "2:a",
                        "-map",
                        "3",
                        "-map",
                        "4",
                        "-t",
                        length,
                        "-c:v",
                        "libx264",
                        "-preset",
                        "ultrafast",
                        "-pix_fmt",
                        "yuv420p",
                        "-c:a",
                        "aac",
                        "-c:s",
                        "srt",
                        "-disposition:a:0",
                        "default",
                        "-disposition:a:1",
                        "0",
                        "-disposition:s:0",
                        "default",
                        "-disposition:s:1",
                        "0",
                        partial},
                       nullptr, 120000);
  // A failure is recorded against the running test and does not stop it; the path is returned all
  // the same.
  EXPECT_EQ(made, 0) << "ffmpeg could not make " << clip;
  Run({"mv", partial, clip});
  return clip;
}

// Nothing here empties the folder, so clips made by one run serve the next.
std::string MediaDir() {
  const std::string dir = std::string(E2E_BUILD_DIR) + "/media";
  mkdir(dir.c_str(), 0755);
  return dir;
}

// Two pictures of 320x360 side by side make one of 640x360, which is 16:9 as Player::videoBox
// expects. The left half is one solid colour, which showsColour probes; the right half is ffmpeg's
// moving test pattern, which videoMoves watches. An existing file is reused as it is.
std::string MakeClip(const std::string& path, const std::string& colour, int seconds, bool audio) {
  if (access(path.c_str(), R_OK) == 0) return path;
  // Test programs run at once make the same clips: each writes a file of its own
  // and renames it into place whole.
  const std::string part = path + ".part" + std::to_string(getpid()) + ".mp4";
  const std::string d = std::to_string(seconds);
  std::vector<std::string> argv = {"ffmpeg", "-v",    "error", "-y",
                                   "-f",     "lavfi", "-i",    "color=c=" + colour + ":s=320x360:r=30:d=" + d,
                                   "-f",     "lavfi", "-i",    "testsrc=s=320x360:r=30:d=" + d};
  // Must follow the two picture inputs: the tone is then input 2, which "-map 2:a" below refers
  // to.
  if (audio) argv.insert(argv.end(), {"-f", "lavfi", "-i", "sine=f=440:d=" + d});
  argv.insert(argv.end(), {"-filter_complex", "[0:v][1:v]hstack=inputs=2[v]", "-map", "[v]"});
  if (audio) argv.insert(argv.end(), {"-map", "2:a", "-c:a", "aac"});
  // A key frame every second: relative seeks in mpv land on key frames.
  argv.insert(argv.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-movflags",
                           "+faststart", "-g", "30", "-t", d, part});
  // Renamed after a success alone, so a broken encoding does not become the cached clip. The path
  // comes back either way.
  if (Run(argv, nullptr, 120000) == 0) rename(part.c_str(), path.c_str());
  return path;
}

// Made at the first call and shared from then on. RunWithXServer calls it before the tests, so
// that encoding does not eat into a test's time limits.
const Clips& TestClips() {
  static Clips clips = [] {
    Clips c;
    const std::string dir = MediaDir();
    const int seconds = static_cast<int>(kClipSeconds);
    c.blueAudio = MakeClip(dir + "/blue_audio.mp4", "0x1E50DC", seconds, true);
    c.orangeMute = MakeClip(dir + "/orange_mute.mp4", "0xE67814", seconds, false);
    c.greenAudio = MakeClip(dir + "/green_audio.mp4", "0x28C83C", seconds, true);
    return c;
  }();
  return clips;
}

// The main function of a test program: X server, sound server, clips, then the tests. When either
// server fails to start, it returns 1 without running a test. The two servers are locals and go in
// reverse order at the end: sound first, then X.
int RunWithXServer(int argc, char** argv, bool windowManager, XServer** running) {
  testing::InitGoogleTest(&argc, argv);
  std::string error;
  auto server = XServer::Start(windowManager, &error);
  if (!server) {
    fprintf(stderr, "no X server: %s\n", error.c_str());
    return 1;
  }
  auto sound = SoundServer::Start(&error);
  if (!sound) {
    fprintf(stderr, "no sound server: %s\n", error.c_str());
    return 1;
  }
  // Set before the tests run, because each Player asks for the sound server's address when it
  // starts.
  g_sound = sound.get();
  TestClips();
  if (running) *running = server.get();
  const int result = RUN_ALL_TESTS();
  // Both pointers are cleared while the servers still live, so neither is left pointing at a
  // destroyed object.
  if (running) *running = nullptr;
  g_sound = nullptr;
  return result;
}

SoundServer* RunningSoundServer() { return g_sound; }

// ---------------------------------------------------------------------------
// Sound server

std::unique_ptr<SoundServer> SoundServer::Start(std::string* error) {
  // From here on each early return destroys the object, which ends the process and removes the
  // folder. The error texts therefore read server.log before they return.
  std::unique_ptr<SoundServer> server(new SoundServer());
  // In /tmp: a socket's path has room for 107 bytes only.
  char pattern[] = "/tmp/morvelo_pulse_XXXXXX";
  if (mkdtemp(pattern)) server->dir_ = pattern;
  if (server->dir_.empty()) {
    *error = "no folder for the sound server";
    return nullptr;
  }
  const std::string& dir = server->dir_;
  const std::string socket = dir + "/native";
  server->address_ = "unix:" + socket;
  // Clients that find no server never start one of their own.
  WriteText(dir + "/client.conf", "autospawn = no\n");
  // Set in the test process itself, so that pactl, parec and the players inherit it.
  setenv("PULSE_CLIENTCONFIG", (dir + "/client.conf").c_str(), 1);
  const int log = open((dir + "/server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // -n: no default script, only the modules named here. Running as root needs
  // nothing more than a folder of its own for the runtime files and the cookie.
  // A null sink that no stream asks for a short latency plays in blocks of two
  // seconds, and a stream that joins it is told its sound comes out that late:
  // a player, keeping its picture in step, holds it still that long. A sound
  // card's sink plays in short periods; a silent stream that asks for a short
  // latency (a null source looped into the sink) keeps this one on them too.
  server->pid_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                        "--use-pid-file=no", "--system=no", "--realtime=no", "--high-priority=no",
                        "--log-target=stderr", "-L", std::string("module-null-sink sink_name=") + kSink, "-L",
                        "module-null-source source_name=e2e_silence", "-L",
                        std::string("module-loopback source=e2e_silence sink=") + kSink +
                            " latency_msec=20 source_dont_move=true sink_dont_move=true",
                        "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
                       log, -1,
                       {{"HOME", dir},
                        {"XDG_RUNTIME_DIR", dir},
                        {"XDG_CONFIG_HOME", dir + "/config"},
                        {"PULSE_RUNTIME_PATH", dir + "/runtime"},
                        {"PULSE_STATE_PATH", dir + "/state"},
                        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                        {"DISPLAY", ""}});
  // The child has its own copies on stdout and stderr.
  if (log >= 0) ::close(log);
  const bool up = WaitUntil(
      [&] {
        // A server that died ends the wait at once instead of after 15 s. That makes `up` true for
        // a dead server as well, so the check below asks running() again.
        return !server->running() ||
               Run({"pactl", "--server=" + server->address_, "info"}, nullptr, 3000) == 0;
      },
      15000, 100);
  if (!up || !server->running()) {
    *error = "pulseaudio did not start (scripts/install-deps.sh installs it); its output:\n" +
             ReadText(dir + "/server.log");
    return nullptr;
  }
  // The sink played its first block, two seconds long, before the silent stream
  // joined it: the server is ready once that block is out.
  const bool shortPeriods = WaitUntil(
      [&] {
        // 200000 µs is 0.2 s: well above the 20 ms the loopback asks for and well below a block of
        // two seconds. No reading yet counts as not ready, and a dead server ends the wait early
        // here too.
        const std::optional<long long> latency = server->sinkLatencyUs();
        return !server->running() || (latency && *latency < 200000);
      },
      15000, 100);
  if (!shortPeriods || !server->running()) {
    *error = "the sound server's sink does not play on short periods:\n" + server->sinks() + "\n" +
             ReadText(dir + "/server.log");
    return nullptr;
  }
  return server;
}

std::string SoundServer::sinks() {
  std::string output;
  // Unlocalised: sinkLatencyUs reads it.
  Run({"env", "LC_ALL=C", "pactl", "--server=" + address_, "list", "sinks"}, &output, 5000);
  return output;
}

// The "Latency: N usec" of `pactl list sinks` (the harness's server has one sink).
std::optional<long long> SoundServer::sinkLatencyUs() {
  // From a line such as "\tLatency: 20500 usec" this takes 20500; strtoll stops at the space. When
  // pactl gave nothing the text is empty and the result is nullopt.
  const std::string text = sinks();
  const std::string key = "\tLatency: ";
  const size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str() + at + key.size(), &end, 10);
  // No digit was read. Without this check such a line would pass as a latency of 0, which Start
  // would accept as short.
  if (end == text.c_str() + at + key.size()) return std::nullopt;
  return value;
}

// The process first, then its folder, because it keeps its log, socket and state in there.
SoundServer::~SoundServer() {
  Terminate(pid_);
  Run({"rm", "-rf", dir_});
}

// Also reaps the server when it has ended. The pid becomes -1 then, so a number the system may
// hand out again is neither asked about nor signalled later.
bool SoundServer::running() {
  if (pid_ <= 0) return false;
  if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
  return pid_ > 0;
}

// Records what the sink plays for `ms` milliseconds and returns its loudness as a root mean square
// between 0 and 1. Blocks for the whole recording. On failure the reason goes to *error and
// nullopt comes back, so silence (a low number) and a failed recording stay apart.
std::optional<double> SoundServer::recordLevel(int ms, std::string* error) {
  if (!running()) {
    *error = "the sound server is gone (see " + dir_ + "/server.log)";
    return std::nullopt;
  }
  const std::string file = dir_ + "/recorded.raw";
  // Otherwise a recording that writes nothing would leave the samples of an earlier call to be
  // measured.
  unlink(file.c_str());
  // timeout ends the recording (exit 124); any other end is parec's failure.
  std::string output;
  char seconds[32];
  // timeout takes seconds with a fraction: 1500 ms become "1.500" and 50 ms "0.050".
  std::snprintf(seconds, sizeof seconds, "%d.%03d", ms / 1000, ms % 1000);
  // Run gets ten seconds more than the recording, so that timeout's own end comes first and its
  // exit code can be told from a hang.
  const int code =
      Run({"timeout", "-s", "INT", seconds, "parec", "--server=" + address_, "-d",
           std::string(kSink) + ".monitor", "--raw", "--format=s16le", "--channels=1", "--rate=16000", file},
          &output, ms + 10000);
  if (code != 124) {
    *error = "parec ended with " + std::to_string(code) + ": " + output;
    return std::nullopt;
  }
  const std::string bytes = ReadText(file);
  // Two bytes to a sample. At 16000 samples a second the 1000 asked for below are 62.5 ms of
  // sound; less than that is reported as a failure, which also keeps the division below away from
  // zero.
  const size_t count = bytes.size() / 2;
  if (count < 1000) {
    *error = "only " + std::to_string(count) + " samples recorded";
    return std::nullopt;
  }
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    int16_t sample = 0;
    std::memcpy(&sample, bytes.data() + 2 * i, 2);
    sum += static_cast<double>(sample) * sample;
  }
  // Scaled by the largest 16-bit amplitude. A sine with a peak of 16384 has a root mean square of
  // about 11585 and comes out near 0.35.
  return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

// pactl's text on the streams now playing, for a test to search. Empty when pactl did not finish
// in 5 s.
std::string SoundServer::sinkInputs() {
  std::string output;
  Run({"pactl", "--server=" + address_, "list", "sink-inputs"}, &output, 5000);
  return output;
}

// ---------------------------------------------------------------------------
// X server

bool WantWindowManager() {
  // The window manager is the default: "none" alone turns it off, and an unset or different value
  // leaves it on.
  const char* wm = getenv("MORVELO_E2E_WM");
  return !wm || std::string(wm) != "none";
}

// Starts the X server, points DISPLAY at it and, when asked, runs openbox on it. A failure fills
// *error and returns null, and the half-built object's destructor ends whatever was started.
std::unique_ptr<XServer> XServer::Start(bool windowManager, std::string* error, int width, int height) {
  std::unique_ptr<XServer> server(new XServer());
  int fds[2];
  if (pipe(fds) != 0) {
    *error = "pipe failed";
    return nullptr;
  }
  // With -displayfd Xvfb picks a free display number itself and writes it to the pipe once it
  // accepts clients, so test programs running at once do not collide. The pipe's write end is the
  // one descriptor Spawn leaves open.
  server->xvfb_ =
      Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
             std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
            -1, fds[1]);
  // So that an Xvfb that dies gives end of file instead of a wait for the whole timeout.
  close(fds[1]);
  char buffer[32] = {};
  ssize_t got = 0;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so this reads up to the line break. Each wait lasts 10 s at
  // most. One byte of the zeroed buffer is held back, which leaves the text terminated for atoi.
  while (got < static_cast<ssize_t>(sizeof buffer) - 1 && poll(&p, 1, 10000) > 0) {
    const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - static_cast<size_t>(got));
    if (n <= 0) break;
    got += n;
    if (memchr(buffer, '\n', static_cast<size_t>(got))) break;
  }
  close(fds[0]);
  if (got <= 0) {
    *error = "Xvfb did not start";
    return nullptr;
  }
  // "99\n" becomes ":99".
  server->display_ = ":" + std::to_string(atoi(buffer));
  // Must come before Dpy(), which reads it. Players, xdotool and openbox inherit it.
  setenv("DISPLAY", server->display_.c_str(), 1);
  // Otherwise a toolkit could open its window in the Wayland session the tests were started from.
  unsetenv("WAYLAND_DISPLAY");
  if (!Dpy()) {
    *error = "cannot open " + server->display_;
    return nullptr;
  }
  XSetErrorHandler(IgnoreXErrors);
  if (windowManager) {
    server->openbox_ = Spawn({"openbox", "--sm-disable"}, -1);
    const bool up = WaitUntil(
        [] {
          // A window manager that follows the EWMH standard puts this property on the root window
          // to say that it runs. findWindow and close look for the same one.
          auto check = Property(DefaultRootWindow(Dpy()), A("_NET_SUPPORTING_WM_CHECK"));
          return check && !check->empty();
        },
        10000);
    if (!up) {
      *error = "openbox did not start";
      return nullptr;
    }
    Sleep(700);  // the check window comes early in openbox's start-up
    server->windowManager_ = true;
  }
  return server;
}

// x, y, width and height of the area that docks leave free. nullopt when the property is missing,
// as it is without a window manager.
std::optional<Rect> WorkArea() {
  auto bytes = Property(DefaultRootWindow(Dpy()), A("_NET_WORKAREA"));
  if (!bytes || bytes->size() < 4 * sizeof(long)) return std::nullopt;
  long v[4];
  std::memcpy(v, bytes->data(), sizeof v);  // the first desktop's
  return Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

namespace {
// A dock the whole width of the screen along its top or bottom edge.
unsigned long AddPanel(int height, bool top) {
  // The panel belongs to the test thread's connection and disappears when that closes. The result
  // is its window id.
  Display* d = Dpy();
  const int screenWidth = DisplayWidth(d, DefaultScreen(d));
  const int screenHeight = DisplayHeight(d, DefaultScreen(d));
  // A panel 40 px high along the bottom of a screen of 1080 px starts at y = 1040.
  const int y = top ? 0 : screenHeight - height;
  const Window panel = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, y, static_cast<unsigned>(screenWidth),
                                           static_cast<unsigned>(height), 0, 0, 0x303030);
  // The type, the struts and the position hints are set before XMapWindow, because the window
  // manager reads them when the window is mapped.
  const Atom dock = A("_NET_WM_WINDOW_TYPE_DOCK");
  XChangeProperty(d, panel, A("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
  // left, right, top, bottom, then the start and end of each edge's band.
  long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1};
  // The array is filled for the bottom edge: entry 3 is the height, 10 and 11 the band from x = 0
  // to the last column. For the top edge the height moves to entry 2 and the band to 8 and 9, and
  // the bottom's entries go back to 0.
  if (top) {
    strut[2] = height, strut[3] = 0;
    strut[8] = 0, strut[9] = screenWidth - 1, strut[11] = 0;
  }
  XChangeProperty(d, panel, A("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 12);
  // The older property: the first four numbers alone, for a window manager that does not read the
  // partial one.
  XChangeProperty(d, panel, A("_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 4);
  // Placed where the program says, not where the window manager would put it.
  XSizeHints hints{};
  hints.flags = USPosition | PPosition;
  hints.x = 0;
  hints.y = y;
  XSetWMNormalHints(d, panel, &hints);
  XMapWindow(d, panel);
  // Nothing after this waits for an answer from the server, so the requests have to be pushed out.
  XFlush(d);
  return panel;
}
}  // namespace

unsigned long AddBottomPanel(int height) { return AddPanel(height, false); }
unsigned long AddTopPanel(int height) { return AddPanel(height, true); }

XServer::~XServer() {
  // The clipboard's connection goes before its server: Xlib ends the process from
  // the serving thread when the server vanishes under it.
  StopClipboard();
  CloseDpy();
  // The window manager is a client of the X server, so it ends first.
  Terminate(openbox_);
  Terminate(xvfb_);
}

// ---------------------------------------------------------------------------
// Pixels

bool Near(Rgb a, Rgb b, int t) {
  // Each channel is compared by itself, and a difference of exactly t still counts as near.
  return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}
// The yellow of the player's active controls, with room for blended edges. The orange test clip
// (230, 120, 20) stays out because its green is below 180, so a playing clip is not taken for a
// control.
bool IsAccent(Rgb c) { return c.r >= 220 && c.g >= 180 && c.g <= 235 && c.b <= 70; }
bool IsBlack(Rgb c, int t) { return c.r <= t && c.g <= t && c.b <= t; }
// The file dialog's shade #1F1F25 passes too, being 3, 3 and 6 away; FileDialogShown therefore
// looks at how far blue lies above red.
bool IsPanel(Rgb c) { return Near(c, Rgb{0x1C, 0x1C, 0x1F}, 6); }

// A point outside the picture gives a default Rgb instead of reading beyond the row, so probes may
// hang over the edge of the screen. The cast needs 32-bit pixels, which is how Grab makes its
// image.
Rgb Shot::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return {};
  const QRgb p = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
  return {qRed(p), qGreen(p), qBlue(p)};
}

namespace {
// The part of the rectangle inside the image. From x = -10 and a width of 30 it leaves x = 0 and a
// width of 20. Without any overlap a side becomes 0, and the loops over the result do not run.
Rect Clip(const Rect& r, const QImage& image) {
  Rect c;
  c.x = std::max(0, r.x);
  c.y = std::max(0, r.y);
  c.w = std::max(0, std::min(r.right(), image.width()) - c.x);
  c.h = std::max(0, std::min(r.bottom(), image.height()) - c.y);
  return c;
}
}  // namespace

// The average of each channel, cut to whole numbers. An area wholly outside the picture gives a
// default Rgb.
Rgb Shot::mean(const Rect& r0) const {
  const Rect r = Clip(r0, image_);
  long long sr = 0, sg = 0, sb = 0, n = 0;
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x) {
      const Rgb c = at(x, y);
      sr += c.r, sg += c.g, sb += c.b, ++n;
    }
  if (!n) return {};
  return {static_cast<int>(sr / n), static_cast<int>(sg / n), static_cast<int>(sb / n)};
}

// The share from 0 to 1 of the pixels that satisfy `pred`. Pixels outside the picture count
// neither as hits nor in the total; an empty area gives 0.
double Shot::share(const Rect& r0, const std::function<bool(Rgb)>& pred) const {
  const Rect r = Clip(r0, image_);
  long long hits = 0, n = 0;
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x) {
      hits += pred(at(x, y));
      ++n;
    }
  return n ? static_cast<double>(hits) / static_cast<double>(n) : 0.0;
}

// The mean change per colour channel, from 0 to 255, over every second pixel of every second row.
// If red alone rises by 30 everywhere the result is 10, since all three channels are in the
// divisor.
double Shot::difference(const Shot& other, const Rect& r0) const {
  const Rect r = Clip(r0, image_);
  long long sum = 0, n = 0;
  for (int y = r.y; y < r.bottom(); y += 2)
    for (int x = r.x; x < r.right(); x += 2) {
      const Rgb a = at(x, y), b = other.at(x, y);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      n += 3;
    }
  return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0;
}

// The smallest rectangle around all squares of block x block pixels that match completely. Lines
// and specks thinner than a block do not count. Shapes lying apart end up in one rectangle;
// filledShapes keeps them separate.
std::optional<Rect> Shot::filledArea(const Rect& r0, const std::function<bool(Rgb)>& pred, int block) const {
  const Rect r = Clip(r0, image_);
  // Summed-area table of the matches: a block matches everywhere when its sum is block².
  const size_t stride = static_cast<size_t>(r.w) + 1;
  // One row and one column more than the area, all zero, so that the sums along the upper and left
  // edge need no special case.
  std::vector<int> sum(stride * (static_cast<size_t>(r.h) + 1), 0);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      sum[(y + 1) * stride + x + 1] = pred(at(r.x + x, r.y + y)) + sum[y * stride + x + 1] +
                                      sum[(y + 1) * stride + x] - sum[y * stride + x];
  // The number of matches in the square at (x, y), from four corners of the table: the strips
  // above and to the left are taken off, and the corner taken off twice is added back.
  auto area = [&](int x, int y) {
    return sum[(y + block) * stride + x + block] - sum[y * stride + x + block] -
           sum[(y + block) * stride + x] + sum[y * stride + x];
  };
  // maxX stays -1 while nothing matches, which the check after the loop uses. An area smaller than
  // one block leaves the loop without a round and ends there too.
  int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  for (int y = 0; y + block <= r.h; ++y)
    for (int x = 0; x + block <= r.w; ++x) {
      if (area(x, y) != block * block) continue;
      minX = std::min(minX, x), minY = std::min(minY, y);
      maxX = std::max(maxX, x + block), maxY = std::max(maxY, y + block);
    }
  if (maxX < 0) return std::nullopt;
  return Rect{r.x + minX, r.y + minY, maxX - minX, maxY - minY};
}

// One rectangle for each connected group of matching squares, ordered by the group's first pixel:
// from top to bottom, and from left to right within a row.
std::vector<Rect> Shot::filledShapes(const Rect& r0, const std::function<bool(Rgb)>& pred, int block) const {
  const Rect r = Clip(r0, image_);
  std::vector<Rect> shapes;
  // No square fits into a smaller area.
  if (r.w < block || r.h < block) return shapes;
  const size_t w = static_cast<size_t>(r.w), h = static_cast<size_t>(r.h);
  // The same table as in filledArea, again with a leading row and column of zeros.
  std::vector<int> sum((w + 1) * (h + 1), 0);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      sum[(y + 1) * (w + 1) + x + 1] = pred(at(r.x + static_cast<int>(x), r.y + static_cast<int>(y))) +
                                       sum[y * (w + 1) + x + 1] + sum[(y + 1) * (w + 1) + x] -
                                       sum[y * (w + 1) + x];
  const auto full = [&](size_t x, size_t y) {
    const size_t b = static_cast<size_t>(block);
    return sum[(y + b) * (w + 1) + x + b] - sum[y * (w + 1) + x + b] - sum[(y + b) * (w + 1) + x] +
               sum[y * (w + 1) + x] ==
           block * block;
  };
  // The pixels that the matching squares cover, then their connected groups.
  std::vector<char> covered(w * h, 0);
  // A matching square marks all its pixels, not just its corner, so a shape keeps its full size.
  // Marks: 0 for not covered, 1 for covered and waiting, 2 for already given to a group.
  for (size_t y = 0; y + block <= h; ++y)
    for (size_t x = 0; x + block <= w; ++x)
      if (full(x, y))
        for (int dy = 0; dy < block; ++dy)
          std::fill_n(covered.begin() + static_cast<long>((y + dy) * w + x), block, 1);
  std::vector<size_t> stack;
  for (size_t start = 0; start < covered.size(); ++start) {
    if (covered[start] != 1) continue;
    size_t minX = w, minY = h, maxX = 0, maxY = 0;
    // Marked when it is put on the stack, not when it is taken off, so a pixel goes on the stack
    // once at most.
    covered[start] = 2;
    stack.push_back(start);
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      // The index runs row by row: with w = 100, index 250 is x = 50, y = 2.
      const size_t x = i % w, y = i / w;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      const auto visit = [&](size_t j) {
        if (covered[j] == 1) covered[j] = 2, stack.push_back(j);
      };
      // The edge checks keep a group from running over to the neighbouring row: in column 0, i - 1
      // is the last pixel of the row above. Groups that touch at a corner alone stay separate.
      if (x > 0) visit(i - 1);
      if (x + 1 < w) visit(i + 1);
      if (y > 0) visit(i - w);
      if (y + 1 < h) visit(i + w);
    }
    // The maxima are the last pixels inside the shape, hence the + 1.
    shapes.push_back({r.x + static_cast<int>(minX), r.y + static_cast<int>(minY),
                      static_cast<int>(maxX - minX + 1), static_cast<int>(maxY - minY + 1)});
  }
  return shapes;
}

// Around all matching pixels, single ones included, unlike filledArea: one stray pixel widens the
// result.
std::optional<Rect> Shot::bounds(const Rect& r0, const std::function<bool(Rgb)>& pred) const {
  const Rect r = Clip(r0, image_);
  int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x)
      if (pred(at(x, y))) {
        minX = std::min(minX, x), minY = std::min(minY, y);
        maxX = std::max(maxX, x), maxY = std::max(maxY, y);
      }
  if (maxX < 0) return std::nullopt;
  return Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Returns the path so that a test can put it into its message. A later picture of the same name
// replaces this one.
std::string Shot::save(const std::string& name) const {
  const std::string path = ArtifactDir() + "/" + name + ".png";
  image_.save(QString::fromStdString(path), "PNG");
  return path;
}

// The whole screen as it is shown, with whatever covers the player. An empty Shot comes back
// without a display or when the server gives no image; at() then returns default colours for all
// points.
Shot Grab() {
  Display* d = Dpy();
  if (!d) return {};
  const Window root = DefaultRootWindow(d);
  XWindowAttributes attributes;
  XGetWindowAttributes(d, root, &attributes);
  XImage* xi = XGetImage(d, root, 0, 0, static_cast<unsigned>(attributes.width),
                         static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!xi) return {};
  // Xvfb is started with a 24-bit screen, whose pixels arrive as four bytes each in the layout of
  // Format_RGB32.
  QImage image(xi->width, xi->height, QImage::Format_RGB32);
  // Row by row, because the two images may pad their rows differently.
  for (int y = 0; y < xi->height; ++y)
    std::memcpy(image.scanLine(y), xi->data + static_cast<size_t>(y) * xi->bytes_per_line,
                static_cast<size_t>(xi->width) * 4);
  XDestroyImage(xi);
  return Shot(image);
}

// ---------------------------------------------------------------------------
// Input

// No --sync: xdotool then waits for a motion that never comes when the pointer is
// already there.
void MoveTo(int x, int y) {
  Run({Xdotool(), "mousemove", std::to_string(x), std::to_string(y)});
  // Gives the player time to see the pointer arrive before a click follows.
  Sleep(30);
}

void Click(int x, int y, int button) {
  MoveTo(x, y);
  Run({Xdotool(), "click", std::to_string(button)});
}

void DoubleClick(int x, int y) {
  MoveTo(x, y);
  // Both clicks come from one xdotool call: 80 ms lie between them however slowly processes start.
  Run({Xdotool(), "click", "--repeat", "2", "--delay", "80", "1"});
}

// Goes to the window that has the keyboard focus. Modifiers are joined with a plus sign, as in
// "ctrl+l".
void Key(const std::string& keysym) { Run({Xdotool(), "key", "--delay", "30", keysym}); }

// Line breaks go as Return key presses: xdotool's own mapping of '\n' does not
// reach Qt as a line break.
void Type(const std::string& text) {
  // "ab\ncd" is typed as ab, Return, cd. A break at the end still presses Return: `from` then
  // equals the size, the last part is empty and the loop ends. An empty text types nothing.
  size_t from = 0;
  while (from <= text.size()) {
    const size_t at = text.find('\n', from);
    const std::string part = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    // The "--" keeps a text that begins with a dash from being read as an option. At 4 ms a
    // character long texts take a while, hence the long limit.
    if (!part.empty()) Run({Xdotool(), "type", "--delay", "4", "--", part}, nullptr, 120000);
    if (at == std::string::npos) break;
    Key("Return");
    from = at + 1;
  }
}

namespace {
// A CLIPBOARD owner on its own X connection, answering requests from a thread.
class ClipboardOwner {
 public:
  // The thread must be joined before its std::thread is destroyed; otherwise the program is
  // terminated.
  ~ClipboardOwner() { stop(); }
  // Replaces the text by starting afresh. The old thread is stopped first because it reads text_
  // and display_ without a lock.
  void set(const std::string& text) {
    stop();
    text_ = text;
    // Before the thread starts: serve() would otherwise find false and return at once.
    running_ = true;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    // A selection is owned by a window, so one is made; it is not mapped and so does not appear on
    // the screen.
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    XFlush(display_);
    // From here until stop() has joined it, the thread alone uses this connection.
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters: the flag lets serve() leave its loop, the join waits for that, and then the
  // connection can be closed. Calling it again, or before any set(), does no harm.
  void stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  void serve() {
    const Atom targets = XInternAtom(display_, "TARGETS", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom plain = XInternAtom(display_, "text/plain;charset=utf-8", False);
    const Atom plainAny = XInternAtom(display_, "text/plain", False);
    // Polls rather than blocking in XNextEvent, which would not notice running_ turning false and
    // would leave stop() waiting for the join.
    while (running_) {
      while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type != SelectionRequest) continue;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        // Older clients send no property name; the convention is then to store the answer under
        // the target's name.
        reply.xselection.property = r.property != None ? r.property : r.target;
        // A client may ask first which forms are on offer. The list holds Atoms, which are
        // unsigned longs, as Xlib wants for format 32.
        if (r.target == targets) {
          Atom list[] = {targets, utf8, plain, plainAny, XA_STRING};
          XChangeProperty(display_, r.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<unsigned char*>(list), 5);
        } else if (r.target == utf8 || r.target == plain || r.target == plainAny || r.target == XA_STRING) {
          XChangeProperty(display_, r.requestor, reply.xselection.property, r.target, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text_.data()),
                          static_cast<int>(text_.size()));
        } else {
          // No property in the reply tells the client that this form is refused; without a reply
          // it would wait.
          reply.xselection.property = None;
        }
        // Sent after the property is written, since the client reads it as soon as the notice
        // arrives.
        XSendEvent(display_, r.requestor, False, NoEventMask, &reply);
        XFlush(display_);
      }
      usleep(5000);
    }
  }
  std::string text_;
  // Written by the test's thread and read by the serving one, hence atomic.
  std::atomic<bool> running_{false};
  Display* display_ = nullptr;
  Window window_ = 0;
  Atom clipboard_ = 0;
  std::thread thread_;
};
ClipboardOwner& Clipboard() {
  // Made at the first use and kept until the process exits; the X server's destructor stops it
  // earlier.
  static ClipboardOwner owner;
  return owner;
}
}  // namespace

void SetClipboard(const std::string& text) { Clipboard().set(text); }
void StopClipboard() { Clipboard().stop(); }

// ---------------------------------------------------------------------------
// Player

namespace {
// Every player plays into the harness's sound server, as a desktop session's
// players do; none with MORVELO_E2E_SOUND=0.
std::string SoundFor() {
  // An empty result makes Spawn remove PULSE_SERVER from the player's environment rather than set
  // it to nothing.
  const char* all = getenv("MORVELO_E2E_SOUND");
  const bool off = all && std::string(all) == "0";
  return !off && RunningSoundServer() ? RunningSoundServer()->address() : "";
}
}  // namespace

Player::Player(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& env,
               const std::vector<std::string>& arguments) {
  // The folder is the player's TMPDIR; runnerLog, crashReportExists and stdoutText read their
  // files from it.
  tmp_ = MakeTempFolder(tag);
  const int out = open((tmp_ + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // What the player remembers stays in the test's folder, and it talks to no
  // session bus the test did not give it (another player there would take its items).
  std::vector<std::pair<std::string, std::string>> all = {{"TMPDIR", tmp_},
                                                          {"LANG", "zh_CN.UTF-8"},
                                                          {"LC_ALL", ""},
                                                          {"PULSE_SERVER", SoundFor()},
                                                          {"QT_QPA_PLATFORM", "xcb"},
                                                          {"XDG_STATE_HOME", tmp_ + "/state"},
                                                          {"XDG_CONFIG_HOME", tmp_ + "/config"},
                                                          {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}};
  // The test's pairs come after the defaults and win, because Spawn lets the last one of a name
  // stand. In this way a session test replaces "disabled:" with the address of its own bus.
  all.insert(all.end(), env.begin(), env.end());
  std::vector<std::string> argv = {PLAYER_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  pid_ = Spawn(argv, out, -1, all);
  ::close(out);
}

// A player still running is killed without a chance to shut down; a test that cares about an
// orderly end calls close() first. The output is searched after that, when nothing more can be
// written to it.
Player::~Player() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // Whatever the test checked, a QML warning in the player's output fails it.
  for (const std::string& warning : qmlWarnings())
    ADD_FAILURE() << "QML warning in the output of the player (" << tmp_ << "/stdout.txt): " << warning;
}

// One look without waiting. If the player has ended, this also stores its exit code for later
// calls.
bool Player::running() { return !waitExit(0).has_value(); }

// The code is kept in exit_ because waitpid can collect a child once only. An end by a signal is
// stored as -1, and nullopt means still running. The loop checks before it compares the time, so a
// timeout of 0 still makes one check.
std::optional<int> Player::waitExit(int timeoutMs) {
  if (exit_) return exit_;
  const auto start = Clock::now();
  do {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return exit_;
    }
    if (timeoutMs > 0) usleep(20000);
  } while (ElapsedMs(start) < timeoutMs);
  return std::nullopt;
}

// Finds the player's shown main window by its process id and stores it in window_, which title(),
// client() and the drop methods need. After a timeout the result is what window_ held before the
// call.
unsigned long Player::findWindow(int timeoutMs) {
  // A window manager puts each client window inside a frame of its own, so the player's window is
  // then a child of a top-level window rather than one itself.
  const bool managed = Property(DefaultRootWindow(Dpy()), A("_NET_SUPPORTING_WM_CHECK")).has_value();
  WaitUntil(
      [&] {
        std::vector<Window> candidates;
        for (Window top : ChildrenOf(DefaultRootWindow(Dpy()))) {
          candidates.push_back(top);
          if (managed)
            for (Window c : ChildrenOf(top)) candidates.push_back(c);
        }
        for (Window w : candidates) {
          // A window without the property gives nullopt, which equals no pid.
          if (CardinalProperty(w, "_NET_WM_PID") != pid_) continue;
          // A window manager sets WM_STATE on the client windows it manages, which sorts out other
          // windows carrying the same pid. Without one, a window that has a name is taken.
          if (managed && !Property(w, A("WM_STATE"))) continue;
          if (!managed && !Property(w, A("_NET_WM_NAME"))) continue;
          if (!Viewable(w)) continue;
          window_ = w;
          // Read after the window was seen shown: a line that is missing now was
          // written after the window appeared.
          if (!firstSight_) {
            // Taken once, at the first sight of the window; later calls leave the answer as it is.
            const auto log = runnerLog();
            firstSight_ = std::find(log.begin(), log.end(), "next frame callback") != log.end();
          }
          return true;
        }
        return false;
      },
      timeoutMs);
  return window_;
}

// The bytes as the player set them. Empty before findWindow has succeeded and when the window has
// no name.
std::string Player::title() const {
  if (!window_) return {};
  auto bytes = Property(window_, A("_NET_WM_NAME"));
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The whole title has to match, not a part of it.
bool Player::waitTitle(const std::string& expected, int timeoutMs) const {
  return WaitUntil([&] { return title() == expected; }, timeoutMs);
}

// The window without its frame, in screen coordinates. The position in the attributes is relative
// to the parent, which is the frame under a window manager, so the corner is translated to the
// root window.
Rect Player::client() const {
  XWindowAttributes attributes{};
  if (!window_ || !XGetWindowAttributes(Dpy(), window_, &attributes)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(Dpy(), window_, DefaultRootWindow(Dpy()), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

// The client area grown by the window manager's borders. A client at 100,80 of 1000 x 600 with
// borders 1, 1, 20 and 5 gives 99,60 and 1002 x 625. Without the property there is no frame, and
// the client area itself is returned.
Rect Player::frame() const {
  const Rect c = client();
  auto bytes = Property(window_, A("_NET_FRAME_EXTENTS"));
  if (!bytes || bytes->size() < 4 * sizeof(long)) return c;
  long e[4];  // left, right, top, bottom
  std::memcpy(e, bytes->data(), sizeof e);
  return {c.x - static_cast<int>(e[0]), c.y - static_cast<int>(e[2]), c.w + static_cast<int>(e[0] + e[1]),
          c.h + static_cast<int>(e[2] + e[3])};
}

std::vector<unsigned long> Player::children() const {
  std::vector<unsigned long> out;
  for (Window w : ChildrenOf(window_)) out.push_back(w);
  return out;
}

// The UI view is one viewable child, so the video's own window is there when at least two are.
bool Player::videoHostShown() const {
  int viewable = 0;
  for (Window w : ChildrenOf(window_)) viewable += Viewable(w);
  return viewable >= 2;
}

// The first viewable child that does not fill the whole client area. A child's position is
// relative to the player's window, so the client's corner is added. A video window of exactly the
// client's size is taken for the UI view and passed over.
std::optional<Rect> Player::videoHostBounds() const {
  const Rect c = client();
  for (Window w : ChildrenOf(window_)) {
    XWindowAttributes a{};
    if (!Viewable(w) || !XGetWindowAttributes(Dpy(), w, &a)) continue;
    if (a.x == 0 && a.y == 0 && a.width == c.w && a.height == c.h) continue;  // the UI view
    return Rect{c.x + a.x, c.y + a.y, a.width, a.height};
  }
  return std::nullopt;
}

// The client area without the control bar, 62 px high at the bottom; barTop uses the same height.
Rect Player::videoArea() const {
  const Rect c = client();
  return {c.x, c.y, c.w, c.h - 62};
}

// Where a 16:9 picture lies in the video area, centred, with black beside or above it. A client of
// 1000 x 600 leaves 1000 x 538; the full width would need a height of 562.5, so the height rules:
// 956 px wide, starting 21 px from the left.
Rect Player::videoBox() const {
  const Rect a = videoArea();
  double w = a.w, h = a.w * 9.0 / 16.0;
  if (h > a.h) h = a.h, w = a.h * 16.0 / 9.0;
  return {a.x + static_cast<int>((a.w - w) / 2), a.y + static_cast<int>((a.h - h) / 2), static_cast<int>(w),
          static_cast<int>(h)};
}

int Player::barTop() const {
  const Rect c = client();
  return c.y + c.h - 62;
}

// The middle of the buttons, 18 px above the window's lower edge.
int Player::buttonRowY() const { return barTop() + 44; }

// The middle of a button counted from the left, starting at 0, with 30 px from one to the next.
// Button 4 opens the file dialog and button 5 the address dialog.
int Player::leftButtonX(int index) const { return client().x + 25 + 30 * index; }

// Counted from the right, starting at 0. An open side panel pushes the buttons to the left by its
// width: with the right edge at 1000, a panel of 240 and index 3 the middle is at 645.
int Player::rightButtonX(int fromRight, int panelWidth) const {
  const Rect c = client();
  return c.right() - 25 - panelWidth - 30 * fromRight;
}

// Reads the volume from the screen: the share of the slider's 90 columns that show the accent
// colour.
double Player::volumeShare(int panelWidth) const {
  const Shot shot = Grab();
  // The slider ends 6 px before the tracks button, the fourth from the right.
  const int trackRight = rightButtonX(3, panelWidth) - 15 - 6 - 6;
  const int y = buttonRowY();
  int accent = 0;
  for (int x = trackRight - 90; x < trackRight; ++x) {
    bool any = false;
    // One accent pixel within 5 px above or below the row is enough for a column, so the thin line
    // need not be met exactly.
    for (int dy = -5; dy <= 5 && !any; ++dy) any = IsAccent(shot.at(x, y + dy));
    accent += any;
  }
  return accent / 90.0;
}

void Player::clickLeftButton(int index) { Click(leftButtonX(index), buttonRowY()); }
void Player::clickRightButton(int fromRight, int panelWidth) {
  Click(rightButtonX(fromRight, panelWidth), buttonRowY());
}

// How far the seek bar is filled, from 0 to 1, read from the picture. nullopt means that no bar
// was seen at all, while 0 means a grey track without an active part.
std::optional<double> Player::seekShare(const Shot& shot, int panelWidth) const {
  const Rect c = client();
  const int top = barTop();
  // The bar begins 10 px inside the window and ends 10 px before its edge or the panel. In a
  // window at x = 0, 1000 px wide, it runs over 980 px; a last accent column of 495 gives (495 + 1
  // + 4 - 10) / 980 = 0.5.
  const int left = c.x + 10;
  const int width = c.w - panelWidth - 20;
  int lastAccent = -1;
  bool track = false;
  for (int y = top + 10; y <= top + 16; ++y)
    for (int x = c.x; x < c.x + c.w - panelWidth; ++x) {
      const Rgb p = shot.at(x, y);
      if (IsAccent(p)) lastAccent = std::max(lastAccent, x), track = true;
      if (Near(p, Rgb{0x55, 0x55, 0x55}, 14)) track = true;
    }
  if (!track) return std::nullopt;
  if (lastAccent < 0) return 0.0;
  // The 8 px thumb covers the last 4 px of the active part.
  return std::clamp((lastAccent + 1 + 4 - left) / static_cast<double>(width), 0.0, 1.0);
}

// Says whether the clip's solid colour is on screen. Both probes are averages over 20 x 20 px, at
// 1/8 and 3/8 of the width, so they lie in the left half that MakeClip fills with one colour.
bool Player::showsColour(const Shot& shot, Rgb colour, int tolerance) const {
  const Rect b = videoBox();
  // Two probes in the lower part of the solid half, clear of the text that the
  // statistics page and the debug overlay draw at the top left.
  return Near(shot.mean({b.x + b.w / 8 - 10, b.y + b.h * 3 / 4 - 10, 20, 20}), colour, tolerance) &&
         Near(shot.mean({b.x + b.w * 3 / 8 - 10, b.y + b.h * 7 / 8 - 10, 20, 20}), colour, tolerance);
}

bool Player::waitColour(Rgb colour, int timeoutMs) const {
  return WaitUntil([&] { return showsColour(Grab(), colour); }, timeoutMs, 150);
}

// Compares two pictures of the right half, where MakeClip puts the moving pattern, taken `ms`
// apart. The inset of 10 px keeps the solid half and the edges out. An average change above 1 of
// 255 counts as moving.
bool Player::videoMoves(int ms) const {
  const Rect b = videoBox();
  const Rect right{b.x + b.w / 2 + 10, b.y + 10, b.w / 2 - 20, b.h - 20};
  const Shot first = Grab();
  Sleep(ms);
  return Grab().difference(first, right) > 1.0;
}

// Where a row of the queue lies: the panel takes the right 240 px, the first row starts 70 px
// below the top and each is 28 px high. Row 2 starts at 126. Computed alone, so it says nothing
// about a row being there.
Rect Player::queueRow(int index) const {
  const Rect c = client();
  return {c.right() - 240, c.y + 40 + 30 + 28 * index, 240, 28};
}

Rect Player::queueRemoveButton(int index) const {
  const Rect row = queueRow(index);
  return {row.right() - 26, row.y, 26, row.h};
}

namespace {
// Text of the queue's rows (white, accent, grey) against the panel and the hover shade.
bool IsRowText(Rgb p) { return std::max({p.r, p.g, p.b}) >= 100; }
}  // namespace

// Counts rows from the top until one holds no text or no longer fits wholly into the window; rows
// further down a long queue are not counted.
int Player::queueRowsShown(const Shot& shot) const {
  const Rect c = client();
  int rows = 0;
  for (Rect row = queueRow(0); row.bottom() <= c.bottom(); row = queueRow(++rows)) {
    // The name and the duration, left of the remove button.
    const Rect text{row.x + 8, row.y + 4, row.w - 8 - 28, row.h - 8};
    // The share times the area is the number of text pixels. The text field is 204 x 20 px, so 12
    // pixels are about 0.3 % of it: enough to pass over specks.
    if (shot.share(text, IsRowText) * text.w * text.h < 12) break;
  }
  return rows;
}

// The playing row is the one whose name is drawn in the accent colour; the first 120 px of each
// row are searched. nullopt when no visible row has it.
std::optional<int> Player::queuePlayingRow(const Shot& shot) const {
  const int rows = queueRowsShown(shot);
  for (int i = 0; i < rows; ++i) {
    const Rect row = queueRow(i);
    if (shot.share({row.x + 8, row.y + 4, 120, row.h - 8}, IsAccent) * 120 * (row.h - 8) >= 12) return i;
  }
  return std::nullopt;
}

// All three channels must be bright, which leaves out the accent yellow with its low blue.
std::optional<Rect> Player::errorTextBounds(const Shot& shot) const {
  // In the video area: the control bar stays under the error text.
  return shot.bounds(videoArea(), [](Rgb p) { return p.r > 150 && p.g > 150 && p.b > 150; });
}

// Three things together: bright text, at least 80 % black around it, and the text's middle within
// 12 px of the centre across and 40 px down. A playing picture fails on the black, and a notice
// near an edge on the position.
bool Player::showsErrorText(const Shot& shot) const {
  const Rect a = videoArea();
  auto text = errorTextBounds(shot);
  if (!text || shot.share(a, [](Rgb p) { return IsBlack(p); }) < 0.8) return false;
  // One block of text centred in the otherwise black video area.
  const int centre = text->x + text->w / 2;
  return std::abs(centre - (a.x + a.w / 2)) < 12 && std::abs(text->y + text->h / 2 - (a.y + a.h / 2)) < 40;
}

// The lowest button wins, and of those at the same height the rightmost, because shapes come from
// left to right and the comparison accepts an equal y.
std::optional<Rect> FindButton(const Shot& shot, const std::function<bool(Rgb)>& pred, const Rect& area) {
  // Each connected area of the colour: a filled button is one (its label's glyphs
  // lie inside it), about 66 x 33 px; a selected line of the address is 20 px high,
  // the focused field's border a thin ring, an icon smaller.
  std::optional<Rect> button;
  for (const Rect& shape : shot.filledShapes(area, pred, 1))
    if (shape.h >= 28 && shape.h <= 48 && shape.w >= 40 && shape.w <= 200 && shot.share(shape, pred) >= 0.5 &&
        (!button || shape.y >= button->y))
      button = shape;
  return button;
}

// Opens the address dialog, fills its field and presses Play, following each step on the screen by
// the yellow Play button. True once the button has gone; on a failure a picture is saved and false
// returned.
bool Player::openUrl(const std::string& text, bool viaClipboard, bool viaKey) {
  if (viaKey)
    Key("ctrl+l");
  else
    clickLeftButton(5);
  const Rect c = client();
  const Rect middle{c.x + c.w / 2 - 400, c.y + c.h / 2 - 300, 800, 600};
  std::optional<Rect> play;
  // The condition also stores the button's rectangle, which the click below uses.
  if (!WaitUntil([&] { return (play = FindButton(Grab(), IsAccent, middle)).has_value(); }, 5000, 100)) {
    std::cerr << "openUrl: no Play button; saved " << Grab().save("open_url_no_button") << "\n";
    return false;
  }
  Sleep(200);  // the field takes the focus once the dialog is open
  // Marks what the field already holds, so that the paste, the typing or the Delete replaces it.
  Key("ctrl+a");
  if (viaClipboard) {
    // Pasting needs the text to be owned before the keys arrive; the clipboard's thread then
    // answers the player's request.
    SetClipboard(text);
    Key("ctrl+v");
  } else if (!text.empty()) {
    Type(text);
  } else {
    Key("Delete");
  }
  Sleep(150);
  Click(play->x + play->w / 2, play->y + play->h / 2);
  if (WaitUntil([&] { return !FindButton(Grab(), IsAccent, middle).has_value(); }, 5000, 100)) return true;
  std::cerr << "openUrl: the dialog stays after Play at " << play->x << "," << play->y << " " << play->w
            << "x" << play->h << "; saved " << Grab().save("open_url_stays") << "\n";
  return false;
}

bool FileDialogShown(const Shot& shot, const Rect& c) {
  // The dialog's list in the middle of the window, in its own dark shade (#1F1F25).
  const Rect middle{c.x + c.w / 2 - 200, c.y + c.h / 2 - 60, 400, 120};
  // More than half of the patch must have the dialog's shade. Red and green from 29 to 33 with
  // blue 5 to 7 higher lets #1F1F25 (31, 31, 37) in and keeps the panel's #1C1C1F (28, 28, 31)
  // out.
  return shot.share(middle, [](Rgb p) {
    return p.r >= 29 && p.r <= 33 && p.g >= 29 && p.g <= 33 && p.b - p.r >= 5 && p.b - p.r <= 7;
  }) > 0.5;
}

// Opens the file dialog, types the path into its path field and confirms. False when the dialog
// does not appear within 8 s or is still there 5 s after Return.
bool Player::openFileDialog(const std::string& path, bool viaKey) {
  if (viaKey)
    Key("ctrl+o");
  else
    clickLeftButton(4);
  const Rect c = client();
  if (!WaitUntil([&] { return FileDialogShown(Grab(), c); }, 8000, 100)) return false;
  Sleep(200);
  Key("ctrl+l");  // the path field of the folder bar
  Sleep(200);
  Key("ctrl+a");
  Type(path);
  Sleep(150);
  Key("Return");
  return WaitUntil([&] { return !FileDialogShown(Grab(), c); }, 5000, 100);
}

// The path's bytes percent-encoded, as file managers send them: names that are not
// UTF-8 keep their bytes.
bool SelectBackend(Player& p, int index) {
  // Chooses one of three options on the page behind the rightmost button of the bar. The index
  // runs from 0 at the top to 2. False when the three rings do not appear or the choice does not
  // show as taken.
  p.clickRightButton(0);
  std::vector<Ring> rings;
  if (!WaitUntil([&] { return (rings = FindRadioRings(Grab())).size() == 3; }, 5000)) return false;
  // The ring sits at the end of its row, so this lands on the row itself, 200 px to the left.
  Click(rings[index].x - 200, rings[index].y);
  const bool selected = WaitUntil(
      [&] {
        // Read afresh, because the choice is confirmed by the ring turning yellow. The count is
        // checked before the index is used: during a redraw there can be fewer rings.
        rings = FindRadioRings(Grab());
        return rings.size() == 3 && rings[index].accent;
      },
      8000);
  Sleep(800);
  Key("Escape");
  Sleep(800);
  return selected;
}

std::string AddressTitle(const std::string& address) {
  // The length is counted in QString's 16-bit units, not in bytes. An address of 60 stays whole;
  // one of 61 is cut to 57 and three dots, 60 again.
  const QString text = QString::fromStdString(address);
  return "Morvelo | " + (text.size() <= 60 ? address : (text.left(57) + "...").toStdString());
}

std::string FileUri(const std::string& path) {
  return "file://" + QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
}

// A helper program drags the address to the middle of the video area and drops it on window_,
// which findWindow must have set. True when the helper ended with 0 within 15 s.
bool Player::dropUri(const std::string& uri) {
  const Rect a = videoArea();
  const int x = a.x + a.w / 2, y = a.y + a.h / 2;
  return Run({XDND_DROP_TOOL, std::to_string(window_), std::to_string(x), std::to_string(y), uri}, nullptr,
             15000) == 0;
}

bool Player::dropFile(const std::string& path) { return dropUri(FileUri(path)); }

bool Player::dropFiles(const std::vector<std::string>& paths) {
  const Rect a = videoArea();
  // All files go to the helper in one call, in the order given, so they arrive as one drop.
  std::vector<std::string> argv = {XDND_DROP_TOOL, std::to_string(window_), std::to_string(a.x + a.w / 2),
                                   std::to_string(a.y + a.h / 2)};
  for (const std::string& path : paths) argv.push_back(FileUri(path));
  return Run(argv, nullptr, 15000) == 0;
}

// The message a window manager sends when a window is to be closed: the program is asked to end
// and may still save its state, unlike with a kill. It works without a window manager too, since
// it goes straight to the window.
void SendDeleteWindow(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = A("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(A("WM_DELETE_WINDOW"));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(Dpy(), window, False, NoEventMask, &e);
  XFlush(Dpy());
}

// Under a window manager this is a request it may adjust, and it returns before anything has
// moved. Callers wait until client() shows the new size.
void ResizeClient(unsigned long window, int x, int y, int width, int height) {
  XMoveResizeWindow(Dpy(), window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(Dpy());
}

// Closes the player as a user would, or by a message to its window, and returns its exit code. -1
// stands for an end by a signal and -2 for a player still running after 20 s, which is also
// recorded as a test failure.
int Player::close(bool altF4) {
  if (altF4) {
    // The window manager closes the window that is active when the keys arrive:
    // on a busy machine the activation can still be on its way.
    const Window root = DefaultRootWindow(Dpy());
    const bool managed = Property(root, A("_NET_SUPPORTING_WM_CHECK")).has_value();
    for (int attempt = 0; attempt < 3; ++attempt) {
      Run({Xdotool(), "windowactivate", "--sync", std::to_string(window_)}, nullptr, 5000);
      // Tries again until the window manager names this window as the active one, three times at
      // most. Without a window manager there is nothing to compare with, so one try has to do.
      if (!managed || CardinalProperty(root, "_NET_ACTIVE_WINDOW") == static_cast<long>(window_)) break;
    }
    Key("alt+F4");
    // Keys that still went to no window (the activation never landed) closed
    // nothing: the close the window manager would have sent goes instead, so a
    // player that then does not end is one that did not close.
    const auto closeArrived = [&] {
      // The player writes this line when the close reaches it. Its presence tells a slow shutdown,
      // which is waited for below, from keys that went nowhere.
      const std::vector<std::string> log = runnerLog();
      return std::find(log.begin(), log.end(), "WM_CLOSE received") != log.end();
    };
    // Either sign will do: a quick player may have ended already. After 5 s without one the close
    // is sent directly.
    if (!WaitUntil([&] { return !running() || closeArrived(); }, 5000)) {
      std::fprintf(stderr, "alt+F4 reached no window of the player; sending the close itself\n");
      SendDeleteWindow(window_);
    }
  } else {
    SendDeleteWindow(window_);
  }
  const std::optional<int> code = waitExit(20000);
  if (!code) {
    // Whether the close reached the player and how far its shutdown got.
    std::string lines;
    // Cut to the last 1500 characters, since the end shows how far the shutdown got.
    for (const std::string& line : runnerLog()) lines += "\n  " + line;
    ADD_FAILURE() << "the player did not end within 20 s of the close; the end of its runner log:"
                  << lines.substr(lines.size() > 1500 ? lines.size() - 1500 : 0);
  }
  return code.value_or(-2);
}

// The lines without their prefix: "[x] WM_CLOSE received" becomes "WM_CLOSE received", so callers
// can compare whole lines. A line without "] " stays as it is, and a log not yet written gives an
// empty list. The file is read again at each call.
std::vector<std::string> Player::runnerLog() const {
  std::vector<std::string> lines;
  std::stringstream s(ReadText(tmp_ + "/vextro_mpv_runner.log"));
  for (std::string line; std::getline(s, line);) {
    const size_t at = line.find("] ");
    lines.push_back(at == std::string::npos ? line : line.substr(at + 2));
  }
  return lines;
}

bool Player::crashReportExists() const { return access((tmp_ + "/vextro_mpv_crash.txt").c_str(), F_OK) == 0; }

// The next call that needs the display opens a new connection through Dpy.
void CloseDisplayConnection() { CloseDpy(); }

std::string Player::stdoutText() const { return ReadText(tmp_ + "/stdout.txt"); }

std::vector<std::string> Player::qmlWarnings() const { return qmlcheck::QmlWarnings(stdoutText()); }

// Finds the radio buttons of a list from the one that is selected: its yellow dot gives the
// column, and a walk down that column meets the other rings. Without a selected option the result
// is empty. The rings come from top to bottom, each with its middle and whether it is the selected
// one.
std::vector<Ring> FindRadioRings(const Shot& shot) {
  std::vector<Ring> rings;
  // In screen coordinates, not relative to the window: x from 560 to 1359 and y from 250 to 949.
  // The player has to stand where its page falls inside.
  const Rect middle{560, 250, 800, 700};
  // The selected option's dot: a filled accent disc of 8 px at the end of its row
  // (other accent areas, a filled button or a selection, are larger; a ticked box
  // sits at the start of its row).
  std::optional<Rect> dot;
  // Squares of 3 px: a disc drawn at half-pixel offsets has few fully coloured pixels.
  for (const Rect& shape : shot.filledShapes(middle, IsAccent, 3))
    if (shape.w >= 4 && shape.w <= 12 && shape.h >= 4 && shape.h <= 12 && (!dot || shape.x > dot->x))
      dot = shape;
  if (!dot) return rings;
  const int cx = dot->x + dot->w / 2;
  // The accent colour of the selected ring or the grey of the others; the wide tolerance takes in
  // blended edges.
  auto ringPixel = [](Rgb p) { return IsAccent(p) || Near(p, Rgb{0x8A, 0x8A, 0x8A}, 30); };
  int first = -1, last = -1;
  bool accent = false;
  // Ends one ring. A run spanning less than 10 px from its first to its last row is dropped as
  // something else. Called with nothing collected, it changes nothing.
  auto flush = [&] {
    if (first >= 0 && last - first >= 10) rings.push_back({cx, (first + last) / 2, accent});
    first = last = -1;
    accent = false;
  };
  for (int y = middle.y; y < middle.bottom(); ++y) {
    const Rgb p = shot.at(cx, y);
    if (!ringPixel(p)) continue;
    // The column crosses a ring at its top and its bottom, with a hollow between. Rows 400 and 415
    // are 15 apart and belong together, with the middle at 407; the next ring at 440 is 25 further
    // and starts a new one.
    if (first >= 0 && y - last > 18) flush();
    if (first < 0) first = y;
    last = y;
    accent = accent || IsAccent(p);
  }
  // The last ring has no later pixel that would end it.
  flush();
  return rings;
}

}  // namespace e2e
