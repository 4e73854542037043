// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a libmpv program by the benchmark harness (LD_PRELOAD). It
// wraps mpv_initialize() so that every core the program creates also opens a
// JSON IPC socket, which lets the harness read the same playback counters
// (frame-drop-count, vo-drop-frame-count, time-pos, current-ao) from any
// libmpv player as it reads from the mpv program with --input-ipc-server.
//
// MORVELO_BENCH_IPC_DIR  folder for the sockets: <dir>/mpv-<pid>-<n>.sock,
//                        n counting the cores of the process from 0.
// MORVELO_BENCH_AO       when set, the audio output every core uses, so that
//                        all players of a run decode and play audio alike.
//
// MORVELO_BENCH_TRACE    when set, a file to which every libmpv command, event,
//                        core creation and the first renders after each load
//                        are appended with their CLOCK_MONOTONIC time (the
//                        clock of Python's time.monotonic()): where the time
//                        between an open and its first picture goes.
//
// MORVELO_BENCH_MPV_LOG  when set, every core writes libmpv's own log (times
//                        since the core's start) to <value>-<n>.log.
//
// They are read by this harness library only; without them it changes nothing.
//
// With MORVELO_BENCH_IPC_DIR set it also counts, in <dir>/counters-<pid>.bin
// (struct BenchCounters, read by the harness while the program runs):
//   renders       mpv_render_context_render() calls: frames a render-API
//                 player had libmpv draw (software or OpenGL);
//   rgba_uploads  glTexSubImage2D() uploads of RGBA frames of at least
//                 256x144, or xcb_shm_put_image() of at least 256x144 (a
//                 software scene graph putting the video box on screen):
//                 frames a pixel-buffer path put on screen;
//   swaps         glXSwapBuffers()/eglSwapBuffers() calls: presented frames.
// Frames drawn but never uploaded were skipped by the hand-off.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <mpv/client.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <stdarg.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct BenchCounters {
  uint64_t magic;  // 'MVBENCH1' once the file is set up
  uint64_t renders;
  uint64_t rgba_uploads;
  uint64_t swaps;
};

static struct BenchCounters* counters(void) {
  static struct BenchCounters* mapped;
  static int tried;
  if (__atomic_load_n(&tried, __ATOMIC_ACQUIRE)) return mapped;
  static pthread_mutex_t mu = PTHREAD_MUTEX_INITIALIZER;
  pthread_mutex_lock(&mu);
  if (!tried) {
    const char* dir = getenv("MORVELO_BENCH_IPC_DIR");
    if (dir && *dir) {
      char path[512];
      snprintf(path, sizeof path, "%s/counters-%d.bin", dir, (int)getpid());
      int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0) {
        if (ftruncate(fd, 4096) == 0) {
          void* p = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
          if (p != MAP_FAILED) {
            mapped = (struct BenchCounters*)p;
            mapped->magic = 0x314843454e42564dull;
          }
        }
        close(fd);
      }
    }
    __atomic_store_n(&tried, 1, __ATOMIC_RELEASE);
  }
  pthread_mutex_unlock(&mu);
  return mapped;
}

static void count(uint64_t* field) {
  if (field) __atomic_fetch_add(field, 1, __ATOMIC_RELAXED);
}
#define COUNT(name)                          \
  do {                                       \
    struct BenchCounters* c = counters();    \
    if (c) count(&c->name);                  \
  } while (0)

static void trace(const char* format, ...) {
  static FILE* out;
  static int opened;
  static pthread_mutex_t mu = PTHREAD_MUTEX_INITIALIZER;
  pthread_mutex_lock(&mu);
  if (!opened) {
    opened = 1;
    const char* path = getenv("MORVELO_BENCH_TRACE");
    if (path && *path) out = fopen(path, "a");
  }
  if (out) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(out, "%.4f ", (double)now.tv_sec + (double)now.tv_nsec / 1e9);
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fputc('\n', out);
    fflush(out);
  }
  pthread_mutex_unlock(&mu);
}

// Renders traced after the last loadfile; only the first few are of interest.
static int rendersSinceLoad;

typedef int (*InitializeFn)(mpv_handle*);
typedef int (*SetOptionStringFn)(mpv_handle*, const char*, const char*);

// libmpv may sit in a library's local scope (loaded through dlopen()), where
// RTLD_NEXT does not look; it is already loaded by the time a core exists.
static void* libmpvSymbol(const char* name) {
  void* sym = dlsym(RTLD_NEXT, name);
  if (sym) return sym;
  void* lib = dlopen("libmpv.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) lib = dlopen("libmpv.so.1", RTLD_LAZY | RTLD_NOLOAD);
  return lib ? dlsym(lib, name) : NULL;
}

int mpv_initialize(mpv_handle* ctx) {
  static int counter;
  InitializeFn real = (InitializeFn)libmpvSymbol("mpv_initialize");
  SetOptionStringFn setOption = (SetOptionStringFn)libmpvSymbol("mpv_set_option_string");
  if (!real) return MPV_ERROR_GENERIC;
  const char* dir = getenv("MORVELO_BENCH_IPC_DIR");
  if (dir && *dir && setOption) {
    char path[512];
    int n = __atomic_fetch_add(&counter, 1, __ATOMIC_SEQ_CST);
    snprintf(path, sizeof path, "%s/mpv-%d-%d.sock", dir, (int)getpid(), n);
    setOption(ctx, "input-ipc-server", path);
    const char* ao = getenv("MORVELO_BENCH_AO");
    if (ao && *ao) setOption(ctx, "ao", ao);
    const char* log = getenv("MORVELO_BENCH_MPV_LOG");
    if (log && *log) {
      snprintf(path, sizeof path, "%s-%d.log", log, n);
      setOption(ctx, "log-file", path);
    }
  }
  trace("initialize begin");
  int result = real(ctx);
  trace("initialize end %d", result);
  return result;
}

typedef mpv_handle* (*CreateFn)(void);
mpv_handle* mpv_create(void) {
  CreateFn real = (CreateFn)libmpvSymbol("mpv_create");
  trace("create");
  return real ? real() : NULL;
}

typedef int (*CommandStringFn)(mpv_handle*, const char*);
int mpv_command_string(mpv_handle* ctx, const char* args) {
  CommandStringFn real = (CommandStringFn)libmpvSymbol("mpv_command_string");
  if (args && strncmp(args, "loadfile", 8) == 0) __atomic_store_n(&rendersSinceLoad, 0, __ATOMIC_RELAXED);
  int result = real ? real(ctx, args) : MPV_ERROR_GENERIC;
  if (args && strncmp(args, "get_property", 12) != 0) trace("command %.200s -> %d", args, result);
  return result;
}

typedef int (*SetPropertyStringFn)(mpv_handle*, const char*, const char*);
int mpv_set_property_string(mpv_handle* ctx, const char* name, const char* data) {
  SetPropertyStringFn real = (SetPropertyStringFn)libmpvSymbol("mpv_set_property_string");
  int result = real ? real(ctx, name, data) : MPV_ERROR_GENERIC;
  trace("set %s=%.100s -> %d", name, data ? data : "", result);
  return result;
}

typedef mpv_event* (*WaitEventFn)(mpv_handle*, double);
mpv_event* mpv_wait_event(mpv_handle* ctx, double timeout) {
  static WaitEventFn real;
  if (!real) real = (WaitEventFn)libmpvSymbol("mpv_wait_event");
  mpv_event* event = real ? real(ctx, timeout) : NULL;
  if (event && event->event_id != MPV_EVENT_NONE && event->event_id != MPV_EVENT_PROPERTY_CHANGE &&
      event->event_id != MPV_EVENT_LOG_MESSAGE)
  {
    typedef const char* (*EventNameFn)(mpv_event_id);
    static EventNameFn name;
    if (!name) name = (EventNameFn)libmpvSymbol("mpv_event_name");
    trace("event %s", name ? name(event->event_id) : "?");
  }
  return event;
}

// render.h's mpv_render_param, and its MPV_RENDER_PARAM_SW_SIZE: the header
// itself would clash with the untyped wrappers here.
struct RenderParam {
  int type;
  void* data;
};
enum { kRenderParamSwSize = 17 };

typedef int (*RenderFn)(void*, void*);
int mpv_render_context_render(void* ctx, void* params) {
  static RenderFn real;
  if (!real) real = (RenderFn)libmpvSymbol("mpv_render_context_render");
  if (!real) return MPV_ERROR_GENERIC;
  COUNT(renders);
  int n = __atomic_fetch_add(&rendersSinceLoad, 1, __ATOMIC_RELAXED);
  int result = real(ctx, params);
  if (n < 6) {
    // The software path names its target size: a render into a standby or an
    // outgrown target is told apart from the one the window shows.
    const int* size = NULL;
    for (const struct RenderParam* p = params; p && p->type != 0; p++) {
      if (p->type == kRenderParamSwSize) size = p->data;
    }
    if (size) {
      trace("render %d done (%dx%d)", n, size[0], size[1]);
    } else {
      trace("render %d done", n);
    }
  }
  return result;
}

typedef int (*RenderCreateFn)(void**, mpv_handle*, void*);
int mpv_render_context_create(void** res, mpv_handle* mpv, void* params) {
  static RenderCreateFn real;
  if (!real) real = (RenderCreateFn)libmpvSymbol("mpv_render_context_create");
  if (!real) return MPV_ERROR_GENERIC;
  int result = real(res, mpv, params);
  trace("render context created -> %d", result);
  return result;
}

// OpenGL: the symbols themselves, and the same wrappers handed out by the
// GetProcAddress functions, through which toolkits usually find them.
#define GL_RGBA_ 0x1908
#define GL_UNSIGNED_BYTE_ 0x1401
typedef void (*TexSubImage2DFn)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
typedef void* (*GetProcFn)(const char*);
static TexSubImage2DFn realTexSubImage2D;

static void* glLibSymbol(const char* name) {
  void* sym = dlsym(RTLD_NEXT, name);
  if (sym) return sym;
  static const char* libs[] = {"libGL.so.1", "libOpenGL.so.0", "libGLESv2.so.2", "libEGL.so.1", "libGLX.so.0"};
  for (size_t i = 0; i < sizeof libs / sizeof libs[0]; i++) {
    void* lib = dlopen(libs[i], RTLD_LAZY | RTLD_NOLOAD);
    if (lib && (sym = dlsym(lib, name))) return sym;
  }
  return NULL;
}

void glTexSubImage2D(unsigned target, int level, int x, int y, int w, int h, unsigned format, unsigned type,
                     const void* pixels) {
  if (!realTexSubImage2D) realTexSubImage2D = (TexSubImage2DFn)glLibSymbol("glTexSubImage2D");
  if (format == GL_RGBA_ && type == GL_UNSIGNED_BYTE_ && w >= 256 && h >= 144) COUNT(rgba_uploads);
  if (realTexSubImage2D) realTexSubImage2D(target, level, x, y, w, h, format, type, pixels);
}

static void* wrapProc(const char* name, void* real) {
  if (real && name && strcmp(name, "glTexSubImage2D") == 0) {
    if (!realTexSubImage2D) realTexSubImage2D = (TexSubImage2DFn)real;
    return (void*)&glTexSubImage2D;
  }
  return real;
}

void* glXGetProcAddressARB(const unsigned char* name) {
  static GetProcFn real;
  if (!real) real = (GetProcFn)glLibSymbol("glXGetProcAddressARB");
  return real ? wrapProc((const char*)name, real((const char*)name)) : NULL;
}

void* glXGetProcAddress(const unsigned char* name) {
  static GetProcFn real;
  if (!real) real = (GetProcFn)glLibSymbol("glXGetProcAddress");
  return real ? wrapProc((const char*)name, real((const char*)name)) : NULL;
}

void* eglGetProcAddress(const char* name) {
  static GetProcFn real;
  if (!real) real = (GetProcFn)glLibSymbol("eglGetProcAddress");
  return real ? wrapProc(name, real(name)) : NULL;
}

typedef void (*GlxSwapFn)(void*, unsigned long);
void glXSwapBuffers(void* dpy, unsigned long drawable) {
  static GlxSwapFn real;
  if (!real) real = (GlxSwapFn)glLibSymbol("glXSwapBuffers");
  COUNT(swaps);
  if (real) real(dpy, drawable);
}

typedef unsigned (*EglSwapFn)(void*, void*);
unsigned eglSwapBuffers(void* dpy, void* surface) {
  static EglSwapFn real;
  if (!real) real = (EglSwapFn)glLibSymbol("eglSwapBuffers");
  COUNT(swaps);
  return real ? real(dpy, surface) : 0;
}

// Qt's X11 backing store puts each changed rectangle on screen with this call
// under the software scene graph (mpv's own x11 output goes through Xlib).
typedef struct {
  unsigned int sequence;
} XcbVoidCookie;
typedef XcbVoidCookie (*ShmPutImageFn)(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                       uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                                       uint32_t, uint32_t);
XcbVoidCookie xcb_shm_put_image(void* c, uint32_t drawable, uint32_t gc, uint16_t total_width,
                                uint16_t total_height, uint16_t src_x, uint16_t src_y, uint16_t src_width,
                                uint16_t src_height, int16_t dst_x, int16_t dst_y, uint8_t depth,
                                uint8_t format, uint8_t send_event, uint32_t shmseg, uint32_t offset) {
  static ShmPutImageFn real;
  if (!real) real = (ShmPutImageFn)dlsym(RTLD_NEXT, "xcb_shm_put_image");
  if (!real) {
    // Qt's platform plug-in is opened locally, and its libxcb-shm with it: not in
    // the global scope that RTLD_NEXT searches.
    void* lib = dlopen("libxcb-shm.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (lib) real = (ShmPutImageFn)dlsym(lib, "xcb_shm_put_image");
  }
  if (src_width >= 256 && src_height >= 144) COUNT(rgba_uploads);
  XcbVoidCookie none = {0};
  return real ? real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
                     dst_y, depth, format, send_event, shmseg, offset)
              : none;
}
