// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/video_player_screen_state.h"

#include <QString>
#include <algorithm>
#include <string_view>

#include "async/error_scope.h"
#include "async/scheduler.h"
#include "chrome/shortened_text.h"

namespace app {

// Turns paths and addresses into short display names, and builds, starts and stops the player
// screen by wiring its units together. The units share one context, ctx_, which holds the mounted
// flag, the error text and the pointers to the view. initState() runs first and starts
// initializeMpv(), which brings up the core, the texture and the subscriptions in turn and then
// leads to startUp(). dispose() ends it all, while coroutines may still be waiting. They therefore
// hold the screen by shared pointer and test ctx_.mounted after a wait, while stored callbacks
// hold it weakly.
std::string displayNameOfPath(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  std::string_view name(path);
  // For "/v/a.mkv" the last separator is at index 2, so three characters go and "a.mkv" stays. A
  // path that ends in a separator leaves an empty name.
  if (cut != std::string::npos) name.remove_prefix(cut + 1);
  // File names are bytes; the title and the screen take UTF-8, with U+FFFD for bytes
  // that are not. A name that no file could have (a long made-up argument) is shortened.
  return shortenedUtf8(name);
}

std::string displayNameOfUrl(const std::string& url) {
  constexpr qsizetype kWhole = 60;
  // 57 units and the three dots make 60, so a shortened address is no longer than the longest one
  // shown whole.
  constexpr qsizetype kKept = 57;
  // 60 UTF-16 units come from at most 240 bytes: the rest of a long address is not decoded.
  constexpr size_t kBytesLooked = 4 * kWhole + 16;
  const QString text =
      QString::fromUtf8(url.data(), static_cast<qsizetype>(std::min(url.size(), kBytesLooked)));
  // Both tests are needed: beyond kBytesLooked (256 bytes) the text is only the start of the
  // address and must not pass for the whole. Past this line it has more than 57 units, as a UTF-16
  // unit takes at most three bytes of UTF-8, so the index below exists.
  if (url.size() <= kBytesLooked && text.size() <= kWhole) return text.toStdString();
  // Never half of a surrogate pair.
  const qsizetype kept = text[kKept - 1].isHighSurrogate() ? kKept - 1 : kKept;
  return (text.left(kept) + QStringLiteral("...")).toStdString();
}

// Going through QString trims Unicode white space too, not just ASCII. Bytes that are not UTF-8
// come back as U+FFFD, so this suits typed text, not the bytes of a file name.
std::string trimWhiteSpace(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toStdString();
}

// Members are built in the order the header declares them, whatever the order here. A unit handed
// to another must be declared before it: saving_ calls opener_.queue() while it is being built.
VideoPlayerScreenState::VideoPlayerScreenState(ScreenEnvironment environment,
                                               std::unique_ptr<WindowService> windowService,
                                               std::unique_ptr<RgbaRenderer> rgbaRenderer,
                                               std::function<std::unique_ptr<MpvService>()> makeMpvService)
    : ctx_{std::move(environment), std::move(windowService)},
      session_(ctx_, std::move(makeMpvService)),
      targets_(ctx_, session_),
      dialogs_(ctx_, targets_),
      chrome_(ctx_, session_, targets_),
      panel_(ctx_, targets_),
      tracks_(ctx_, session_, chrome_),
      options_(ctx_, session_, chrome_),
      covers_(ctx_, session_),
      adjust_(ctx_, session_, chrome_),
      opener_(ctx_, session_, targets_, chrome_, tracks_, options_),
      saving_(ctx_, chrome_, opener_.queue()),
      streams_(ctx_, session_),
      remembering_(ctx_, session_, chrome_, panel_, targets_, opener_),
      rgbaRenderer_(std::move(rgbaRenderer)) {
  // weak_from_this() is still empty inside the constructor, because no shared_ptr owns the object
  // yet. The lambda puts the call off until someone asks for the owner.
  ctx_.owner = [this] { return std::weak_ptr<void>(weak_from_this()); };
  ctx_.dialogs = &dialogs_;
  ctx_.beforeNotify = [this] {
    streams_.follow();
    adjust_.followItem();
    targets_.followScreen();
  };
  ctx_.focus.setOnChange([this] { targets_.followScreen(); });
  targets_.nativeInsets = [this] { return nativeInsets(); };
  targets_.viewDrawsVideoArea = [this] { return tracks_.audioOnly(); };
  targets_.viewShowsConnecting = [this] { return connecting(); };
}

VideoPlayerScreenState::~VideoPlayerScreenState() = default;

// Device pixels taken from the video area: first the control bar's height, then the side panel's
// width. In a window the bar always counts; in fullscreen it counts only while the controls show,
// so hidden controls and a closed panel give {0, 0}.
std::pair<int, int> VideoPlayerScreenState::nativeInsets() const {
  int bar = (!chrome_.isFullscreen() || chrome_.showControls()) ? ctx_.devicePixels(kControlBarHeight) : 0;
  int right = panel_.shown() ? ctx_.devicePixels(kPlaylistWidth) : 0;
  return {bar, right};
}

// ---------------------------------------------------------------- lifecycle

void VideoPlayerScreenState::initState() {
  ctx_.mounted = true;
  // The window service belongs to ctx_ and so to this object. A shared pointer in its handler
  // would form a cycle and the screen would never be freed.
  std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
  ctx_.windowService->setEventHandler([weak](const std::string& type) {
    if (auto self = weak.lock()) async::detach(self->targets_.onWindowEvent(type));
  });
  async::detach(initializeMpv());
}

async::Task<void> VideoPlayerScreenState::initializeMpv() {
  // Keeps the screen alive across the waits below, even if its owner lets go of it meanwhile.
  auto self = shared_from_this();
  bool ok = co_await session_.initialize();
  if (!ok) {
    if (ctx_.mounted)
      ctx_.rebuild([&] {
        ctx_.initialized = false;
        ctx_.errorMessage = "Failed to initialize mpv";
      });
    co_return;
  }
  try {
    int64_t textureId = co_await rgbaRenderer_->create(kRgbaTextureKey);
    // The two calls signal failure differently: create() gives -1, nativePointer() gives 0.
    if (textureId == -1) {
      ctx_.rebuild([&] {
        ctx_.initialized = false;
        ctx_.errorMessage = "Failed to create Vextro RGBA texture";
      });
      co_return;
    }
    int64_t pointer = co_await rgbaRenderer_->nativePointer(kRgbaTextureKey);
    if (pointer == 0) {
      ctx_.rebuild([&] {
        ctx_.initialized = false;
        ctx_.errorMessage = "Failed to get Vextro texture pointer";
      });
      co_return;
    }
    targets_.setRgbaTexture(textureId, pointer);
    targets_.setBackend(session_.mpv().backend);
    // A windowed core made before the screen already draws in the host window.
    if (targets_.isNative()) co_await targets_.adoptWindowedCore();
    // dispose() may have run during the waits above. Subscribing now would tie units to the core
    // after they were told to let go.
    if (!ctx_.mounted) co_return;
    session_.subscribe();
    tracks_.subscribe();
    covers_.subscribe();
    options_.restoreNormalize();
    co_await remembering_.start();
    ctx_.rebuild([&] {
      ctx_.initialized = true;
      ctx_.errorMessage.reset();
    });
    async::detach(targets_.attachStartTarget());
    std::weak_ptr<VideoPlayerScreenState> weak = weak_from_this();
    // Two tests, for two cases: lock() fails once the screen is destroyed, and mounted is false
    // when it was disposed but a running coroutine still holds it.
    async::Scheduler::current().afterNextFrame([weak] {
      if (auto s = weak.lock(); s && s->ctx_.mounted) s->ctx_.focus.requestFocus();
    });
    // The core made before the screen already has the first item and the backend
    // it plays on: it takes over the item now, without waiting for a frame.
    if (session_.mpv().hasEarlyLoad()) {
      async::detach(startUp());
      co_return;
    }
    async::Scheduler::current().afterNextFrame([weak] {
      if (auto s = weak.lock(); s && s->ctx_.mounted) async::detach(s->startUp());
    });
  } catch (...) {
    std::string text = async::errorText(std::current_exception());
    ctx_.rebuild([&] {
      ctx_.initialized = false;
      ctx_.errorMessage = "Texture init error: " + text;
    });
  }
}

// The backend is settled before any item opens, so the first file does not start on one that is
// about to change.
async::Task<void> VideoPlayerScreenState::startUp() {
  auto self = shared_from_this();
  co_await remembering_.chooseStartBackend();
  // The items are moved out and the list is cleared, since a moved-from vector has no promised
  // content. They are thus opened at most once.
  std::vector<std::string> items = std::move(ctx_.env.commandLineItems);
  ctx_.env.commandLineItems.clear();
  if (ctx_.mounted && !items.empty()) co_await opener_.openCommandLine(std::move(items));
}

void VideoPlayerScreenState::dispose() {
  // Saving happens only while mounted, so a second dispose(), or one without initState(), writes
  // nothing. It has to come before the units below are taken down.
  if (ctx_.mounted) {
    adjust_.saveSettings();
    remembering_.dispose();
  }
  targets_.cancelTimers();
  chrome_.cancelTimers();
  // From here on, coroutines that resume and test this flag stop instead of going on with the
  // start.
  ctx_.mounted = false;
  if (rgbaRenderer_) rgbaRenderer_->close(kRgbaTextureKey);
  tracks_.dispose();
  covers_.dispose();
  streams_.dispose();
  session_.dispose();
  ctx_.onRebuild = nullptr;
  // Work still waiting may end later; it must not reach the view that went away.
  ctx_.env.dialogs = nullptr;
  ctx_.env.view = nullptr;
  ctx_.env.desktop = nullptr;
  ctx_.focus.setScreen(nullptr);
  ctx_.focus.setOnChange(nullptr);
}

bool VideoPlayerScreenState::connecting() const {
  return isConnecting(*session_.nowPlaying(), session_.isStopped(), ctx_.errorMessage.has_value());
}

void VideoPlayerScreenState::onEscape() {
  // With a dialog open, Escape does not give up the connection. The chrome gets the key in either
  // case.
  if (connecting() && !ctx_.focus.dialogOpen()) async::detach(session_.stop());
  chrome_.onEscape();
}

// ---------------------------------------------------------------- drops

void VideoPlayerScreenState::onDragEntered() {
  ctx_.rebuild([&] { dragging_ = true; });
}

void VideoPlayerScreenState::onDragExited() {
  ctx_.rebuild([&] { dragging_ = false; });
}

void VideoPlayerScreenState::onDrop(std::vector<std::string> paths) {
  // Cleared here as well, so the drag mark goes without relying on a separate exit event.
  ctx_.rebuild([&] { dragging_ = false; });
  async::detach(opener_.openDropped(std::move(paths)));
}

void VideoPlayerScreenState::openFromBrowser(std::string path) {
  async::detach(opener_.openDropped({std::move(path)}));
}

// ---------------------------------------------------------------- watching

async::Task<void> VideoPlayerScreenState::takeScreenshot() {
  // Refreshed first, because the next line decides from the track list whether there is a picture
  // to take.
  tracks_.refresh();
  return options_.takeScreenshot(!tracks_.audioOnly() && !tracks_.ofKind(TrackKind::video).empty());
}

void VideoPlayerScreenState::quit() {
  if (ctx_.env.desktop) ctx_.env.desktop->closeWindow();
}

void VideoPlayerScreenState::playRecent(size_t index) {
  std::string source = remembering_.recentSource(index);
  if (!source.empty()) async::detach(opener_.openCommandLine({std::move(source)}));
}

// ---------------------------------------------------------------- layout

VideoLayout VideoPlayerScreenState::computeLayout(double W, double H) {
  // More than a calculation: each call also hands the new box to the render targets through
  // afterLayout().
  LayoutInput input;
  input.width = W;
  input.height = H;
  input.videoAspect = session_.videoAspect();
  // The bar lies over the picture only in fullscreen with a non-native backend. A native host gets
  // its room for the bar from nativeInsets() instead.
  input.barFloats = chrome_.isFullscreen() && !targets_.isNative();
  input.panelShown = panel_.shown();
  if (std::optional<double> held = panel_.heldAreaWidth(W)) input.preservedAreaWidth = *held;
  VideoLayout layout = layoutVideo(input);
  targets_.afterLayout(layout, quantizeLogicalSize(QSizeF(layout.boxWidth, layout.boxHeight)));
  return layout;
}

}  // namespace app
