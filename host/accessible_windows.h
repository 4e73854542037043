// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers see of the program: the application's accessible object
// lists the UI view. Qt lists only top-level windows that have an accessible
// tree of their own, and the UI view is a child window of the plain top-level
// window that holds it, so without this the application shows no window at all.
#pragma once

namespace accessible_windows {

// Makes the application's accessible object list, for every top-level window
// without an accessible tree, its child windows that have one (the UI view; the
// video host has none). Call before the application object exists.
void Install();

}  // namespace accessible_windows
