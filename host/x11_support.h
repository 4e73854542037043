// SPDX-License-Identifier: GPL-3.0-or-later
// Small X11 helpers over Qt's own connection to the X server.
#pragma once

#include <xcb/xcb.h>

#include <QMargins>
#include <QRect>
#include <optional>
#include <vector>
#include <string>

typedef struct _XDisplay Display;

namespace x11 {

// Qt's connection (null when the application does not run on xcb).
xcb_connection_t* Connection();
Display* XlibDisplay();
xcb_window_t RootWindowId();

xcb_atom_t Atom(const char* name);

// True when a running window manager announces `atomName` in the root window's
// _NET_SUPPORTED list (checked through _NET_SUPPORTING_WM_CHECK, so a list left
// behind by a window manager that has exited does not count).
bool WindowManagerSupports(const char* atomName);

// Sets the UTF8_STRING property `name` of `window`.
void SetStringProperty(xcb_window_t window, const char* name, const std::string& value);

// Paints exposed areas of `window` black.
void SetBlackBackground(xcb_window_t window);

// Gives `window` an empty input region, so pointer input falls through to the
// windows underneath. False when the X server has no SHAPE extension.
bool SetEmptyInputShape(xcb_window_t window);

// Cuts `holes` (window coordinates) out of the visible region of a `width` x
// `height` window, so what lies under it shows there; no holes gives the window its
// whole rectangle again. False when the X server has no SHAPE extension.
bool SetBoundingHoles(xcb_window_t window, int width, int height, const std::vector<QRect>& holes);

// The work area the window manager publishes (_NET_WORKAREA of the current
// desktop), in root coordinates; none without one.
std::optional<QRect> WorkArea();

// The frame the window manager would put around a normal top-level window, asked
// for an unmapped probe window with _NET_REQUEST_FRAME_EXTENTS and read from its
// _NET_FRAME_EXTENTS. None when no running window manager offers the request or it
// has not answered within `timeoutMs`.
std::optional<QMargins> ProbeFrameExtents(int timeoutMs);

// Moves the keyboard focus from `topLevel` to its child `child`, when the focus is
// on `topLevel` at this moment. The request carries the server's current time:
// Qt's own request uses the last timestamp Qt has seen, which is older than the
// window manager's focus change whenever that change came from an event Qt never
// saw (Alt-Tab, a click on the frame) and its WM_TAKE_FOCUS is still queued; the
// server then ignores the request and keys never reach the child.
void PassFocusToChild(xcb_window_t topLevel, xcb_window_t child);

}  // namespace x11
