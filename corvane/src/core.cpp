// SPDX-License-Identifier: GPL-3.0-or-later
// The exports: core tokens, libmpv calls, and switching between render paths.
#include <malloc.h>
#include <mpv/client.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "corvane.h"
#include "gpu_renderer.h"
#include "surface_registry.h"
#include "sw_renderer.h"
#include "track_gate.h"
#include "x11_window.h"

namespace corvane {
namespace {

constexpr int32_t kMaxSide = 16384;
// How long a switch waits for a file's track selection and video output set-up
// (local work after the file was opened).
constexpr double kSelectionWaitSeconds = 5.0;

// libmpv frees a file's demuxer, decoders and their threads when the file ends,
// and everything else when a core goes. The allocator keeps such memory in the
// arenas of the threads that are gone; handing the free pages back keeps a long
// session's footprint at what is in use. That takes tens of milliseconds with a
// large heap, so it runs on a thread of its own and callers (the UI thread
// draining events) never wait for it. Requests made while it runs fold into one
// more run.
class MemoryReleaser {
 public:
  ~MemoryReleaser() {
    {
      std::lock_guard<std::mutex> lk(mu_);
      stopping_ = true;
    }
    cv_.notify_one();
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  void request() {
    std::lock_guard<std::mutex> lk(mu_);
    if (stopping_) {
      return;
    }
    pending_ = true;
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { run(); });
    }
    cv_.notify_one();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lk(mu_);
    for (;;) {
      cv_.wait(lk, [this] { return pending_ || stopping_; });
      if (stopping_) {
        return;
      }
      pending_ = false;
      lk.unlock();
      malloc_trim(0);
      lk.lock();
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  bool pending_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

// Defined before the core table, so it outlives the cores released at exit.
MemoryReleaser g_memory_releaser;

void releaseFreedMemory() { g_memory_releaser.request(); }

// A frame sink that keeps nothing, for the standby path below: 16 x 16 pixels
// drawn into a buffer of its own and dropped.
struct DiscardSink {
  static constexpr int32_t kSide = 16;
  VextroRgbaFrameSink sink{VEXTRO_RGBA_FRAME_SINK_MAGIC, 1, &DiscardSink::beginFrame, &DiscardSink::endFrame};
  uint8_t pixels[kSide * kSide * 4] = {};

  static uint8_t* beginFrame(VextroRgbaFrameSink* s, int32_t width, int32_t height, int32_t stride) {
    auto* self = reinterpret_cast<DiscardSink*>(s);
    bool fits = width == kSide && height == kSide && stride == kSide * 4;
    return fits ? self->pixels : nullptr;
  }
  static void endFrame(VextroRgbaFrameSink*, int32_t) {}
};

struct Core {
  mpv_handle* mpv = nullptr;
  bool windowed = false;

  // Serialises the render-path operations (start, switch, cleanup, destroy).
  std::mutex path_mu;
  std::unique_ptr<SwRenderer> sw;    // guarded by path_mu
  std::unique_ptr<GpuRenderer> gpu;  // guarded by path_mu
  // While no texture path runs, a core without a window renders into a sink that
  // keeps nothing: libmpv's video output then always has a render context, so a
  // file loaded at that moment keeps its video track and shows its picture as
  // soon as a texture path starts (without one libmpv drops the track).
  std::unique_ptr<SwRenderer> standby;  // guarded by path_mu
  DiscardSink standby_sink;
  SwTarget standby_target;
  SwTarget target;
  std::atomic<int64_t> gpu_texture_id{0};

  // Holds each file's track selection while a switch runs (not on windowed cores).
  std::unique_ptr<TrackGate> gate;

  // mpv_wait_event may not run on two threads at once for one handle.
  std::mutex event_mu;

  ~Core() {
    if (gate) {
      gate->stop();  // its client handle goes before the core
    }
    stopRenderersLocked();  // render contexts go before their libmpv core
    if (mpv) {
      mpv_terminate_destroy(mpv);
      releaseFreedMemory();
    }
  }

  // Switching render paths frees libmpv's render context; freeing it while the
  // video output uses it makes libmpv drop the video track as failed, which
  // ends a file without audio. So the current video track is deselected around
  // the switch and the same track selected again afterwards: playback goes on.
  // A file whose tracks are being selected is waited for first (see TrackGate):
  // its selection takes the render context there is, and until it is done the
  // track that will show is not known. Deselecting by the "vid" option before a
  // selection would make the file open without video.
  // Selecting a track through "vid" also makes it the choice for the files
  // after this one, so the option's own value ("auto" by default) is put back.
  template <typename Start>
  bool switchPathLocked(Start start) {
    std::string track, choice;
    if (sw || gpu || standby) {
      if (gate) {
        gate->waitForSelection(kSelectionWaitSeconds);
      }
      track = currentVideoTrack();
      if (!track.empty()) {
        choice = textProperty("options/vid");
        mpv_set_property_string(mpv, "vid", "no");
      }
    }
    stopRenderersLocked();
    bool ok = start();
    if (!ok) {
      // Keep a render context, so the file keeps its video track.
      startStandbyLocked();
    }
    if (!track.empty()) {
      mpv_set_property_string(mpv, "vid", track.c_str());
      if (!choice.empty() && textProperty("options/vid") != choice) {
        mpv_set_property_string(mpv, "options/vid", choice.c_str());
      }
    }
    return ok;
  }

  std::string textProperty(const char* name) {
    char* text = nullptr;
    std::string value;
    if (mpv_get_property(mpv, name, MPV_FORMAT_STRING, &text) >= 0 && text) {
      value = text;
    }
    mpv_free(text);
    return value;
  }

  // The id of the video track that plays, or "" when none does.
  std::string currentVideoTrack() {
    int64_t id = -1;
    if (mpv_get_property(mpv, "current-tracks/video/id", MPV_FORMAT_INT64, &id) < 0 || id < 0) {
      return "";
    }
    return std::to_string(id);
  }

  // Starts the standby path where nothing else runs (never on a windowed core).
  bool startStandbyLocked() {
    if (windowed || sw || gpu || standby) {
      return true;
    }
    standby_target.sink = &standby_sink.sink;
    standby_target.width = DiscardSink::kSide;
    standby_target.height = DiscardSink::kSide;
    standby_target.stride = DiscardSink::kSide * 4;
    auto renderer = std::make_unique<SwRenderer>(mpv, &standby_target);
    if (!renderer->start()) {
      return false;
    }
    standby = std::move(renderer);
    return true;
  }

  void stopRenderersLocked() {
    if (standby) {
      standby->stop();
      standby.reset();
    }
    if (sw) {
      sw->stop();
      sw.reset();
    }
    if (gpu) {
      gpu->stop();
      gpu.reset();
    }
  }
};

// Cores are named by tokens that are never reused and never dereferenced, so a
// stale or made-up token is refused instead of touching freed memory. A call in
// progress holds a reference, so destroying a core from another thread never
// frees the mpv handle under it.
std::mutex g_cores_mu;
std::unordered_map<uintptr_t, std::shared_ptr<Core>> g_cores;
uintptr_t g_next_token = 0x10;

std::shared_ptr<Core> lookup(void* token) {
  if (!token) {
    return nullptr;
  }
  std::lock_guard<std::mutex> lk(g_cores_mu);
  auto it = g_cores.find(reinterpret_cast<uintptr_t>(token));
  return it == g_cores.end() ? nullptr : it->second;
}

void* enroll(std::shared_ptr<Core> core) {
  std::lock_guard<std::mutex> lk(g_cores_mu);
  uintptr_t token = g_next_token;
  g_next_token += 0x10;
  g_cores.emplace(token, std::move(core));
  return reinterpret_cast<void*>(token);
}

bool setOption(mpv_handle* mpv, const char* name, const char* value) {
  return mpv_set_option_string(mpv, name, value) >= 0;
}

// One decoding thread per CPU, at most four. Each frame thread holds a context
// and frames in flight of its own (about 4 MB at 720p, 20 MB at 2160p), and
// frame threading holds the first picture back by a frame per thread. Measured
// here (15 CPUs, H.264): four threads play 2160p30 without a dropped frame at the
// same CPU time as fifteen, with half the anonymous memory (250 against 500 MB)
// and the first picture 0.19 s sooner; at 720p 60 against 105 MB.
std::string decoderThreads() {
  unsigned cpus = std::thread::hardware_concurrency();
  return std::to_string(std::clamp(cpus, 1u, 4u));
}

// Options every core shares: quiet, no user files, no own key handling, alive
// without media. Neither the on-screen controller nor the command console is
// loaded: the player draws its own controls and offers no console, and their
// scripts would hold about 5 MB in every core for nothing.
bool setCommonOptions(mpv_handle* mpv) {
  return setOption(mpv, "config", "no") && setOption(mpv, "terminal", "no") &&
         setOption(mpv, "input-default-bindings", "no") && setOption(mpv, "input-vo-keyboard", "no") &&
         setOption(mpv, "idle", "yes") && setOption(mpv, "osc", "no") &&
         setOption(mpv, "load-osd-console", "no") &&
         setOption(mpv, "vd-lavc-threads", decoderThreads().c_str());
}

enum class WindowedOutput { kNone, kGl, kSoftware };

// libmpv refuses a core unless numbers are written and read the C way. A library
// cannot change the locale safely while its host's threads run, so the host sets
// it at start-up; a host that did not is told once why no core comes.
bool numericLocaleIsC() {
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  // "C" or the C locale with a code set ("C.UTF-8"): the same numbers.
  if (numeric && (std::strcmp(numeric, "C") == 0 || std::strncmp(numeric, "C.", 2) == 0)) return true;
  static std::once_flag told;
  std::call_once(told, [numeric] {
    std::fprintf(stderr,
                 "corvane: no core: LC_NUMERIC is \"%s\", libmpv needs \"C\" (call "
                 "setlocale(LC_NUMERIC, \"C\") at start-up, before other threads start)\n",
                 numeric ? numeric : "?");
  });
  return false;
}

void* createCore(WindowedOutput output, int64_t window) {
  const bool windowed = output != WindowedOutput::kNone;
  if (!numericLocaleIsC()) return nullptr;
  auto core = std::make_shared<Core>();
  core->windowed = windowed;
  core->mpv = mpv_create();
  if (!core->mpv) {
    return nullptr;
  }
  bool ok = setCommonOptions(core->mpv);
  if (windowed) {
    // gpu-next where the GPU takes it (real GPUs), gpu where only a software
    // rasteriser is found (gpu-next refuses those), x11 as the last resort.
    std::string wid = std::to_string(window);
    ok = ok && setOption(core->mpv, "wid", wid.c_str());
    if (output == WindowedOutput::kSoftware) {
      // No GL at all: xv lets the X server scale and convert; libmpv passes over
      // it to x11 when the server has no usable adaptor (Xvfb has none).
      ok = ok && setOption(core->mpv, "vo", "xv,x11");
    } else {
      ok = ok && setOption(core->mpv, "vo", "gpu-next,gpu,x11") &&
           setOption(core->mpv, "gpu-context", "x11egl");
    }
  } else {
    // Hardware-decoding interop for the GPU path is off: with the default
    // hwdec=no it is unused, and probing it writes to stderr. Copy-back hwdec
    // modes still work; a caller may set it back before corvane_init_render.
    ok = ok && setOption(core->mpv, "vo", "libmpv") && setOption(core->mpv, "gpu-hwdec-interop", "no");
  }
  if (!ok || mpv_initialize(core->mpv) < 0) {
    return nullptr;  // ~Core frees the handle
  }
  if (!windowed) {
    core->gate = std::make_unique<TrackGate>(core->mpv, &core->path_mu);
    if (!core->gate->start()) {
      return nullptr;
    }
  }
  {
    std::lock_guard<std::mutex> path(core->path_mu);
    if (!core->startStandbyLocked()) {
      return nullptr;
    }
  }
  return enroll(std::move(core));
}

}  // namespace
}  // namespace corvane

using corvane::Core;
using corvane::lookup;

extern "C" {

void* corvane_create(void) { return corvane::createCore(corvane::WindowedOutput::kNone, 0); }

void* corvane_create_windowed(int64_t window) { return corvane_create_windowed_ex(window, 0); }

void* corvane_create_windowed_ex(int64_t window, uint32_t flags) {
  if ((flags & ~CORVANE_WINDOWED_SOFTWARE) != 0 || !corvane::x11WindowExists(window)) {
    return nullptr;
  }
  bool software = (flags & CORVANE_WINDOWED_SOFTWARE) != 0;
  return corvane::createCore(software ? corvane::WindowedOutput::kSoftware : corvane::WindowedOutput::kGl,
                             window);
}

void corvane_destroy(void* token) {
  std::shared_ptr<Core> core;
  {
    std::lock_guard<std::mutex> lk(corvane::g_cores_mu);
    auto it = corvane::g_cores.find(reinterpret_cast<uintptr_t>(token));
    if (it == corvane::g_cores.end()) {
      return;
    }
    core = std::move(it->second);
    corvane::g_cores.erase(it);
  }
  {
    std::lock_guard<std::mutex> lk(core->path_mu);
    core->stopRenderersLocked();
  }
  // Wake a waiter in corvane_wait_event so it lets go of its reference soon;
  // the libmpv core is freed when the last reference goes (normally here).
  mpv_wakeup(core->mpv);
}

int32_t corvane_command_string(void* token, const char* command) {
  auto core = lookup(token);
  if (!core || !command) {
    return CORVANE_EINVAL;
  }
  return mpv_command_string(core->mpv, command);
}

int32_t corvane_command(void* token, const char* const* args) {
  auto core = lookup(token);
  if (!core || !args || !args[0]) {
    return CORVANE_EINVAL;
  }
  return mpv_command(core->mpv, const_cast<const char**>(args));
}

int32_t corvane_load_file(void* token, const char* url, const char* const* names, const char* const* values,
                          int32_t count) {
  auto core = lookup(token);
  if (!core || !url || count < 0 || (count > 0 && (!names || !values))) {
    return CORVANE_EINVAL;
  }
  // Named arguments: loadfile's positional ones differ between libmpv versions
  // (an "index" came before "options"). Texts are given as node strings, which
  // libmpv takes as they are.
  std::vector<mpv_node> option_values(static_cast<size_t>(count));
  std::vector<char*> option_names(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    if (!names[i] || !values[i]) {
      return CORVANE_EINVAL;
    }
    option_names[i] = const_cast<char*>(names[i]);
    option_values[i].format = MPV_FORMAT_STRING;
    option_values[i].u.string = const_cast<char*>(values[i]);
  }
  mpv_node_list options{count, option_values.data(), option_names.data()};

  char* keys[] = {const_cast<char*>("name"), const_cast<char*>("url"), const_cast<char*>("flags"),
                  const_cast<char*>("options")};
  mpv_node args[4];
  args[0].format = MPV_FORMAT_STRING;
  args[0].u.string = const_cast<char*>("loadfile");
  args[1].format = MPV_FORMAT_STRING;
  args[1].u.string = const_cast<char*>(url);
  args[2].format = MPV_FORMAT_STRING;
  args[2].u.string = const_cast<char*>("replace");
  args[3].format = MPV_FORMAT_NODE_MAP;
  args[3].u.list = &options;
  mpv_node_list command_list{4, args, keys};
  mpv_node command;
  command.format = MPV_FORMAT_NODE_MAP;
  command.u.list = &command_list;

  mpv_node result;
  int rc = mpv_command_node(core->mpv, &command, &result);
  if (rc >= 0) {
    mpv_free_node_contents(&result);
  }
  return rc;
}

int32_t corvane_get_property_string(void* token, const char* name, char** value) {
  if (value) {
    *value = nullptr;
  }
  auto core = lookup(token);
  if (!core || !name || !value) {
    return CORVANE_EINVAL;
  }
  char* text = nullptr;
  int rc = mpv_get_property(core->mpv, name, MPV_FORMAT_STRING, &text);
  if (rc < 0) {
    return rc;
  }
  if (text) {
    // The caller frees with corvane_free_string (free), never with libmpv.
    *value = strdup(text);
    mpv_free(text);
    if (!*value) {
      return MPV_ERROR_NOMEM;
    }
  }
  return rc;
}

int32_t corvane_set_property_string(void* token, const char* name, const char* value) {
  auto core = lookup(token);
  if (!core || !name || !value) {
    return CORVANE_EINVAL;
  }
  return mpv_set_property_string(core->mpv, name, value);
}

void corvane_free_string(char* text) { free(text); }

int32_t corvane_wait_event(void* token, double timeout_seconds) {
  return corvane_wait_event_ex(token, timeout_seconds, nullptr);
}

// The narrower form of corvane_wait_event_info: the same wait, fewer facts.
int32_t corvane_wait_event_ex(void* token, double timeout_seconds, corvane_event_detail* detail) {
  corvane_event_info info{};
  info.struct_size = sizeof(info);
  const int32_t event = corvane_wait_event_info(token, timeout_seconds, &info);
  if (detail) {
    detail->end_reason = info.end_reason;
    detail->playlist_entry_id = info.playlist_entry_id;
  }
  return event;
}

namespace {

// Copies `text` into `out` (of `size` bytes), cut at a UTF-8 character boundary,
// without a final line break.
void copyCut(const char* text, char* out, size_t size) {
  size_t length = text ? std::strlen(text) : 0;
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  if (length >= size) {
    length = size - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  if (length > 0) std::memcpy(out, text, length);
  out[length] = '\0';
}

}  // namespace

int32_t corvane_wait_event_info(void* token, double timeout_seconds, corvane_event_info* info) {
  if (!info || info->struct_size < sizeof(corvane_event_info)) {
    return CORVANE_EINVAL;
  }
  info->end_reason = -1;
  info->playlist_entry_id = 0;
  info->end_error = 0;
  info->log_level = -1;
  info->log_prefix[0] = '\0';
  info->log_text[0] = '\0';
  auto core = lookup(token);
  if (!core) {
    return CORVANE_EINVAL;
  }
  if (!(timeout_seconds > 0.0)) {  // negative, zero and NaN
    timeout_seconds = 0.0;
  }
  std::lock_guard<std::mutex> lk(core->event_mu);
  mpv_event* ev = mpv_wait_event(core->mpv, timeout_seconds);
  if (!ev) {
    return 0;
  }
  if (ev->event_id == MPV_EVENT_END_FILE) {
    corvane::releaseFreedMemory();
    if (ev->data) {
      auto* end = static_cast<mpv_event_end_file*>(ev->data);
      info->end_reason = static_cast<int32_t>(end->reason);
      info->playlist_entry_id = end->playlist_entry_id;
      if (end->reason == MPV_END_FILE_REASON_ERROR) info->end_error = end->error;
    }
  } else if (ev->event_id == MPV_EVENT_START_FILE && ev->data) {
    info->playlist_entry_id = static_cast<mpv_event_start_file*>(ev->data)->playlist_entry_id;
  } else if (ev->event_id == MPV_EVENT_LOG_MESSAGE && ev->data) {
    auto* message = static_cast<mpv_event_log_message*>(ev->data);
    info->log_level = static_cast<int32_t>(message->log_level);
    copyCut(message->prefix, info->log_prefix, sizeof(info->log_prefix));
    copyCut(message->text, info->log_text, sizeof(info->log_text));
  }
  return static_cast<int32_t>(ev->event_id);
}

int32_t corvane_request_log_messages(void* token, const char* min_level) {
  auto core = lookup(token);
  if (!core || !min_level) {
    return CORVANE_EINVAL;
  }
  return mpv_request_log_messages(core->mpv, min_level);
}

int32_t corvane_set_sw_render_target(void* token, int64_t texture, int32_t width, int32_t height,
                                     int32_t stride) {
  auto core = lookup(token);
  if (!core) {
    return CORVANE_EINVAL;
  }
  if (core->windowed) {
    return CORVANE_EWINDOWED;
  }
  if (width < 1 || height < 1 || width > corvane::kMaxSide || height > corvane::kMaxSide ||
      stride < width * 4 || stride % 4 != 0) {
    return CORVANE_EINVAL;
  }
  auto* sink = reinterpret_cast<VextroRgbaFrameSink*>(static_cast<uintptr_t>(texture));
  if (!sink || reinterpret_cast<uintptr_t>(sink) % alignof(VextroRgbaFrameSink) != 0) {
    return CORVANE_EBADSINK;
  }
  if (sink->magic != VEXTRO_RGBA_FRAME_SINK_MAGIC || sink->version < 1 || !sink->begin_frame ||
      !sink->end_frame) {
    return CORVANE_EBADSINK;
  }
  // Version 1 sinks predate the pixel order and take R, G, B, X.
  const char* format = "rgb0";
  if (sink->version >= 2) {
    if (sink->pixel_order == VEXTRO_RGBA_PIXEL_ORDER_BGRX) {
      format = "bgr0";
    } else if (sink->pixel_order != VEXTRO_RGBA_PIXEL_ORDER_RGBX) {
      return CORVANE_EBADSINK;
    }
  }
  std::lock_guard<std::mutex> path(core->path_mu);
  {
    // Waits for a frame in progress, so the old sink is untouched afterwards.
    std::lock_guard<std::mutex> lk(core->target.mu);
    core->target.sink = sink;
    core->target.width = width;
    core->target.height = height;
    core->target.stride = stride;
    core->target.format = format;
  }
  if (core->sw) {
    core->sw->requestRedraw();
  }
  return 0;
}

int32_t corvane_init_sw_render(void* token) {
  auto core = lookup(token);
  if (!core) {
    return CORVANE_EINVAL;
  }
  if (core->windowed) {
    return CORVANE_EWINDOWED;
  }
  std::lock_guard<std::mutex> path(core->path_mu);
  {
    std::lock_guard<std::mutex> lk(core->target.mu);
    if (!core->target.sink) {
      return CORVANE_ENOTARGET;
    }
  }
  if (core->sw) {
    core->sw->requestRedraw();
    return 0;
  }
  // The standby path already renders in software: it takes the target over.
  // Starting a new render context instead would deselect and select the video
  // track again, which restarts its decoder and delays the first picture of a
  // file opened before the target came (as one opened at start is).
  if (core->standby && !core->gpu && core->standby->retarget(&core->target)) {
    core->sw = std::move(core->standby);
    return 0;
  }
  bool ok = core->switchPathLocked([&] {
    auto sw = std::make_unique<corvane::SwRenderer>(core->mpv, &core->target);
    if (!sw->start()) {
      return false;
    }
    core->sw = std::move(sw);
    return true;
  });
  return ok ? 0 : CORVANE_ERENDER;
}

int64_t corvane_init_render(void* token, int32_t width, int32_t height) {
  auto core = lookup(token);
  if (!core || core->windowed) {
    return 0;
  }
  if (width < 1 || height < 1 || width > corvane::kMaxSide || height > corvane::kMaxSide) {
    return 0;
  }
  std::lock_guard<std::mutex> path(core->path_mu);
  if (core->gpu) {
    return core->gpu->replaceSurface(width, height);
  }
  int64_t handle = 0;
  core->switchPathLocked([&] {
    auto gpu = std::make_unique<corvane::GpuRenderer>(core->mpv, &core->gpu_texture_id, width, height);
    if (!gpu->start()) {
      return false;
    }
    handle = gpu->surfaceHandle();
    core->gpu = std::move(gpu);
    return true;
  });
  return handle;
}

int32_t corvane_set_gpu_texture_id(void* token, int64_t texture_id) {
  auto core = lookup(token);
  if (!core) {
    return CORVANE_EINVAL;
  }
  core->gpu_texture_id.store(texture_id);
  return 0;
}

void corvane_render_cleanup(void* token) {
  auto core = lookup(token);
  if (!core) {
    return;
  }
  std::lock_guard<std::mutex> path(core->path_mu);
  if (core->sw || core->gpu) {
    core->switchPathLocked([&] { return core->startStandbyLocked(); });
  }
}

int32_t corvane_get_shared_surface_info(int64_t handle, uint32_t flags, corvane_shared_surface_info* info) {
  return corvane::querySurface(handle, flags, info);
}

}  // extern "C"
