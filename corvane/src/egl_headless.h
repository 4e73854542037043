// SPDX-License-Identifier: GPL-3.0-or-later
// A headless (surfaceless) EGL desktop-OpenGL context for the render thread,
// with the few GL entry points the GPU path itself uses. libEGL is opened at
// run time, so a machine without it only loses the GPU path.
//
// Every GL function this library calls goes through GlFunctions, resolved with
// eglGetProcAddress. A process may define
//   extern "C" void* corvane_gl_proc_hook(const char* name, void* fn, int32_t from_mpv)
// (found with dlsym(RTLD_DEFAULT)) to see and wrap each GL entry point handed to
// the bridge (from_mpv = 0) or to libmpv's renderer (from_mpv = 1); diagnostics
// use it to count pixel transfers.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace corvane {

struct GlFunctions {
  // GL 1.0/1.1 entry points have no PFN types in glext.h.
  using PFNGLGETSTRINGPROC = const GLubyte*(APIENTRYP)(GLenum);
  using PFNGLGETINTEGERVPROC = void(APIENTRYP)(GLenum, GLint*);
  using PFNGLGETERRORPROC = GLenum(APIENTRYP)(void);
  using PFNGLGENTEXTURESPROC = void(APIENTRYP)(GLsizei, GLuint*);
  using PFNGLDELETETEXTURESPROC = void(APIENTRYP)(GLsizei, const GLuint*);
  using PFNGLBINDTEXTUREPROC = void(APIENTRYP)(GLenum, GLuint);
  using PFNGLTEXPARAMETERIPROC = void(APIENTRYP)(GLenum, GLenum, GLint);
  using PFNGLFINISHPROC = void(APIENTRYP)(void);

  PFNGLGETSTRINGPROC GetString;
  PFNGLGETSTRINGIPROC GetStringi;
  PFNGLGETINTEGERVPROC GetIntegerv;
  PFNGLGETERRORPROC GetError;
  PFNGLGENTEXTURESPROC GenTextures;
  PFNGLDELETETEXTURESPROC DeleteTextures;
  PFNGLBINDTEXTUREPROC BindTexture;
  PFNGLTEXPARAMETERIPROC TexParameteri;
  PFNGLTEXSTORAGE2DPROC TexStorage2D;
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
  PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
  PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer;
  PFNGLFINISHPROC Finish;
  PFNGLCREATEMEMORYOBJECTSEXTPROC CreateMemoryObjectsEXT;
  PFNGLDELETEMEMORYOBJECTSEXTPROC DeleteMemoryObjectsEXT;
  PFNGLMEMORYOBJECTPARAMETERIVEXTPROC MemoryObjectParameterivEXT;
  PFNGLIMPORTMEMORYFDEXTPROC ImportMemoryFdEXT;
  PFNGLTEXSTORAGEMEM2DEXTPROC TexStorageMem2DEXT;
  PFNGLGETUNSIGNEDBYTEI_VEXTPROC GetUnsignedBytei_vEXT;
};

class EglHeadless {
 public:
  EglHeadless() = default;
  ~EglHeadless() { destroy(); }
  EglHeadless(const EglHeadless&) = delete;
  EglHeadless& operator=(const EglHeadless&) = delete;

  // Creates the context and makes it current on the calling thread; checks
  // GL_EXT_memory_object_fd. False when anything is missing.
  bool create();
  void destroy();

  const GlFunctions& gl() const { return gl_; }
  bool hasGlExtension(const char* name) const;
  // Whether the context is Mesa's CPU rasteriser (llvmpipe, softpipe, swrast).
  bool isSoftwareRasteriser() const;
  // For libmpv's OpenGL renderer (MPV_RENDER_PARAM_OPENGL_INIT_PARAMS).
  static void* mpvGetProcAddress(void* self, const char* name);

 private:
  void* resolve(const char* name, int32_t from_mpv) const;

  void* lib_ = nullptr;
  PFNEGLGETPROCADDRESSPROC getProc_ = nullptr;
  PFNEGLMAKECURRENTPROC makeCurrent_ = nullptr;
  PFNEGLDESTROYCONTEXTPROC destroyContext_ = nullptr;
  PFNEGLRELEASETHREADPROC releaseThread_ = nullptr;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GlFunctions gl_{};
};

}  // namespace corvane
