// SPDX-License-Identifier: GPL-3.0-or-later
// The audio and subtitle tracks of the media that plays: the list as the core
// has it now (re-read whenever its number or the current ones change, and when
// a menu opens), the choice of a track, and subtitle files added from outside.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "async/broadcast.h"
#include "async/task.h"
#include "chrome/screen_chrome.h"
#include "playback/media_session.h"
#include "screen/screen_context.h"
#include "services/mpv_service.h"

namespace app {

class MediaTracks {
 public:
  MediaTracks(ScreenContext& context, MediaSession& session, ScreenChrome& chrome);

  // Follows the core's polling ticks and file events.
  void subscribe();
  void dispose();

  // Reads the list from the core; one rebuild when it changed.
  void refresh();
  const std::vector<MediaTrack>& all() const { return tracks_; }
  std::vector<MediaTrack> ofKind(TrackKind kind) const;
  // Media with sound and no picture of its own (a cover picture counts as none).
  bool audioOnly() const;
  // A video track of its own, not an audio file's cover picture (any, or the chosen one).
  bool hasPicture() const;
  bool showsPicture() const;

  async::Task<void> select(TrackKind kind, std::optional<int64_t> id);
  // `j` and `#`: the next subtitle (off included) or audio track, told in a notice.
  async::Task<void> cycle(TrackKind kind);
  // A subtitle file from the dialog or a drop: added and shown; a notice says
  // when it could not be read, and the list stays as it was.
  async::Task<void> addSubtitleFile(std::string path);
  // "加载字幕文件…": the subtitle file dialog, then addSubtitleFile.
  async::Task<void> pickSubtitleFile();

  // What a menu row shows: the language's name (never elided), then the rest
  // (the title as the file gives it, an added file's name, or "音轨 N" / "字幕 N"
  // where there is neither title nor language, then the codec), elided first.
  struct TrackName {
    std::string language;
    std::string detail;
    std::string full() const;  // both, as the tooltip and the notices show it
  };
  static TrackName name(const MediaTrack& track, int ordinal);
  static std::string label(const MediaTrack& track, int ordinal) { return name(track, ordinal).full(); }
  // Whether `path` names a subtitle file (by its extension).
  static bool isSubtitleFile(const std::string& path);

 private:
  void refreshIfChanged();
  std::string currentLabel(TrackKind kind) const;

  ScreenContext& ctx_;
  MediaSession& session_;
  ScreenChrome& chrome_;
  async::SubscriptionHandle positionSubscription_, fileEventSubscription_;
  std::vector<MediaTrack> tracks_;
  std::string signature_;
};

}  // namespace app
