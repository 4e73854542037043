// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * libcorvane: a small C bridge over libmpv.
 *
 * The player loads this library by file name (dlopen("libcorvane.so")) and
 * calls the exports below. Every export is plain C and never throws.
 *
 * General rules
 *  - `core` is an opaque token given by corvane_create / corvane_create_windowed.
 *    It is never dereferenced by the bridge: a NULL, unknown or already
 *    destroyed token makes every export fail cleanly (negative result, NULL
 *    text, 0 handle, or nothing) instead of crashing.
 *  - Any thread may call any export, also while the bridge's render thread
 *    runs. Calls on one core are serialised where they have to be; the player
 *    normally makes all of them from its UI thread.
 *  - Texts are NUL-terminated UTF-8.
 *  - Result codes: 0 or more is success; negative values are libmpv's error
 *    codes (MPV_ERROR_*) or the CORVANE_E* codes below.
 *  - libmpv works only with LC_NUMERIC "C" (or "C.UTF-8"): the host sets it before any core
 *    is created and before its other threads start (other categories may
 *    follow the user's locale). Under any other LC_NUMERIC no core is created
 *    (NULL), and the bridge says why in one line on stderr, once.
 *  - Otherwise the bridge writes nothing to the terminal and reads no libmpv config
 *    files; libmpv's own key bindings and key input on its window start off,
 *    and neither its on-screen controller (osc) nor its command console is
 *    loaded. Video decodes on one thread per CPU.
 *
 * Render paths (one at a time per core)
 *  - software: corvane_set_sw_render_target + corvane_init_sw_render; frames
 *    are drawn with libmpv's software renderer straight into the RGBA texture
 *    plug-in's back buffer (vextro_rgba_frame.h) and published there.
 *  - GPU: corvane_init_render; frames are drawn with libmpv's OpenGL renderer
 *    in the bridge's own headless context and copied on the GPU into a
 *    double-buffered shared surface, described by corvane_get_shared_surface_info.
 *  - windowed: corvane_create_windowed(_ex); libmpv draws into an X11 window
 *    itself, with GL or (CORVANE_WINDOWED_SOFTWARE) without.
 *  Starting one render path stops the other. Rendering runs on a thread of the
 *  bridge; corvane_render_cleanup and corvane_destroy join it.
 *  Paths may start and stop at any moment, also while a file opens: the file
 *  keeps its video track and its picture reaches the path that runs. A file's
 *  track selection (after it was opened, before it plays) and a path switch
 *  never overlap: the one that comes second waits for the other, so a switch
 *  call may take as long as the set-up of a file's decoders and video output.
 *
 * Memory: after a file ends (when corvane_wait_event passes on
 * MPV_EVENT_END_FILE) and after a core is freed, the bridge has the C
 * allocator hand its free pages back to the system (malloc_trim), on one
 * thread of its own, so that no caller waits for it.
 *
 * Picture orientation: in both texture paths the first row in memory (the
 * lowest address, texture coordinate t = 0) is the top row of the picture.
 */
#ifndef CORVANE_H
#define CORVANE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define CORVANE_EXPORT __attribute__((visibility("default")))
#else
#define CORVANE_EXPORT
#endif

/* Bridge error codes (libmpv's own codes are -1 .. -20). */
#define CORVANE_EINVAL (-100)     /* NULL / unknown core, bad argument */
#define CORVANE_ENOTARGET (-101)  /* software rendering without a target */
#define CORVANE_EBADSINK (-102)   /* texture is not a frame sink */
#define CORVANE_EWINDOWED (-103)  /* texture paths are refused on a windowed core */
#define CORVANE_ERENDER (-104)    /* render path could not be started */
#define CORVANE_ENOSURFACE (-105) /* shared-surface handle names nothing */
#define CORVANE_ESYS (-106)       /* a system call failed (e.g. dup) */

/* --- Cores ------------------------------------------------------------- */

/* A core without a window, ready for the render API (vo=libmpv), idle without
 * media. NULL on failure. Audio goes to libmpv's default output; a caller that
 * wants none sets "ao" to "null" before its first loadfile (tests do).
 * Media may be loaded at any moment: while no texture render path runs, the
 * bridge keeps libmpv's video output busy with frames it draws small and
 * throws away, so the file keeps its video track and plays (paused or not) as
 * it would, and its picture reaches the target of the next render path that
 * starts. corvane_render_cleanup goes back to that state. Hardware-decoding
 * interop for the GPU path is off ("gpu-hwdec-interop" = "no"; copy-back hwdec
 * modes still work); set it before corvane_init_render to change that. */
CORVANE_EXPORT void* corvane_create(void);

/* A core that draws into the X11 window `window` (libmpv's "wid"). Video
 * output order: gpu-next, then gpu, then x11, with the x11egl GPU context.
 * NULL on failure, also when `window` names no existing window on the
 * default X display (libmpv would crash on it).
 * The window must outlive the core: destroy the core before the window goes
 * (X11 errors are fatal, and libmpv dies with BadWindow otherwise). */
CORVANE_EXPORT void* corvane_create_windowed(int64_t window);

/* Flags of corvane_create_windowed_ex. */
#define CORVANE_WINDOWED_SOFTWARE 1u /* a video output that uses no GL */

/* As corvane_create_windowed, with `flags`:
 *  - 0: the same as corvane_create_windowed (gpu-next, gpu, x11).
 *  - CORVANE_WINDOWED_SOFTWARE: for machines without hardware OpenGL, where GL
 *    would run on a software rasteriser: video output "xv" where the X server
 *    has a usable XVideo adaptor (scaling and colour conversion in the server),
 *    otherwise "x11" (scaling on the CPU). GL is never used, so no software
 *    rasteriser is loaded.
 * Unknown flag bits give NULL (nothing is created). Same threads, ownership and
 * window rules as corvane_create_windowed; destroy with corvane_destroy. The
 * output in use can be read as the property "current-vo" once a file plays. */
CORVANE_EXPORT void* corvane_create_windowed_ex(int64_t window, uint32_t flags);

/* Stops and joins the bridge's render thread, frees the render path, then
 * terminates and frees the libmpv core. The token is invalid afterwards.
 * NULL or unknown tokens are ignored. */
CORVANE_EXPORT void corvane_destroy(void* core);

/* --- Commands, properties, events -------------------------------------- */

/* Runs one libmpv command line (libmpv's mpv_command_string). 0 or more on
 * success, negative on failure (junk commands included). */
CORVANE_EXPORT int32_t corvane_command_string(void* core, const char* command);

/* Loads `url` in place of whatever the core plays (libmpv's "loadfile" with
 * "replace"), with per-file options given as `count` name/value pairs, e.g.
 * "start" "2.5" and "pause" "no": they hold for this file only. `url` is a
 * local path (any bytes but NUL, not necessarily UTF-8) or an address, and is
 * passed to libmpv as data, as are the option values: nothing in them is
 * parsed as a command, quoted or expanded ("${...}"). `names` and `values`
 * are arrays of `count` texts each; both may be NULL when count is 0. The
 * bridge keeps no pointer to any argument after the call.
 * Like every load, it only starts opening the file: whether it opened is told
 * by the events that follow (corvane_wait_event_ex), and the new playlist
 * entry is "playlist/0/id" once this returns.
 * 0 or more on success; a negative libmpv error code when libmpv refused the
 * command, or CORVANE_EINVAL (nothing is loaded then) for a core the bridge
 * does not know, a NULL url, a negative count, or NULL arrays or texts where
 * count says there are some. libmpv checks option names and values when the
 * file starts, not here: a wrong one is not necessarily refused by this call. */
CORVANE_EXPORT int32_t corvane_load_file(void* core, const char* url, const char* const* names,
                                         const char* const* values, int32_t count);

/* Runs one libmpv command given as its arguments (libmpv's mpv_command):
 * `args` is an array of texts ending with NULL, the command's name first,
 * e.g. {"sub-add", path, "select", NULL}. Every argument is passed as data:
 * nothing in it is parsed, quoted or expanded, so a path may hold any bytes
 * but NUL. The call returns when libmpv has run the command (a "sub-add"
 * after the file was read, a "screenshot-to-file" after the image was
 * written). Safe to call from any thread while the core exists; a core
 * destroyed meanwhile lives until the call returns. The bridge keeps no
 * pointer to any argument after the call.
 * 0 or more on success; a negative libmpv error code when libmpv refused or
 * failed the command; CORVANE_EINVAL for a core the bridge does not know,
 * NULL args or an empty command. */
CORVANE_EXPORT int32_t corvane_command(void* core, const char* const* args);

/* Reads a property as text. On success (>= 0) *value is a new text owned by
 * the caller, to be released with corvane_free_string (it may be NULL).
 * On failure (negative) *value is NULL. `value` must not be NULL. */
CORVANE_EXPORT int32_t corvane_get_property_string(void* core, const char* name, char** value);

/* Sets a property (or run-time option) from text; negative on failure. */
CORVANE_EXPORT int32_t corvane_set_property_string(void* core, const char* name, const char* value);

/* Releases a text given by corvane_get_property_string. NULL is ignored. */
CORVANE_EXPORT void corvane_free_string(char* text);

/* Takes one event from the core's queue and gives its libmpv event id
 * (MPV_EVENT_*, > 0), or 0 when there is none within timeout_seconds.
 * A timeout of 0 never blocks; negative or NaN timeouts count as 0 (the
 * bridge never waits forever). One waiter per core at a time; a second
 * concurrent caller waits for the first. */
CORVANE_EXPORT int32_t corvane_wait_event(void* core, double timeout_seconds);

/* What corvane_wait_event_ex tells about the event it gives. */
typedef struct corvane_event_detail {
  /* MPV_EVENT_END_FILE: why the file ended (mpv_end_file_reason: EOF, STOP,
   * QUIT, ERROR, REDIRECT); -1 for every other result. */
  int32_t end_reason;
  /* MPV_EVENT_START_FILE and MPV_EVENT_END_FILE: the playlist entry the event
   * is about (libmpv's playlist entry id, > 0); 0 for every other result. */
  int64_t playlist_entry_id;
} corvane_event_detail;

/* As corvane_wait_event, and fills *detail (when not NULL) for the event given.
 * A file that could not be opened ends with MPV_END_FILE_REASON_ERROR and no
 * MPV_EVENT_FILE_LOADED before it; one that a newer load or "stop" replaced
 * ends with MPV_END_FILE_REASON_STOP. Same threads and results as
 * corvane_wait_event. */
CORVANE_EXPORT int32_t corvane_wait_event_ex(void* core, double timeout_seconds,
                                             corvane_event_detail* detail);

/* What corvane_wait_event_info tells about the event it gives. */
#define CORVANE_LOG_PREFIX_SIZE 32
#define CORVANE_LOG_TEXT_SIZE 1024
typedef struct corvane_event_info {
  /* in: sizeof(corvane_event_info) */
  uint32_t struct_size;
  /* As in corvane_event_detail. */
  int32_t end_reason;
  int64_t playlist_entry_id;
  /* MPV_EVENT_END_FILE: libmpv's error code of the end (MPV_ERROR_*, negative)
   * when it ended with MPV_END_FILE_REASON_ERROR; 0 otherwise. */
  int32_t end_error;
  /* MPV_EVENT_LOG_MESSAGE: the message's mpv_log_level; -1 otherwise. */
  int32_t log_level;
  /* MPV_EVENT_LOG_MESSAGE: the module that logged it ("ffmpeg", "cplayer",
   * "ytdl_hook", ...) and the line without its final line break, both cut to
   * fit (on a UTF-8 character boundary) and NUL-terminated; empty otherwise. */
  char log_prefix[CORVANE_LOG_PREFIX_SIZE];
  char log_text[CORVANE_LOG_TEXT_SIZE];
} corvane_event_info;

/* As corvane_wait_event_ex, with the end's error code and log messages.
 * `info->struct_size` must be at least sizeof(corvane_event_info), else
 * CORVANE_EINVAL (and no event is taken). */
CORVANE_EXPORT int32_t corvane_wait_event_info(void* core, double timeout_seconds, corvane_event_info* info);

/* From now on the core's log messages of `min_level` or more severe ("error",
 * "warn", "info", "v", ...; "no" ends them) come as MPV_EVENT_LOG_MESSAGE events
 * (libmpv's mpv_request_log_messages). Negative for a bad level or core. */
CORVANE_EXPORT int32_t corvane_request_log_messages(void* core, const char* min_level);

/* --- Software render path ---------------------------------------------- */

/* Names the software render target: `texture` is the "native pointer" the
 * RGBA texture plug-in reports, the address of a VextroRgbaFrameSink
 * (vextro_rgba_frame.h); its magic and version are checked, and a version 2
 * sink's pixel_order must be one the contract names (CORVANE_EBADSINK
 * otherwise). width and height
 * in 1..16384, stride >= width * 4 and a multiple of 4. A running software path
 * uses the new target from its next frame (and redraws the current picture
 * at once). When this returns, the bridge no longer writes into a previous
 * target. Negative on failure; the previous target is kept then.
 * Sink lifetime: the caller keeps the sink valid as long as the bridge may
 * write into it, that is until another target replaces it (this call returned),
 * corvane_render_cleanup returned, or corvane_destroy returned. Freeing a sink
 * (closing its texture) while the software path runs into it is the caller's
 * error: the render thread may be inside begin_frame or writing pixels at that
 * moment. The target stays named after corvane_render_cleanup; a caller that
 * freed its sink names a new one before corvane_init_sw_render again. */
CORVANE_EXPORT int32_t corvane_set_sw_render_target(void* core, int64_t texture, int32_t width,
                                                    int32_t height, int32_t stride);

/* Starts software rendering into the target set above (stopping the GPU path
 * if it runs). Every new video frame is drawn by libmpv's software renderer in
 * the sink's pixel order (R, G, B, X or B, G, R, X) straight into its back buffer (begin_frame), then
 * published (end_frame(1)), on the bridge's render thread. Calling it again
 * while the software path runs only redraws. Negative on failure
 * (CORVANE_ENOTARGET without a target). */
CORVANE_EXPORT int32_t corvane_init_sw_render(void* core);

/* --- GPU render path --------------------------------------------------- */

/* Starts GPU rendering (stopping the software path if it runs) into a new
 * shared surface of width x height (1..16384) and gives its handle, an opaque
 * non-zero id (never a pointer); 0 on failure (no Vulkan device, missing
 * GL/EGL extensions, ...). Called again while the GPU path runs, it replaces
 * the surface with one of the new size and gives the new handle; the old
 * handle names nothing from then on. Handles are never reused. */
CORVANE_EXPORT int64_t corvane_init_render(void* core, int32_t width, int32_t height);

/* The UI engine's texture id of the shared surface. After each finished GPU
 * frame the render thread calls the host export
 *     void gpu_texture_mark_frame_available(int64_t texture_id)
 * found with dlsym(RTLD_DEFAULT) (nothing happens when it is absent or the id
 * is 0). Gives 0, or CORVANE_EINVAL for a bad core. */
CORVANE_EXPORT int32_t corvane_set_gpu_texture_id(void* core, int64_t texture_id);

/* Stops whichever texture render path runs and frees it (render context,
 * shared surface). When it returns, no frame is handed to a caller's sink and
 * no frame callback is made any more; media goes on playing without a picture
 * target (see corvane_create). Harmless when nothing runs. */
CORVANE_EXPORT void corvane_render_cleanup(void* core);

/* --- Shared surface query (for the host's GPU texture plug-in) ----------
 *
 * A shared surface is two equal buffers (double buffering) of 8-bit RGBA
 * pixels, each in its own Vulkan allocation exported as an opaque POSIX fd
 * (VK_KHR_external_memory_fd). An importer in OpenGL:
 *   - checks GL_EXT_memory_object_fd and that GL_DEVICE_UUID_EXT and
 *     GL_DRIVER_UUID_EXT equal device_uuid / driver_uuid;
 *   - per buffer: glCreateMemoryObjectsEXT; if `dedicated`, set
 *     GL_DEDICATED_MEMORY_OBJECT_EXT to GL_TRUE; glImportMemoryFdEXT(mem,
 *     allocation_size[i], GL_HANDLE_TYPE_OPAQUE_FD_EXT, memory_fd[i]);
 *     a texture with GL_TEXTURE_TILING_EXT = gl_tiling, then
 *     glTexStorageMem2DEXT(GL_TEXTURE_2D, 1, gl_internal_format, width,
 *     height, mem, memory_offset).
 *   - each time it draws, asks again (without CORVANE_SURFACE_QUERY_FDS) and
 *     samples buffer `front_index` (nothing while it is -1).
 * The bridge draws only into the buffer that is not the front one and makes
 * it the front one after glFinish, so a reader that samples the front buffer
 * within one frame interval never sees a half-drawn picture.
 *
 * Sizes and format always come from the surface itself, never from a
 * request. A replaced or freed surface's memory stays valid for an importer
 * that imported it (the import holds its own reference), so a host that
 * still draws an old surface reads stale but whole pictures.
 */

#define CORVANE_SURFACE_QUERY_FDS 1u

typedef struct corvane_shared_surface_info {
  uint32_t struct_size;        /* in: sizeof(corvane_shared_surface_info) */
  int32_t width;               /* pixels */
  int32_t height;              /* pixels */
  uint32_t gl_internal_format; /* GL_RGBA8 (0x8058) */
  uint32_t gl_tiling;          /* GL_OPTIMAL_TILING_EXT (0x9584) */
  int32_t dedicated;           /* 1: import as a dedicated memory object */
  int32_t buffer_count;        /* 2 */
  int32_t front_index;         /* buffer with the last finished frame, -1: none yet */
  uint64_t frame_serial;       /* finished frames so far; changes with each frame */
  uint64_t allocation_size[2]; /* bytes of each buffer's allocation */
  uint64_t memory_offset;      /* offset of the picture in each allocation (0) */
  int32_t memory_fd[2];        /* with CORVANE_SURFACE_QUERY_FDS: new fds (see below); else -1 */
  uint8_t device_uuid[16];     /* VkPhysicalDeviceIDProperties::deviceUUID */
  uint8_t driver_uuid[16];     /* VkPhysicalDeviceIDProperties::driverUUID */
} corvane_shared_surface_info;

/* Resolves a handle given by corvane_init_render. Any thread; no core needed.
 * `info->struct_size` must be at least sizeof(corvane_shared_surface_info).
 * Gives 0 and fills *info, or CORVANE_ENOSURFACE for a handle that names no
 * live surface (0, stale, made up), CORVANE_EINVAL for bad arguments,
 * CORVANE_ESYS when fds could not be duplicated (nothing is then returned).
 * fd ownership: with CORVANE_SURFACE_QUERY_FDS the two fds are fresh
 * duplicates owned by the caller. glImportMemoryFdEXT takes ownership of an
 * fd it imports; every fd not imported the caller must close(). The bridge's
 * own fds stay private, so replacing or freeing the surface never closes an
 * fd the caller holds. Without the flag no fd is made (cheap per-frame call). */
CORVANE_EXPORT int32_t corvane_get_shared_surface_info(int64_t handle, uint32_t flags,
                                                       corvane_shared_surface_info* info);

#ifdef __cplusplus
}
#endif

#endif
