// SPDX-License-Identifier: GPL-3.0-or-later
// Gathers the inputs of the start-up GL decision from this machine: Qt's and
// Mesa's variables, EGL device enumeration, /dev/dri render nodes and the X
// server. Cheap (a few milliseconds): EGL is asked about its devices without a
// display or context, so no GL driver or software rasteriser is loaded.
#pragma once

#include "gl_hardware_decision.h"

namespace glprobe {

GlProbeInputs ProbeGlHardware();

}  // namespace glprobe
