// SPDX-License-Identifier: GPL-3.0-or-later
// How the core's sound is filtered: audio normalisation.
#include "services/corvane.h"
#include "services/mpv_service.h"

namespace app {

namespace {
// FFmpeg's dynamic normaliser evens out loud and quiet passages as it plays,
// without the look-ahead of a two-pass loudness filter; the label keeps it
// apart from any other audio filter.
constexpr const char* kNormalizeFilter = "@normalize:lavfi=[dynaudnorm=f=250:g=15]";
}  // namespace

bool MpvService::setNormalize(bool on) {
  _normalize = on;
  return isReady() && _applyNormalize();
}

bool MpvService::_applyNormalize() {
  try {
    return Corvane::setProperty(_handle, "af", _normalize.value_or(false) ? kNormalizeFilter : "") >= 0;
  } catch (...) {
    return false;
  }
}

}  // namespace app
