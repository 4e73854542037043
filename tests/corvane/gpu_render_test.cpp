// SPDX-License-Identifier: GPL-3.0-or-later
// The GPU render path: a shared surface that an importer in another GL context
// reads with the right picture, frame callbacks to the host export with the
// texture id, surface replacement, and no pixel transfer through client memory.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <map>
#include <set>

#include "corvane_test_support.h"

using namespace corvane_test;

// ---- Host export the bridge calls after each frame --------------------------

namespace {
// Guards g_marks, so the test thread can read counts while frames are still being announced.
std::mutex g_markMu;
// Counts are never reset between tests: each test uses an id of its own or compares with a count
// it took earlier.
std::map<int64_t, uint64_t> g_marks;  // texture id -> calls
}  // namespace

// C linkage and default visibility keep the symbol's plain name exported from the test program, so
// it can be found by name at run time.
extern "C" __attribute__((visibility("default"))) void gpu_texture_mark_frame_available(int64_t id) {
  std::lock_guard<std::mutex> lk(g_markMu);
  g_marks[id]++;
}

// Checks count() first because operator[] would insert an entry for an id that was never
// announced; such an id gives 0.
static uint64_t marks(int64_t id) {
  std::lock_guard<std::mutex> lk(g_markMu);
  return g_marks.count(id) ? g_marks[id] : 0;
}

// Sums over every id, so a callback with an unexpected id shows up too.
static uint64_t allMarks() {
  std::lock_guard<std::mutex> lk(g_markMu);
  uint64_t n = 0;
  for (auto& [id, c] : g_marks) n += c;
  return n;
}

// ---- GL entry points handed to the bridge and to libmpv ----------------------
// Pixel transfers through client memory: readbacks and uploads.

namespace {
// Used in two ways: the bridge must not look up any of these names, and libmpv is refused those
// that have no counting wrapper.
const std::set<std::string> kReadbacks = {
    "glReadPixels",      "glReadnPixels",        "glGetTexImage",      "glGetnTexImage",
    "glGetTextureImage", "glGetTextureSubImage", "glGetBufferSubData", "glGetNamedBufferSubData"};
// Checked against the bridge's lookups only; libmpv may upload, since decoded video has to reach
// its renderer.
const std::set<std::string> kUploads = {"glTexSubImage2D", "glTexImage2D",     "glTextureSubImage2D",
                                        "glMapBuffer",     "glMapBufferRange", "glBufferSubData"};
// Guards g_bridgeNames; the two counters beside it are atomic and need no lock.
std::mutex g_procMu;
std::set<std::string> g_bridgeNames;
std::atomic<uint64_t> g_mpvReadbacks{0};
std::atomic<uint64_t> g_mpvUploads{0};

using ReadPixelsFn = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
using GetTexImageFn = void (*)(GLenum, GLint, GLenum, GLenum, void*);
using TexSubImage2DFn = void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
using MapBufferRangeFn = void* (*)(GLenum, GLintptr, GLsizeiptr, GLbitfield);
// The driver's functions, stored by corvane_gl_proc_hook when libmpv looks up the name; the
// counting wrappers forward to them.
ReadPixelsFn realReadPixels;
GetTexImageFn realGetTexImage;
TexSubImage2DFn realTexSubImage2D;
MapBufferRangeFn realMapBufferRange;

void countedReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* p) {
  g_mpvReadbacks++;
  realReadPixels(x, y, w, h, f, t, p);
}
void countedGetTexImage(GLenum target, GLint level, GLenum f, GLenum t, void* p) {
  g_mpvReadbacks++;
  realGetTexImage(target, level, f, t, p);
}
void countedTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f,
                          GLenum t, const void* p) {
  g_mpvUploads++;
  realTexSubImage2D(target, level, x, y, w, h, f, t, p);
}
void* countedMapBufferRange(GLenum target, GLintptr off, GLsizeiptr len, GLbitfield access) {
  g_mpvUploads++;
  return realMapBufferRange(target, off, len, access);
}
}  // namespace

// Whatever this returns stands in for `fn` as the entry point. Lookups by the bridge itself are
// recorded by name and passed through unchanged; lookups for libmpv may get a counting wrapper, a
// null pointer or `fn`.
extern "C" __attribute__((visibility("default"))) void* corvane_gl_proc_hook(const char* name, void* fn,
                                                                             int32_t from_mpv) {
  std::string n = name;
  if (!from_mpv) {
    std::lock_guard<std::mutex> lk(g_procMu);
    g_bridgeNames.insert(n);
    return fn;
  }
  // The comma expression stores the real function first and then yields the wrapper, so the
  // wrapper has its target before anyone can call it. glReadPixels and glGetTexImage are also in
  // kReadbacks, so these branches must stay ahead of the refusal below.
  if (n == "glReadPixels")
    return realReadPixels = reinterpret_cast<ReadPixelsFn>(fn), (void*)&countedReadPixels;
  if (n == "glGetTexImage")
    return realGetTexImage = reinterpret_cast<GetTexImageFn>(fn), (void*)&countedGetTexImage;
  if (n == "glTexSubImage2D")
    return realTexSubImage2D = reinterpret_cast<TexSubImage2DFn>(fn), (void*)&countedTexSubImage2D;
  if (n == "glMapBufferRange")
    return realMapBufferRange = reinterpret_cast<MapBufferRangeFn>(fn), (void*)&countedMapBufferRange;
  // Any other readback entry point mpv might use is refused, so using it would show.
  if (kReadbacks.count(n)) return nullptr;
  return fn;
}

// ---- An importer, as the host's GPU texture plug-in does it -------------------

namespace {

// Holds a GL context separate from the bridge's, imports a surface's memory by file descriptor and
// reads the pixels back. init() must have succeeded before read() is called, since it loads the
// function pointers that read() uses.
class Importer {
 public:
  bool init() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYPROC>(eglGetProcAddress("eglGetPlatformDisplay"));
    // The surfaceless platform needs no window system, so the test can run without a display
    // server.
    dpy_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // eglBindAPI decides what kind of context eglCreateContext makes. EGL's default is OpenGL ES,
    // which would not accept the core profile attributes below.
    if (dpy_ == EGL_NO_DISPLAY || !eglInitialize(dpy_, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API))
      return false;
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                            3,
                            EGL_CONTEXT_MINOR_VERSION,
                            3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                            EGL_NONE};
    // No share context is given, so the bridge's textures are not visible here and the picture can
    // arrive only through the imported memory.
    ctx_ = eglCreateContext(dpy_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (ctx_ == EGL_NO_CONTEXT || !eglMakeCurrent(dpy_, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx_)) return false;
// decltype casts each looked-up address to the type of the member it is stored in, so the
// signature is written once, at the member.
#define LOAD(var, name) var = reinterpret_cast<decltype(var)>(eglGetProcAddress(name))
    LOAD(createMem, "glCreateMemoryObjectsEXT");
    LOAD(deleteMem, "glDeleteMemoryObjectsEXT");
    LOAD(memParam, "glMemoryObjectParameterivEXT");
    LOAD(importFd, "glImportMemoryFdEXT");
    LOAD(texStorageMem, "glTexStorageMem2DEXT");
    LOAD(getUuid, "glGetUnsignedBytei_vEXT");
    LOAD(genFbo, "glGenFramebuffers");
    LOAD(bindFbo, "glBindFramebuffer");
    LOAD(fboTex, "glFramebufferTexture2D");
    LOAD(delFbo, "glDeleteFramebuffers");
    LOAD(readPixels, "glReadPixels");
    LOAD(genTex, "glGenTextures");
    LOAD(bindTex, "glBindTexture");
    LOAD(delTex, "glDeleteTextures");
    LOAD(texParam, "glTexParameteri");
#undef LOAD
    return createMem && importFd && texStorageMem && getUuid;
  }
  // A context that is still current is only marked for deletion, so it is released first. The
  // display is not terminated: EGL returns the same display for the same arguments, and other
  // users in the process may share it.
  ~Importer() {
    if (ctx_ != EGL_NO_CONTEXT) {
      eglMakeCurrent(dpy_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(dpy_, ctx_);
    }
  }
  // The current context belongs to the thread, so read() calls this first in case other code has
  // made a different one current since.
  void makeCurrent() { eglMakeCurrent(dpy_, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx_); }

  // Imports buffer `index` of the surface and reads it back (test-side readback).
  std::vector<uint8_t> read(const corvane_shared_surface_info& info, int index) {
    makeCurrent();
    // Opaque file descriptors can be imported only by the same device and driver that exported
    // them, so both 16-byte UUIDs are compared before the import.
    uint8_t dev[16], drv[16];
    getUuid(GL_DEVICE_UUID_EXT, 0, dev);
    getUuid(GL_DRIVER_UUID_EXT, 0, drv);
    EXPECT_EQ(memcmp(dev, info.device_uuid, 16), 0);
    EXPECT_EQ(memcmp(drv, info.driver_uuid, 16), 0);
    GLuint mem = 0, tex = 0, fbo = 0;
    createMem(1, &mem);
    // This has to be set before the import, after which the memory object's parameters can no
    // longer change, and it must agree with how the memory was allocated.
    GLint dedicated = info.dedicated ? GL_TRUE : GL_FALSE;
    memParam(mem, GL_DEDICATED_MEMORY_OBJECT_EXT, &dedicated);
    // A successful import hands the descriptor to GL. The caller must not close memory_fd[index]
    // afterwards, nor import the same descriptor twice.
    importFd(mem, info.allocation_size[index], GL_HANDLE_TYPE_OPAQUE_FD_EXT, info.memory_fd[index]);
    genTex(1, &tex);
    bindTex(GL_TEXTURE_2D, tex);
    // Tiling has to be set before the storage is defined and must match the exporter's, or the
    // same bytes would be read in the wrong layout.
    texParam(GL_TEXTURE_2D, GL_TEXTURE_TILING_EXT, info.gl_tiling);
    texStorageMem(GL_TEXTURE_2D, 1, info.gl_internal_format, info.width, info.height, mem,
                  info.memory_offset);
    genFbo(1, &fbo);
    bindFbo(GL_FRAMEBUFFER, fbo);
    fboTex(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // Four bytes per pixel with no row padding: 320 by 240 gives 307200 bytes. Rows are always a
    // multiple of 4 bytes, which suits GL's default pack alignment.
    std::vector<uint8_t> pixels(static_cast<size_t>(info.width) * info.height * 4);
    readPixels(0, 0, info.width, info.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only this context's objects are deleted; the exporter's own hold on the memory is not
    // affected.
    bindFbo(GL_FRAMEBUFFER, 0);
    delFbo(1, &fbo);
    delTex(1, &tex);
    deleteMem(1, &mem);
    return pixels;
  }

 private:
  EGLDisplay dpy_ = EGL_NO_DISPLAY;
  // Stays EGL_NO_CONTEXT when init() fails early, which tells the destructor that there is nothing
  // to release.
  EGLContext ctx_ = EGL_NO_CONTEXT;
  PFNGLCREATEMEMORYOBJECTSEXTPROC createMem = nullptr;
  PFNGLDELETEMEMORYOBJECTSEXTPROC deleteMem = nullptr;
  PFNGLMEMORYOBJECTPARAMETERIVEXTPROC memParam = nullptr;
  PFNGLIMPORTMEMORYFDEXTPROC importFd = nullptr;
  PFNGLTEXSTORAGEMEM2DEXTPROC texStorageMem = nullptr;
  PFNGLGETUNSIGNEDBYTEI_VEXTPROC getUuid = nullptr;
  PFNGLGENFRAMEBUFFERSPROC genFbo = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFbo = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC fboTex = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC delFbo = nullptr;
  void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
  void (*genTex)(GLsizei, GLuint*) = nullptr;
  void (*bindTex)(GLenum, GLuint) = nullptr;
  void (*delTex)(GLsizei, const GLuint*) = nullptr;
  void (*texParam)(GLenum, GLenum, GLint) = nullptr;
};

// With CORVANE_SURFACE_QUERY_FDS the caller owns the returned descriptors and must import or close
// each one. Without `rc` the result code is dropped, which suits polling frame_serial.
corvane_shared_surface_info query(int64_t handle, uint32_t flags, int32_t* rc = nullptr) {
  corvane_shared_surface_info info{};
  info.struct_size = sizeof(info);
  int32_t r = corvane_get_shared_surface_info(handle, flags, &info);
  if (rc) *rc = r;
  return info;
}

void closeFds(const corvane_shared_surface_info& info) {
  for (int fd : info.memory_fd)
    if (fd >= 0) close(fd);
}

// Expects tightly packed rows, as Importer::read returns them: with width 320, the point (160, 30)
// starts at byte (30 * 320 + 160) * 4 = 39040.
Rgb pixel(const std::vector<uint8_t>& px, int width, int x, int y) {
  const uint8_t* p = px.data() + (static_cast<size_t>(y) * width + x) * 4;
  return {p[0], p[1], p[2]};
}

// The halves differ in colour, so a picture that is upside down or has red and blue swapped fails
// the check. It lasts 30 * 2 = 60 frames and then ends, which lets a test count them.
constexpr const char* kBlueOverRedTwoSeconds =
    "av://lavfi:color=c=red:size=320x240:rate=30:duration=2,drawbox=x=0:y=0:w=320:h=120:color=blue:t=fill";

}  // namespace

TEST(GpuRender, SharedSurfaceHoldsThePictureAndFramesAreAnnounced) {
  TestCore core;
  int64_t handle = corvane_init_render(core.get(), 320, 240);
  ASSERT_NE(handle, 0) << "no GPU path on this machine";
  // Set before the load, so that no frame is finished without an id; the exact comparison of marks
  // and serial at the end relies on this.
  EXPECT_EQ(corvane_set_gpu_texture_id(core.get(), 4242), 0);

  int32_t rc = 0;
  corvane_shared_surface_info info = query(handle, 0, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(info.width, 320);
  EXPECT_EQ(info.height, 240);
  EXPECT_EQ(info.gl_internal_format, static_cast<uint32_t>(GL_RGBA8));
  EXPECT_EQ(info.buffer_count, 2);
  EXPECT_EQ(info.memory_fd[0], -1);  // no fds without asking
  // A lower bound, because the driver may pad the allocation beyond the 307200 bytes of pixels.
  EXPECT_GE(info.allocation_size[0], 320u * 240u * 4u);
  // This machine renders GL on the CPU (no GPU): libmpv draws in one pass there.
  EXPECT_EQ(property(core.get(), "gpu-dumb-mode"), "yes");

  ASSERT_GE(core.load(kBlueOverRedTwoSeconds), 0);
  ASSERT_TRUE(waitUntil([&] { return query(handle, 0).frame_serial >= 5; }, 15, core.get()));

  Importer importer;
  ASSERT_TRUE(importer.init());
  info = query(handle, CORVANE_SURFACE_QUERY_FDS, &rc);
  ASSERT_EQ(rc, 0);
  ASSERT_GE(info.memory_fd[0], 0);
  ASSERT_GE(info.memory_fd[1], 0);
  // Used below as an array index, with 1 - front_index naming the other buffer.
  ASSERT_GE(info.front_index, 0);
  std::vector<uint8_t> px = importer.read(info, info.front_index);
  int other = 1 - info.front_index;
  close(info.memory_fd[other]);  // the unimported one is ours to close
  // Row 30 is well inside the blue half (0 to 119) and row 210 well inside the red one, away from
  // the blended edge at 120.
  Rgb top = pixel(px, 320, 160, 30), bottom = pixel(px, 320, 160, 210);
  EXPECT_TRUE(near(top, {0, 0, 255})) << describe(top);
  EXPECT_TRUE(near(bottom, {255, 0, 0})) << describe(bottom);

  // Every finished frame is announced once, with the id that was set.
  ASSERT_TRUE(waitUntil([&] { return property(core.get(), "idle-active") == "yes"; }, 15, core.get()));
  // Read once the core is idle, when playback no longer adds frames between this query and the
  // count of marks.
  uint64_t serial = query(handle, 0).frame_serial;
  EXPECT_EQ(marks(4242), serial);
  // A range rather than exactly 60, which leaves room for dropped frames and extra redraws.
  EXPECT_GE(serial, 40u);  // 60 frames of video
  EXPECT_LE(serial, 70u);
}

TEST(GpuRender, NoFrameCallbackWithoutAnIdAndNoneAfterCleanup) {
  TestCore core;
  int64_t handle = corvane_init_render(core.get(), 160, 120);
  ASSERT_NE(handle, 0);
  // Other tests may already have left marks, so the check is for no change rather than for zero.
  uint64_t before = allMarks();
  ASSERT_GE(core.load("av://lavfi:testsrc=size=160x120:rate=30"), 0);
  ASSERT_TRUE(waitUntil([&] { return query(handle, 0).frame_serial >= 5; }, 15, core.get()));
  EXPECT_EQ(allMarks(), before);

  // The id is set in mid-playback, so this also checks that it takes effect without a new surface.
  corvane_set_gpu_texture_id(core.get(), 77);
  ASSERT_TRUE(waitUntil([&] { return marks(77) >= 3; }, 15, core.get()));
  corvane_render_cleanup(core.get());
  // Taken after the cleanup has returned. At 30 frames a second the 300 ms wait below spans about
  // 9 frames, so a path still running would raise the count.
  uint64_t after = marks(77);
  int32_t rc = 0;
  query(handle, 0, &rc);
  EXPECT_EQ(rc, CORVANE_ENOSURFACE);  // freed with the path
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(marks(77), after);
}

TEST(GpuRender, ASecondInitReplacesTheSurfaceAndTheOldHandleNamesNothing) {
  TestCore core;
  corvane_set_gpu_texture_id(core.get(), 9);
  int64_t first = corvane_init_render(core.get(), 320, 240);
  ASSERT_NE(first, 0);
  ASSERT_GE(core.load("av://lavfi:color=c=green:size=320x240:rate=30"), 0);
  ASSERT_TRUE(waitUntil([&] { return query(first, 0).frame_serial >= 2; }, 15, core.get()));

  // An importer that took the old memory keeps whole pictures after the replace.
  Importer importer;
  ASSERT_TRUE(importer.init());
  // The descriptors are taken before the replacement because they keep the old memory alive once
  // the bridge has let go of the surface.
  corvane_shared_surface_info old = query(first, CORVANE_SURFACE_QUERY_FDS);
  int64_t second = corvane_init_render(core.get(), 640, 360);
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  int32_t rc = 0;
  query(first, 0, &rc);
  EXPECT_EQ(rc, CORVANE_ENOSURFACE);
  std::vector<uint8_t> stale = importer.read(old, old.front_index);
  close(old.memory_fd[1 - old.front_index]);
  // The clip is one solid colour, so it does not matter which frame the old buffer holds. lavfi's
  // green is 0,128,0, and the tolerance of 40 accepts 88 to 168 in the green channel.
  EXPECT_TRUE(near(pixel(stale, 320, 160, 120), {0, 128, 0}, 40)) << describe(pixel(stale, 320, 160, 120));

  corvane_shared_surface_info info = query(second, 0, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(info.width, 640);
  EXPECT_EQ(info.height, 360);
  ASSERT_TRUE(waitUntil([&] { return query(second, 0).frame_serial >= 2; }, 15, core.get()));
  info = query(second, CORVANE_SURFACE_QUERY_FDS);
  std::vector<uint8_t> px = importer.read(info, info.front_index);
  close(info.memory_fd[1 - info.front_index]);
  EXPECT_TRUE(near(pixel(px, 640, 320, 180), {0, 128, 0}, 40)) << describe(pixel(px, 640, 320, 180));
  // Scaled to a height of 360, the 4:3 clip is 480 wide, which leaves bars of (640 - 480) / 2 = 80
  // pixels on each side; x = 10 lies in the left one.
  EXPECT_TRUE(near(pixel(px, 640, 10, 180), {0, 0, 0})) << "pillar box";

  // Zero and 16385 are refused with a handle of 0, and the query after them checks that the
  // 640x360 surface is still there.
  EXPECT_EQ(corvane_init_render(core.get(), 0, 100), 0);
  EXPECT_EQ(corvane_init_render(core.get(), 100, 16385), 0);
  query(second, 0, &rc);
  EXPECT_EQ(rc, 0);  // a refused size keeps the surface
}

TEST(GpuRender, NoPixelTransferThroughClientMemory) {
  // Clears what earlier tests in the same process may have counted.
  g_mpvReadbacks = 0;
  TestCore core;
  int64_t handle = corvane_init_render(core.get(), 320, 240);
  ASSERT_NE(handle, 0);
  ASSERT_GE(core.load("av://lavfi:testsrc=size=320x240:rate=30"), 0);
  ASSERT_TRUE(waitUntil([&] { return query(handle, 0).frame_serial >= 20; }, 15, core.get()));
  {
    // Held through the loop, since the hook inserts into this set under the same lock.
    std::lock_guard<std::mutex> lk(g_procMu);
    ASSERT_FALSE(g_bridgeNames.empty());  // the hook saw the bridge's own GL table
    // The check is on names looked up, not on calls made, so it fails even if the bridge fetches a
    // transfer function and never uses it.
    for (const std::string& n : g_bridgeNames) {
      EXPECT_EQ(kReadbacks.count(n), 0u) << n;
      EXPECT_EQ(kUploads.count(n), 0u) << n;
    }
  }
  EXPECT_EQ(g_mpvReadbacks.load(), 0u);
  // Uploads by libmpv are the decoded video entering its renderer, not a copy
  // of the finished picture; shown for the record.
  std::printf("libmpv texture uploads for %llu frames: %llu\n",
              static_cast<unsigned long long>(query(handle, 0).frame_serial),
              static_cast<unsigned long long>(g_mpvUploads.load()));
}
