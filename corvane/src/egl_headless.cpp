// SPDX-License-Identifier: GPL-3.0-or-later
#include "egl_headless.h"

#include <dlfcn.h>

#include <cstring>

#include "gl_renderer/software_rasteriser.h"

namespace corvane {
namespace {

using ProcHook = void* (*)(const char*, void*, int32_t);

// Matches whole words in a space-separated extension list. A bare strstr would also accept a
// longer name: "EGL_KHR_surfaceless" is found inside "EGL_KHR_surfaceless_context", but the
// character after it is '_', so that hit is refused and the search goes on. A null list, which
// eglQueryString returns on failure, counts as having no words. The word must not be empty,
// because the search advances by its length.
bool hasWord(const char* list, const char* word) {
  if (!list) {
    return false;
  }
  size_t n = std::strlen(word);
  for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
    bool start = p == list || p[-1] == ' ';
    bool end = p[n] == '\0' || p[n] == ' ';
    if (start && end) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Both create()'s own loads (from_mpv 0) and the lookups through mpvGetProcAddress (from_mpv 1)
// pass here, so a hook sees every one and can tell them apart. getProc_ must already be set.
void* EglHeadless::resolve(const char* name, int32_t from_mpv) const {
  void* fn = reinterpret_cast<void*>(getProc_(name));
  // Looked up once per process, on the first call; a hook that becomes visible later is not picked
  // up.
  static ProcHook hook = reinterpret_cast<ProcHook>(dlsym(RTLD_DEFAULT, "corvane_gl_proc_hook"));
  // A function the driver lacks stays null and never reaches the hook, so callers can still detect
  // it as missing.
  if (hook && fn) {
    fn = hook(name, fn, from_mpv);
  }
  return fn;
}

// A plain function pointer carries no object, so self must be the EglHeadless whose context is in
// use.
void* EglHeadless::mpvGetProcAddress(void* self, const char* name) {
  return static_cast<EglHeadless*>(self)->resolve(name, 1);
}

// A core profile no longer offers the single extension string, so names are compared one by one by
// index. Needs a current context and GetIntegerv and GetStringi loaded; if the count query fails,
// n stays 0 and the answer is false.
bool EglHeadless::hasGlExtension(const char* name) const {
  GLint n = 0;
  gl_.GetIntegerv(GL_NUM_EXTENSIONS, &n);
  for (GLint i = 0; i < n; ++i) {
    const char* ext = reinterpret_cast<const char*>(gl_.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (ext && std::strcmp(ext, name) == 0) {
      return true;
    }
  }
  return false;
}

bool EglHeadless::isSoftwareRasteriser() const {
  return gl_renderer::IsSoftwareRasteriser(reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER)));
}

// On success the context is left current on the calling thread. A failure returns at once and
// keeps what was already made in the members, where destroy() finds it.
bool EglHeadless::create() {
  lib_ = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!lib_) {
    return false;
  }
  getProc_ = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(lib_, "eglGetProcAddress"));
  auto queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(dlsym(lib_, "eglQueryString"));
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYPROC>(dlsym(lib_, "eglGetPlatformDisplay"));
  auto initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(dlsym(lib_, "eglInitialize"));
  auto bindApi = reinterpret_cast<PFNEGLBINDAPIPROC>(dlsym(lib_, "eglBindAPI"));
  auto chooseConfig = reinterpret_cast<PFNEGLCHOOSECONFIGPROC>(dlsym(lib_, "eglChooseConfig"));
  auto createContext = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(dlsym(lib_, "eglCreateContext"));
  makeCurrent_ = reinterpret_cast<PFNEGLMAKECURRENTPROC>(dlsym(lib_, "eglMakeCurrent"));
  destroyContext_ = reinterpret_cast<PFNEGLDESTROYCONTEXTPROC>(dlsym(lib_, "eglDestroyContext"));
  releaseThread_ = reinterpret_cast<PFNEGLRELEASETHREADPROC>(dlsym(lib_, "eglReleaseThread"));
  if (!getProc_ || !queryString || !getPlatformDisplay || !initialize || !bindApi || !chooseConfig ||
      !createContext || !makeCurrent_ || !destroyContext_ || !releaseThread_) {
    return false;
  }
  // Check extension strings before calling anything they govern.
  if (!hasWord(queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
    return false;
  }
  display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display_ == EGL_NO_DISPLAY) {
    return false;
  }
  EGLint major = 0, minor = 0;
  if (!initialize(display_, &major, &minor)) {
    // Cleared so that destroy() makes no EGL calls on a display that was never initialised.
    display_ = EGL_NO_DISPLAY;
    return false;
  }
  const char* exts = queryString(display_, EGL_EXTENSIONS);
  // EGL creates OpenGL ES contexts unless desktop OpenGL is bound first, and the binding belongs
  // to the calling thread.
  if (!hasWord(exts, "EGL_KHR_surfaceless_context") || !bindApi(EGL_OPENGL_API)) {
    return false;
  }
  EGLConfig config = EGL_NO_CONFIG_KHR;
  if (!hasWord(exts, "EGL_KHR_no_config_context")) {
    const EGLint attrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig can succeed with zero matches, hence the separate test of count.
    if (!chooseConfig(display_, attrs, &config, 1, &count) || count < 1) {
      return false;
    }
  }
  const EGLint ctxAttrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                             3,
                             EGL_CONTEXT_MINOR_VERSION,
                             3,
                             EGL_CONTEXT_OPENGL_PROFILE_MASK,
                             EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                             EGL_NONE};
  context_ = createContext(display_, config, EGL_NO_CONTEXT, ctxAttrs);
  if (context_ == EGL_NO_CONTEXT) {
    return false;
  }
  // Binding without any surface relies on EGL_KHR_surfaceless_context, checked above. The GL
  // queries below need the context current.
  if (!makeCurrent_(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    return false;
  }

// The return leaves create() itself, so one missing function fails the whole set-up.
#define CORVANE_LOAD(field, name)                                      \
  gl_.field = reinterpret_cast<decltype(gl_.field)>(resolve(name, 0)); \
  if (!gl_.field) return false;
  CORVANE_LOAD(GetString, "glGetString")
  CORVANE_LOAD(GetStringi, "glGetStringi")
  CORVANE_LOAD(GetIntegerv, "glGetIntegerv")
  CORVANE_LOAD(GetError, "glGetError")
  CORVANE_LOAD(GenTextures, "glGenTextures")
  CORVANE_LOAD(DeleteTextures, "glDeleteTextures")
  CORVANE_LOAD(BindTexture, "glBindTexture")
  CORVANE_LOAD(TexParameteri, "glTexParameteri")
  CORVANE_LOAD(TexStorage2D, "glTexStorage2D")
  CORVANE_LOAD(GenFramebuffers, "glGenFramebuffers")
  CORVANE_LOAD(DeleteFramebuffers, "glDeleteFramebuffers")
  CORVANE_LOAD(BindFramebuffer, "glBindFramebuffer")
  CORVANE_LOAD(FramebufferTexture2D, "glFramebufferTexture2D")
  CORVANE_LOAD(CheckFramebufferStatus, "glCheckFramebufferStatus")
  CORVANE_LOAD(BlitFramebuffer, "glBlitFramebuffer")
  CORVANE_LOAD(Finish, "glFinish")
  if (!hasGlExtension("GL_EXT_memory_object") || !hasGlExtension("GL_EXT_memory_object_fd")) {
    return false;
  }
  // Loaded only after the extension check, since eglGetProcAddress may return a non-null pointer
  // even for a function the context does not support.
  CORVANE_LOAD(CreateMemoryObjectsEXT, "glCreateMemoryObjectsEXT")
  CORVANE_LOAD(DeleteMemoryObjectsEXT, "glDeleteMemoryObjectsEXT")
  CORVANE_LOAD(MemoryObjectParameterivEXT, "glMemoryObjectParameterivEXT")
  CORVANE_LOAD(ImportMemoryFdEXT, "glImportMemoryFdEXT")
  CORVANE_LOAD(TexStorageMem2DEXT, "glTexStorageMem2DEXT")
  CORVANE_LOAD(GetUnsignedBytei_vEXT, "glGetUnsignedBytei_vEXT")
#undef CORVANE_LOAD
  return true;
}

// Call it on the thread where the context is current: unbinding acts on the calling thread only,
// and EGL defers destroying a context that is still current somewhere. A non-empty display_
// implies that create() found the function pointers used here.
void EglHeadless::destroy() {
  if (display_ != EGL_NO_DISPLAY) {
    makeCurrent_(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) {
      destroyContext_(display_, context_);
    }
    // The surfaceless display is one per process and may carry other users'
    // contexts (a second core, the host's importer): it stays initialised.
    releaseThread_();
  }
  // With the handles reset, a second call does nothing.
  display_ = EGL_NO_DISPLAY;
  context_ = EGL_NO_CONTEXT;
  // libEGL stays loaded: drivers keep thread-local state that must not be
  // unmapped under a running thread.
  lib_ = nullptr;
}

}  // namespace corvane
