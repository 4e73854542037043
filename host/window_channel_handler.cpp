// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_channel_handler.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "channels/contracts.h"
#include "top_level_window.h"
#include "video_host_window.h"

namespace window_channel {

// Turns the loosely typed arguments of window channel calls into plain values and passes them to
// the top-level window or the video host. Each helper reads one key and gives nullopt for a
// missing key or a value of another kind, which leaves the dispatcher to choose per method between
// a default, a skipped step and an error. The dispatcher compares the method name with the
// channel's constants and ends every path with one reply. Hole rectangles and resize values are
// clamped here, while video host bounds go on as received.
std::optional<int32_t> IntegerArgument(const channels::Value& arguments, const std::string& key) {
  const channels::Value* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const auto* v = value->get<int32_t>()) return *v;
  // The step through uint32_t keeps just the low 32 bits: 4294967297 becomes 1 and 4294967295
  // becomes -1.
  if (const auto* v = value->get<int64_t>()) return static_cast<int32_t>(static_cast<uint32_t>(*v));
  return std::nullopt;
}

std::optional<bool> BoolArgument(const channels::Value& arguments, const std::string& key) {
  const channels::Value* value = arguments.find(key);
  if (const auto* v = value ? value->get<bool>() : nullptr) return *v;
  return std::nullopt;
}

std::optional<std::string> StringArgument(const channels::Value& arguments, const std::string& key) {
  const channels::Value* value = arguments.find(key);
  if (const auto* v = value ? value->get<std::string>() : nullptr) return *v;
  return std::nullopt;
}

std::optional<double> NumberArgument(const channels::Value& arguments, const std::string& key) {
  const channels::Value* value = arguments.find(key);
  if (!value) return std::nullopt;
  // A double is settled here, finite or not. NaN has to stop at this point, because it would pass
  // through the clamp in TruncateSize unchanged and its cast to an integer is undefined.
  if (const auto* v = value->get<double>())
    return std::isfinite(*v) ? std::optional<double>(*v) : std::nullopt;
  if (const auto* v = value->get<int32_t>()) return static_cast<double>(*v);
  if (const auto* v = value->get<int64_t>()) return static_cast<double>(*v);
  return std::nullopt;
}

}  // namespace window_channel

namespace {

namespace window = channels::window;
using window_channel::BoolArgument;
using window_channel::IntegerArgument;
using window_channel::NumberArgument;
using window_channel::StringArgument;

// Truncated toward zero; far beyond any window size, so the window's clamp decides.
int64_t TruncateSize(double value) { return static_cast<int64_t>(std::clamp(std::trunc(value), -1e9, 1e9)); }

// The holes of a setVideoHostHoles call: entries that are not {x, y, w, h} maps
// with a positive size are skipped, and at most kMaxHoles are taken.
std::vector<QRect> HolesArgument(const channels::Value& arguments) {
  std::vector<QRect> holes;
  const channels::Value* list = arguments.find(window::kHoles);
  const auto* entries = list ? list->get<channels::ValueList>() : nullptr;
  // A missing list and a value that is no list both give an empty vector, which the caller passes
  // on just like an explicitly empty list.
  if (!entries) return holes;
  for (const channels::Value& entry : *entries) {
    // The limit counts accepted holes, so malformed entries before them use up no places.
    if (static_cast<int>(holes.size()) == window::kMaxHoles) break;
    const auto x = IntegerArgument(entry, window::kX), y = IntegerArgument(entry, window::kY);
    const auto w = IntegerArgument(entry, window::kW), h = IntegerArgument(entry, window::kH);
    // The size is tested after the cut to 32 bits: a width of 4294967296 has become 0 by now and
    // is skipped.
    if (!x || !y || !w || !h || *w <= 0 || *h <= 0) continue;
    // Within X11's 16-bit coordinates.
    const QRect hole(std::clamp(*x, -32768, 32767), std::clamp(*y, -32768, 32767), std::min(*w, 32767),
                     std::min(*h, 32767));
    // Position and size are clamped separately, so a hole at x 40000 with width 100 is stored at x
    // 32767, still 100 wide.
    holes.push_back(hole);
  }
  return holes;
}

}  // namespace

WindowChannelHandler::WindowChannelHandler(TopLevelWindow& window, VideoHost& videoHost)
    : window_(window), videoHost_(videoHost) {}

// The responder is owned here and destroyed on return, so a new branch must answer before it ends.
void WindowChannelHandler::HandleWindowChannelCall(const channels::MethodCall& call,
                                                   std::unique_ptr<channels::MethodResponder> reply) {
  const std::string& method = call.method;
  const channels::Value& args = call.arguments;

  if (method == window::kToggleFullscreen) {
    reply->success(window_.ToggleFullscreen());
  } else if (method == window::kIsFullscreen) {
    reply->success(window_.IsFullscreen());
  } else if (method == window::kCreateVideoHost) {
    if (const std::optional<int64_t> handle = videoHost_.Create()) {
      reply->success(channels::Value(*handle));  // always a 64-bit integer
    } else {
      reply->error(window::kCreateFailed.code, window::kCreateFailed.message);
    }
  } else if (method == window::kDestroyVideoHost) {
    videoHost_.Destroy();
    reply->success(true);
  } else if (method == window::kSetVideoHostBounds) {
    // The defaults fill in absent values alone; a zero or negative size that was sent goes through
    // unchanged.
    videoHost_.SetBounds(
        IntegerArgument(args, window::kX).value_or(0), IntegerArgument(args, window::kY).value_or(0),
        IntegerArgument(args, window::kW).value_or(1), IntegerArgument(args, window::kH).value_or(1));
    reply->success(true);
  } else if (method == window::kSetNativeVideoMode) {
    // The mode is built afresh for each call. Absent heights become 0, but an absent right padding
    // is taken from the current mode: with a padding of 12 in force, a call that carries just the
    // active flag passes on heights of 0 and a padding of 12.
    VideoHost::NativeVideoMode mode;
    mode.active = BoolArgument(args, window::kActive).value_or(false);
    mode.topHeight = IntegerArgument(args, window::kTopHeightPx).value_or(0);
    mode.barHeight = IntegerArgument(args, window::kBarHeightPx).value_or(0);
    mode.rightPadding =
        IntegerArgument(args, window::kRightPaddingPx).value_or(videoHost_.Mode().rightPadding);
    videoHost_.SetNativeVideoMode(mode);
    reply->success(true);
  } else if (method == window::kSetVideoHostVisible) {
    videoHost_.SetVisible(BoolArgument(args, window::kVisible).value_or(true));
    reply->success(true);
  } else if (method == window::kSetVideoHostHoles) {
    videoHost_.SetHoles(HolesArgument(args));
    reply->success(true);
  } else if (method == window::kSetTitle) {
    // Without a usable title the window keeps its present one and the call still succeeds. The
    // explicit length keeps text after an embedded NUL.
    if (const std::optional<std::string> title = StringArgument(args, window::kTitle))
      window_.SetTitle(QString::fromUtf8(title->data(), static_cast<qsizetype>(title->size())));
    reply->success();
  } else if (method == window::kResizeWindow) {
    // Tested before the width, so that arguments of the wrong shape get their own error code.
    if (!args.is<channels::ValueMap>()) {
      reply->error(window::kArgumentsNotMap.code, window::kArgumentsNotMap.message);
      return;
    }
    const std::optional<double> width = NumberArgument(args, window::kWidth);
    if (!width) {
      reply->error(window::kWidthRequired.code, window::kWidthRequired.message);
      return;
    }
    // The answer is the client width the window is given, which can be less than
    // asked for where the screen has no room for more.
    double given = 0;
    // A height that is absent, non-finite or not a number is no error: the call falls back to the
    // width-only resize.
    if (const std::optional<double> height = NumberArgument(args, window::kHeight)) {
      given = window_.ResizeClient(TruncateSize(*width), TruncateSize(*height));
    } else {
      given = window_.ResizeClientWidth(TruncateSize(*width));
    }
    reply->success(channels::Value(given));
  } else {
    reply->notImplemented();
  }
}
