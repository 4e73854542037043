// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_remote.h"

#include <QQuickWindow>
#include <QWindow>

#include "screen/video_player_screen_state.h"
#include "shell/app_context.h"

namespace app {

std::shared_ptr<const NowPlaying> ScreenRemote::nowPlaying() const { return s_->session().nowPlaying(); }

std::optional<double> ScreenRemote::positionOf(const NowPlaying& record) const {
  return s_->session().positionOf(record);
}

// Gathers a fresh value from the session, options, opener, chrome and tracks on each call. A
// Transport already handed out does not follow later changes, so the caller asks again.
Transport ScreenRemote::transport() const {
  const MediaSession& media = s_->session();
  Transport t;
  t.playing = media.isPlaying();
  t.stopped = media.isStopped();
  t.seeking = media.isSeeking();
  t.position = media.position();
  t.volume = media.volume();
  t.muted = media.isMuted();
  t.speed = s_->options().speed();
  t.loop = s_->options().loop();
  t.shuffle = s_->opener().shuffle();
  t.fullscreen = s_->chrome().isFullscreen();
  t.picture = s_->tracks().showsPicture();
  return t;
}

bool ScreenRemote::canGoNext() const { return s_->opener().hasNext(); }
bool ScreenRemote::canGoPrevious() const { return s_->opener().hasPrevious(); }

// These commands return nothing to the bus side. The task is detached, and its effect shows in a
// later transport().
void ScreenRemote::playPause() { async::detach(s_->playPauseButton()); }
void ScreenRemote::stop() { async::detach(s_->stopButton()); }
void ScreenRemote::next() { async::detach(s_->playNextInQueue()); }
void ScreenRemote::previous() { async::detach(s_->playPreviousInQueue()); }

// As a drag of the bar ends there.
void ScreenRemote::seekTo(double seconds) {
  // The start has to precede the end, so that the state sees the pair of calls the view makes
  // through seekDragStarted() and seekDragEnded().
  s_->seekDragStart();
  async::detach(s_->seekDragEnd(seconds));
}

void ScreenRemote::setVolume(double percent) { async::detach(s_->volumeChanged(percent)); }
void ScreenRemote::setSpeed(double speed) { async::detach(s_->setSpeed(speed)); }
void ScreenRemote::setLoop(LoopMode mode) { async::detach(s_->setLoop(mode)); }
void ScreenRemote::setShuffle(bool on) { s_->setShuffle(on); }
void ScreenRemote::openItems(std::vector<std::string> items) { s_->openItems(std::move(items)); }

void ScreenRemote::raise() {
  AppContext* c = appContext();
  // Widened to QWindow because parent() returns that type. With no context or no window, w is null
  // and the loop is skipped.
  QWindow* w = c ? static_cast<QWindow*>(c->window) : nullptr;
  while (w && w->parent()) w = w->parent();
  // Without a window the keys are not asked for either.
  if (!w) return;
  // raise() changes the stacking order alone; activation is a separate request, which the window
  // system may decline.
  w->raise();
  w->requestActivate();
  // The screen's keys come with the window, unless a dialog or menu holds them.
  s_->focus().requestFocus();
}

}  // namespace app
