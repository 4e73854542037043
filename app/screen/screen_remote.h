// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as the desktop session sees it: what plays, the transport and the
// queue's next and previous, and the commands the session bus may give, over the
// screen's state. Commands run as the view's own buttons and keys do.
#pragma once

#include <memory>

#include "desktop_session/player_remote.h"

namespace app {

class VideoPlayerScreenState;

class ScreenRemote : public PlayerRemote {
 public:
  explicit ScreenRemote(std::shared_ptr<VideoPlayerScreenState> state) : s_(std::move(state)) {}

  std::shared_ptr<const NowPlaying> nowPlaying() const override;
  std::optional<double> positionOf(const NowPlaying& record) const override;
  Transport transport() const override;
  bool canGoNext() const override;
  bool canGoPrevious() const override;

  void playPause() override;
  void stop() override;
  void next() override;
  void previous() override;
  void seekTo(double seconds) override;
  void setVolume(double percent) override;
  void setSpeed(double speed) override;
  void setLoop(LoopMode mode) override;
  void setShuffle(bool on) override;
  void openItems(std::vector<std::string> items) override;
  void raise() override;

 private:
  std::shared_ptr<VideoPlayerScreenState> s_;
};

}  // namespace app
