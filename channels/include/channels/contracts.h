// SPDX-License-Identifier: GPL-3.0-or-later
// The wire contracts of the method channels between the app and the host: channel
// names, method names, argument keys, event types, defaults and error replies.
// Both sides use these constants, so a name is spelt in one place only.
#pragma once

#include <cstdint>
#include <string_view>

namespace channels {

// A fixed error reply: its code and message travel together.
struct ErrorReply {
  const char* code;
  const char* message;
};

// The window channel: the app drives the top-level window and the video host window;
// the host reports moving and sizing of the window with "windowEvent".
namespace window {

inline constexpr const char* kChannel = "vextro_mpv/window";

// Methods the app calls; the host replies.
inline constexpr const char* kToggleFullscreen = "toggleFullscreen";        // no argument -> bool
inline constexpr const char* kIsFullscreen = "isFullscreen";                // no argument -> bool
inline constexpr const char* kCreateVideoHost = "createVideoHost";          // no argument -> int64 handle
inline constexpr const char* kDestroyVideoHost = "destroyVideoHost";        // no argument -> true
inline constexpr const char* kSetVideoHostBounds = "setVideoHostBounds";    // {x, y, w, h} -> true
inline constexpr const char* kSetNativeVideoMode = "setNativeVideoMode";    // {active, topHeightPx,
                                                                            //  barHeightPx,
                                                                            //  rightPaddingPx} -> true
inline constexpr const char* kSetVideoHostVisible = "setVideoHostVisible";  // {visible} -> true
inline constexpr const char* kSetVideoHostHoles = "setVideoHostHoles";      // {holes: [{x, y, w, h}]}
                                                                            //  -> true
inline constexpr const char* kSetTitle = "setTitle";                        // {title} -> null
inline constexpr const char* kResizeWindow = "resizeWindow";                // {width, height?} -> width given

// The event the host sends to the app; the app answers success with null.
inline constexpr const char* kWindowEvent = "windowEvent";  // {type}
inline constexpr const char* kEnterSizeMove = "enterSizeMove";
inline constexpr const char* kExitSizeMove = "exitSizeMove";

// Argument keys. Bounds, holes and native video mode bands are device pixels of the
// client area; window sizes are logical pixels. Holes are cut out of the video host
// (the view's menus show through them); an empty list fills them again.
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kW = "w";
inline constexpr const char* kH = "h";
inline constexpr const char* kActive = "active";
inline constexpr const char* kTopHeightPx = "topHeightPx";
inline constexpr const char* kBarHeightPx = "barHeightPx";
inline constexpr const char* kRightPaddingPx = "rightPaddingPx";
inline constexpr const char* kVisible = "visible";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kType = "type";
inline constexpr const char* kHoles = "holes";
// At most this many holes are cut; further entries are ignored.
inline constexpr int kMaxHoles = 16;

// Error replies.
inline constexpr ErrorReply kCreateFailed{"CREATE_FAILED", "Failed to create video host window"};
inline constexpr ErrorReply kArgumentsNotMap{"invalid_argument", "arguments must be a map"};
inline constexpr ErrorReply kWidthRequired{"invalid_argument", "width is required"};

}  // namespace window

// The GPU texture channel: the app asks the host to register, resize and drop a
// texture that shows a shared GPU texture. Each method has a short name, which the
// app sends, and a long one; the host accepts both.
namespace gpu_texture {

inline constexpr const char* kChannel = "vextro_mpv/gpu_texture";

inline constexpr const char* kCreate = "create";
inline constexpr const char* kCreateLong = "createGpuTexture";
inline constexpr const char* kUpdate = "update";
inline constexpr const char* kUpdateLong = "updateGpuTextureSize";
inline constexpr const char* kDispose = "dispose";
inline constexpr const char* kDisposeLong = "disposeGpuTexture";

inline bool isCreate(std::string_view method) { return method == kCreate || method == kCreateLong; }
inline bool isUpdate(std::string_view method) { return method == kUpdate || method == kUpdateLong; }
inline bool isDispose(std::string_view method) { return method == kDispose || method == kDisposeLong; }

// Argument and reply keys. "textureId" is an integer (the reply gives an int64);
// "sharedHandle" goes to the host as an integer and comes back as its decimal text.
inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kTextureId = "textureId";
inline constexpr const char* kSharedHandle = "sharedHandle";

// Size of a texture created without "width" or "height".
inline constexpr int32_t kDefaultWidth = 1920;
inline constexpr int32_t kDefaultHeight = 1080;

// Error replies.
inline constexpr ErrorReply kExpectedMap{"bad_args", "Expected map"};
inline constexpr ErrorReply kMissingTextureId{"bad_args", "Missing textureId"};
inline constexpr ErrorReply kTextureNotFound{"not_found", "Texture not found"};
inline constexpr ErrorReply kCreateFailed{"texture_error", "Failed to create shared texture"};
inline constexpr ErrorReply kRecreateFailed{"texture_error", "Failed to recreate shared texture"};
inline constexpr ErrorReply kRegistrarUnavailable{"registrar_unavailable", "Texture registrar is null"};
inline constexpr ErrorReply kRegisterFailed{"register_failed", "RegisterTexture returned 0"};

}  // namespace gpu_texture

// The RGBA pixel-buffer texture plug-in's channel: the app makes a texture for a key,
// asks for the native pointer that the renderer hands frames to, and closes it.
namespace rgba_texture {

inline constexpr const char* kChannel = "vextro/rgba_texture";

inline constexpr const char* kCreate = "create";                // {key} -> texture id (int64 > 0), or -1
inline constexpr const char* kNativePointer = "nativePointer";  // {key} -> frame sink address, or 0
inline constexpr const char* kClose = "close";                  // {key} -> true

inline constexpr const char* kKey = "key";  // an integer chosen by the app

inline constexpr ErrorReply kMissingKey{"bad_args", "Missing key"};

}  // namespace rgba_texture

}  // namespace channels
