// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop session knows of the player, and what it may ask of it: a
// read-only view (what plays now, the transport, the queue's next and previous)
// and a few commands. The screen implements both; the desktop session reaches
// nothing else of it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playback/now_playing.h"

namespace app {

enum class LoopMode;

// The transport as the screen shows it, read at once.
struct Transport {
  bool playing = false;
  bool stopped = false;
  bool seeking = false;
  double position = 0;  // seconds, as the screen shows it
  double volume = 100;  // 0 to 100
  bool muted = false;
  double speed = 1;
  LoopMode loop{};
  bool shuffle = false;  // the queue plays in shuffled order
  bool fullscreen = false;
  // A picture is shown: a video track chosen that is not an audio file's cover.
  bool picture = false;
};

class PlayerView {
 public:
  virtual ~PlayerView() = default;
  virtual std::shared_ptr<const NowPlaying> nowPlaying() const = 0;
  // Where the core is in `record`'s media; nothing while the core holds another file.
  virtual std::optional<double> positionOf(const NowPlaying& record) const = 0;
  virtual Transport transport() const = 0;
  virtual bool canGoNext() const = 0;
  virtual bool canGoPrevious() const = 0;
};

class PlayerCommands {
 public:
  virtual ~PlayerCommands() = default;
  virtual void playPause() = 0;
  virtual void stop() = 0;
  virtual void next() = 0;
  virtual void previous() = 0;
  virtual void seekTo(double seconds) = 0;
  virtual void setVolume(double percent) = 0;
  virtual void setSpeed(double speed) = 0;
  virtual void setLoop(LoopMode mode) = 0;
  virtual void setShuffle(bool on) = 0;
  // Items as a command line names them: the first plays, the rest join the queue.
  virtual void openItems(std::vector<std::string> items) = 0;
  // Brings the player's window up, taking the keyboard.
  virtual void raise() = 0;
};

class PlayerRemote : public PlayerView, public PlayerCommands {};

}  // namespace app
