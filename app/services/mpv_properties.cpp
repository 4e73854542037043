// SPDX-License-Identifier: GPL-3.0-or-later
// The core's properties as the service writes and reads them: volume, mute,
// speed and looping (kept for every later core), duration, position and the
// video's aspect ratio.
#include <algorithm>
#include <cmath>

#include "services/corvane.h"
#include "services/mpv_service.h"
#include "services/mpv_text.h"

namespace app {

namespace {

constexpr double kDefaultAspect = 16.0 / 9.0;

}  // namespace

using mpv_text::parseDouble;

async::Task<bool> MpvService::setVolume(double volume) {
  if (!isReady() || std::isnan(volume)) co_return false;
  // std::round rounds halves away from zero.
  long level = std::lround(std::clamp(volume, 0.0, 100.0));
  bool set = _applyVolume(level);
  if (set) _volumeLevel = level;
  co_return set;
}

bool MpvService::_applyVolume(long level) {
  try {
    return Corvane::setPropertyString(_handle, std::to_string(level)) >= 0;
  } catch (...) {
    return false;
  }
}

async::Task<bool> MpvService::setMute(bool muted) {
  bool set = _command(muted ? "set mute yes" : "set mute no");
  if (set) _muted = muted;
  co_return set;
}

async::Task<bool> MpvService::setSpeed(double speed) {
  if (!std::isfinite(speed) || speed <= 0) co_return false;
  bool set = _command("set speed " + formatSeconds(speed));
  if (set) _speed = speed;
  co_return set;
}

async::Task<bool> MpvService::setLoopFile(bool loop) {
  bool set = _command(loop ? "set loop-file inf" : "set loop-file no");
  if (set) _loopFile = loop;
  co_return set;
}

bool MpvService::setKeptProperty(const std::string& name, const std::string& value) {
  if (isReady() && !_command("no-osd set " + name + " " + value)) return false;
  _keptProperties[name] = value;
  return true;
}

std::optional<std::string> MpvService::getProperty(const std::string& name) {
  if (!isReady()) return std::nullopt;
  try {
    return Corvane::getPropertyString(_handle, name);
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<double> MpvService::getVolume() { return parseDouble(getProperty("volume")); }
std::optional<bool> MpvService::getMute() {
  std::optional<std::string> value = getProperty("mute");
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

std::optional<double> MpvService::getDuration() { return parseDouble(getProperty("duration")); }

std::optional<double> MpvService::getPosition() { return parseDouble(getProperty("time-pos")); }

double MpvService::getVideoAspect() {
  if (!isReady()) return kDefaultAspect;
  return _aspectFromProperties([this](const std::string& name) { return getProperty(name); });
}

double MpvService::_aspectFromProperties(
    const std::function<std::optional<std::string>(const std::string& name)>& read) {
  // The picture as the filters leave it (a turn or a new aspect of the user's
  // included), else as decoded; its fallbacks for each.
  auto aspectOf = [&](const std::string& params) -> std::optional<double> {
    std::optional<double> aspect;
    std::optional<double> dw = parseDouble(read(params + "/dw"));
    std::optional<double> dh = parseDouble(read(params + "/dh"));
    std::optional<double> w = parseDouble(read(params + "/w"));
    std::optional<double> h = parseDouble(read(params + "/h"));
    if (std::optional<double> given = parseDouble(read(params + "/aspect")); given && *given > 0.1)
      aspect = *given;
    else if (dw && dh && *dh > 0)
      aspect = *dw / *dh;
    else if (w && h && *h > 0)
      aspect = *w / *h;
    else
      return std::nullopt;
    // Turned by a quarter where it is drawn, it stands the other way.
    std::optional<double> rotate = parseDouble(read(params + "/rotate"));
    return rotate && std::lround(*rotate) % 180 == 90 ? 1.0 / *aspect : *aspect;
  };
  if (std::optional<double> aspect = aspectOf("video-out-params")) return *aspect;
  return aspectOf("video-params").value_or(kDefaultAspect);
}

}  // namespace app
