// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/window_service.h"

#include <QString>
#include <charconv>
#include <utility>

#include "async/channel_call.h"
#include "channels/contracts.h"
#include "shell/app_context.h"

namespace app {

namespace wc = channels::window;

namespace {

// The same call with every failure swallowed.
async::Task<void> callQuietly(channels::MethodChannel* channel, std::string method,
                              channels::Value arguments) {
  try {
    // The parameters are taken by value, so the coroutine frame owns them while the call waits;
    // references to a caller's temporaries would dangle by then.
    co_await async::invokeMethod(channel, std::move(method), std::move(arguments));
  } catch (...) {
  }
}

// A whole decimal integer with an optional sign, or nothing.
std::optional<int64_t> parseDecimal(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a leading minus but not a plus, so the plus is stepped over by hand: "+42" is
  // read as "42".
  if (first != last && *first == '+') ++first;
  // Nothing to convert: an empty text, or a sign with no digit after it.
  if (first == last || *first == '-' && first + 1 == last) return std::nullopt;
  int64_t value = 0;
  auto [end, error] = std::from_chars(first, last, value, 10);
  // Both checks are needed. A number too large for int64_t sets the error, while "12px" converts
  // to 12 without one and is turned down because the end stops at the "p".
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

WindowService::WindowService(channels::BinaryMessenger* messenger) : _channel(wc::kChannel, messenger) {}

WindowService::~WindowService() {
  // Asks made() rather than channel(), so that destruction never creates a channel just to clear
  // it. Once cleared, the channel no longer holds the caller's handler, which may refer to objects
  // that are about to go.
  if (_eventHandlerInstalled && _channel.made()) _channel.made()->setMethodCallHandler({});
}

async::Task<void> WindowService::setTitle(std::string title) {
  // The channel carries UTF-8 only, and a file name may be any bytes: invalid
  // sequences become U+FFFD here, so such a title still reaches the window.
  std::string text = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())).toStdString();
  return callQuietly(channel(), wc::kSetTitle, channels::ValueMap{{wc::kTitle, std::move(text)}});
}

async::Task<bool> WindowService::toggleFullscreen() {
  channels::Value reply;
  try {
    reply = co_await async::invokeMethod(channel(), wc::kToggleFullscreen, {});
  } catch (...) {
    co_return false;
  }
  // A reply of another type gives a null pointer here and counts as false, the same result as a
  // failed call.
  const bool* toggled = reply.get<bool>();
  co_return toggled&&* toggled;
}

async::Task<std::optional<double>> WindowService::resizeWindow(double width) {
  // Only the width: the host keeps the window's outer height.
  channels::Value arguments(channels::ValueMap{{wc::kWidth, width}});
  channels::Value reply;
  try {
    reply = co_await async::invokeMethod(channel(), wc::kResizeWindow, std::move(arguments));
  } catch (...) {
    co_return std::nullopt;
  }
  // The host may send the width as a double or as an integer: 1280.0 and 1280 both come back as
  // 1280.0. A reply of any other type gives no width.
  if (const double* given = reply.get<double>()) co_return *given;
  if (reply.isInteger()) co_return static_cast<double>(reply.asInt64());
  co_return std::nullopt;
}

async::Task<int64_t> WindowService::ensureVideoHost() {
  // A cached 0 means that the last attempt gave no window, so it is not reused and the host is
  // asked again.
  if (_cachedHostHandle && *_cachedHostHandle != 0) co_return *_cachedHostHandle;
  // An error from the host leaves through this line before the cache is written, so the cached
  // value stays as it was.
  int64_t handle = co_await createVideoHost();
  _cachedHostHandle = handle;
  co_return handle;
}

async::Task<int64_t> WindowService::createVideoHost() {
  // There is no try block here, unlike in the other calls: the caller, ensureVideoHost included,
  // has to handle a host error.
  channels::Value reply = co_await async::invokeMethod(channel(), wc::kCreateVideoHost, {});
  if (reply.isInteger()) co_return reply.asInt64();
  // The handle may also come as decimal text, so "4194311" gives 4194311. Text that is not a whole
  // number gives 0, which ensureVideoHost treats as no window.
  if (const std::string* text = reply.get<std::string>()) co_return parseDecimal(*text).value_or(0);
  co_return 0;
}

// Has an effect only after ensureVideoHost has stored a handle; createVideoHost called directly
// does not fill the cache, and the bounds would be dropped without a message to the host.
async::Task<void> WindowService::setVideoHostBounds(int x, int y, int w, int h) {
  // Nothing to place before the host window is known.
  if (!_cachedHostHandle) co_return;
  channels::ValueMap bounds{{wc::kX, channels::makeInteger(x)},
                            {wc::kY, channels::makeInteger(y)},
                            {wc::kW, channels::makeInteger(w)},
                            {wc::kH, channels::makeInteger(h)}};
  co_await callQuietly(channel(), wc::kSetVideoHostBounds, std::move(bounds));
}

async::Task<void> WindowService::setVideoHostVisible(bool visible) {
  return callQuietly(channel(), wc::kSetVideoHostVisible, channels::ValueMap{{wc::kVisible, visible}});
}

async::Task<void> WindowService::setVideoHostHoles(std::vector<DeviceRect> holes) {
  channels::ValueList list;
  for (const DeviceRect& hole : holes)
    list.push_back(channels::ValueMap{{wc::kX, channels::makeInteger(hole.x)},
                                      {wc::kY, channels::makeInteger(hole.y)},
                                      {wc::kW, channels::makeInteger(hole.w)},
                                      {wc::kH, channels::makeInteger(hole.h)}});
  return callQuietly(channel(), wc::kSetVideoHostHoles, channels::ValueMap{{wc::kHoles, std::move(list)}});
}

async::Task<void> WindowService::setNativeVideoMode(bool active, int barHeightPx, int rightPaddingPx) {
  // The top height is sent as 0 every time; callers choose only the bar height and the right
  // padding.
  channels::ValueMap mode{{wc::kActive, active},
                          {wc::kBarHeightPx, channels::makeInteger(barHeightPx)},
                          {wc::kTopHeightPx, channels::makeInteger(0)},
                          {wc::kRightPaddingPx, channels::makeInteger(rightPaddingPx)}};
  return callQuietly(channel(), wc::kSetNativeVideoMode, std::move(mode));
}

async::Task<void> WindowService::destroyVideoHost() {
  // The cache is cleared only after the reply, and also when the host failed, because callQuietly
  // swallows the error. The next ensureVideoHost then makes a new window. The service must outlive
  // the wait, since its member is written afterwards.
  co_await callQuietly(channel(), wc::kDestroyVideoHost, {});
  _cachedHostHandle.reset();
}

void WindowService::setEventHandler(std::function<void(const std::string& type)> handler) {
  // The first handler stays for the life of the service; later calls are ignored.
  if (_eventHandlerInstalled) return;
  channels::MethodChannel* ch = channel();
  if (!ch) return;
  // Set only once a channel exists, so a call made before there is a messenger can be repeated
  // later and still install its handler.
  _eventHandlerInstalled = true;
  ch->setMethodCallHandler(
      [handler = std::move(handler)](const channels::MethodCall& call,
                                     std::unique_ptr<channels::MethodResponder> responder) {
        if (call.method == wc::kWindowEvent) {
          const channels::Value* type = call.arguments.find(wc::kType);
          if (type && type->is<std::string>() && handler) {
            // The host gets its answer whatever the handler does.
            try {
              handler(*type->get<std::string>());
            } catch (...) {
              async::reportUncaught(std::current_exception());
            }
          }
        }
        // Reached for every call, including unknown methods and events without a text type, so the
        // host is never left waiting for an answer.
        responder->success(nullptr);
      });
}

}  // namespace app
