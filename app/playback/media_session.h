// SPDX-License-Identifier: GPL-3.0-or-later
// The media that plays: the one place that tells the player core to load.
//
// Every open (a new item from any source, a reopen after a backend switch, Play
// after Stop, a start at a given point) is one `open`, which advances the open
// generation. The core's file events carry the load they are about, and only
// those about the newest load count. While the core is being replaced (a backend
// switch), opens wait for the new core; the media that played is opened again on
// it only when nothing newer was opened meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "async/broadcast.h"
#include "async/task.h"
#include "playback/now_playing.h"
#include "screen/screen_context.h"
#include "services/mpv_service.h"

namespace app {

enum class OpenOrigin {
  newItem,  // the user chose it: it starts over, and the title follows 150 ms later
  reopen,   // the current media again, at a point (switch, Play after Stop, seek after Stop)
};

class MediaSession {
 public:
  // What the opening side hears about the media it opened.
  struct Listener {
    // It could not be opened; `report` says what the core told about it.
    std::function<void(const MediaSource&, const LoadReport& report)> openFailed;
    std::function<void()> endReached;  // it played to its end
    std::function<void(double)> durationKnown;
    // A network source's connection went (or did not come back on Play) with
    // its picture at `seconds`: the media stays, held there; `text` says why.
    std::function<void(const MediaSource&, double seconds, const std::string& text)> connectionLost;
    // Play opens a lost source again, from where it stopped.
    std::function<void()> retrying;
    // A network source's connection went; it plays on from what it has read.
    std::function<void()> faltering;
  };

  MediaSession(ScreenContext& context, std::function<std::unique_ptr<MpvService>()> makeMpvService);

  void setListener(Listener listener) { listener_ = std::move(listener); }

  // What remembers where media was left: told before the media is let go (a new
  // item, Stop), asked where a new item starts, told when it started there.
  struct ResumeHooks {
    std::function<void()> leaving;
    std::function<async::Task<std::optional<double>>(MediaSource)> startPoint;
    // Once the core has the file: it starts at `at`, or from the beginning
    // where the source cannot seek.
    std::function<void(double at, bool seekable)> resumed;
  };
  void setResumeHooks(ResumeHooks hooks) { resume_ = std::move(hooks); }

  // Makes the player service and its core; false when the core could not be made.
  async::Task<bool> initialize();
  // Follows the service's position, pause and file events.
  void subscribe();
  void dispose();

  MpvService& mpv() { return *mpv_; }
  const MpvService& mpv() const { return *mpv_; }

  // Opens `source`; true when the core took the load (or will, once a core
  // change ends). A load the core refuses is reported to the listener as failed.
  async::Task<bool> open(MediaSource source, LoadOptions options, OpenOrigin origin);
  // Forgets the media: the screen shows none (after an open that failed).
  void forget();

  // Around a change of the player core (a backend switch).
  void beginCoreChange();
  async::Task<void> endCoreChange();
  // The change failed and left no core: nothing is opened again.
  void cancelCoreChange() { coreChange_.reset(); }
  bool coreChanging() const { return coreChange_.has_value(); }

  // Playback.
  async::Task<void> togglePlayPause();  // from keys and the video area: nothing without media
  async::Task<void> playPauseButton();
  async::Task<void> stop();
  async::Task<void> seekStep(double seconds);
  void seekDragStart();
  void seekDragUpdate(double value);
  async::Task<void> seekDragEnd(double value);
  // The wheel over the seek bar: 5 s per notch (120), finer wheels add up to one.
  void seekWheel(double angleDelta);
  // One frame forward or back, paused.
  async::Task<void> frameStep(bool forward);
  async::Task<void> setVolume(double value);
  async::Task<void> volumeStep(double delta);
  async::Task<void> toggleMute();
  // Held at its end: the time reads the duration and Play starts it over.
  void holdAtEnd();
  // Where a network source stopped when its connection went; Play goes on from
  // there. None while it plays.
  std::optional<double> lostAt() const { return lostAt_; }
  // The media is read from the network (an address, not a local file).
  bool isNetworkSource() const { return MpvService::isAddress(now_->source.source); }

  // What plays now, replaced whole on every change of it.
  std::shared_ptr<const NowPlaying> nowPlaying() const { return now_; }
  // Where the core is in `record`'s media: nothing until the core has loaded that
  // record's open (before, it still tells the previous file's), after Stop or
  // while the core is replaced. Held at its end it reads the duration.
  std::optional<double> positionOf(const NowPlaying& record) const;

  // What the view shows.
  bool hasMedia() const { return now_->hasMedia; }
  bool isPlaying() const { return now_->hasMedia && !stopped_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return stopped_; }
  double position() const { return position_; }
  double duration() const { return now_->duration.value_or(0); }
  bool isSeeking() const { return seeking_; }
  double seekValue() const { return seekValue_; }
  double volume() const { return volume_; }
  bool isMuted() const { return muted_; }
  double videoAspect() const { return videoAspect_; }
  // The media the core took (the record's source).
  MediaSource current() const { return now_->source; }
  // The name of the item shown ("" while none is, and in a new item's first 150 ms).
  std::string displayName() const { return now_->shown ? now_->source.displayName : std::string(); }

  void updateWindowTitle();
  // The cover found for the item `track`: the record takes it while that item
  // is still the one that plays (media_session_tags.cpp).
  void setCover(uint64_t track, std::string coverFile);

 private:
  struct Request {
    MediaSource source;
    LoadOptions options;
    OpenOrigin origin = OpenOrigin::newItem;
    int generation = 0;
  };
  struct CoreChange {
    std::optional<Request> resume;    // where the media was when the change began
    std::optional<Request> deferred;  // an open made during the change
  };

  async::Task<bool> load(Request request);
  async::Task<void> afterNewItem(int generation, bool fromUrl, bool tookOver);
  void reportRefused(Request request);
  void onFileEvent(const FileEvent& event);
  // A lost connection, and a failed open told as one when it was Play's retry
  // of a lost source (media_session_loss.cpp).
  void onLost(const LoadReport& report);
  bool retryFailed(const LoadReport& report);
  async::Task<void> retryLost();
  void tellResumed();
  void onPosition(double seconds);
  void markStarted();
  // Seeks (media_session_seeks.cpp).
  bool showsStepTarget(double seconds) const;
  void sendDragSeek();
  async::Task<void> expireDragSeek(int serial);
  void onSeekDone();
  void updateAspect();
  void takeDurationIfUnknown();
  // The loaded file's tags into the record (media_session_tags.cpp).
  void takeTags();
  // Replaces what plays now, in one rebuild when the screen is up.
  void replaceNowPlaying(NowPlaying next);
  async::Task<void> startPlayback();
  async::Task<void> pausePlayback();

  ScreenContext& ctx_;
  std::function<std::unique_ptr<MpvService>()> makeMpvService_;
  std::unique_ptr<MpvService> mpv_;
  Listener listener_;
  ResumeHooks resume_;
  async::SubscriptionHandle positionSubscription_, pauseSubscription_, fileEventSubscription_,
      seekDoneSubscription_;

  int generation_ = 0;
  int failedGeneration_ = 0;
  uint64_t expectedLoad_ = 0;  // the service's number of the newest load; 0 while none is out
  bool newItemStepPending_ = false;
  std::optional<CoreChange> coreChange_;

  std::shared_ptr<const NowPlaying> now_ = std::make_shared<const NowPlaying>();
  uint64_t lastTrack_ = 0;
  int loadedGeneration_ = 0;  // the open whose file the core has loaded; 0 while none is
  std::optional<double> lostAt_;
  // Play's retry of a lost source: where it was lost, until the core loads it.
  std::optional<double> retryAt_;
  // Where the open of this generation starts, told to the resume hook once loaded.
  std::optional<std::pair<int, double>> resumePending_;
  bool paused_ = true;
  bool stopped_ = false;
  double position_ = 0;
  bool seeking_ = false;
  double seekValue_ = 0;
  // Where a burst of steps is going: the next step starts there, not from a
  // position the core has not caught up with yet.
  std::optional<double> stepTarget_;
  int stepBurst_ = 0;
  // The drag's seeks: one in flight, and the newest position waiting for it.
  bool dragSeekInFlight_ = false;
  int dragSeekSerial_ = 0;
  std::optional<double> dragSeekPending_;
  double wheelPending_ = 0;
  double volume_ = 100;
  bool muted_ = false;
  double videoAspect_ = 16.0 / 9.0;
};

}  // namespace app
