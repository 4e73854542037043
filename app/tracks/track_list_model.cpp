// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/track_list_model.h"

#include <string>

#include "chrome/shortened_text.h"
#include "settings/language_switch.h"
#include "tracks/media_tracks.h"

namespace app {

// Turns the media's track list into menu rows of one kind: follow() filters and labels the tracks,
// passes the rows to update(), then signals a moved selection. The last list seen is kept to skip
// repeats and to relabel after a language change.
TrackListModel::TrackListModel(TrackKind kind, QObject* parent)
    : KeyedListModel({"trackId", "label", "selected"}, parent), kind_(kind) {
  // Tracks without a name are named in the screen's language ("音轨 1" / "Audio 1").
  connect(&LanguageSwitch::instance(), &LanguageSwitch::changed, this, [this] {
    std::vector<MediaTrack> tracks = std::move(seen_);
    // Emptied so that follow() doesn't take the same tracks for a repeat and return with the old
    // labels.
    seen_.clear();
    follow(tracks);
  });
}

void TrackListModel::follow(const std::vector<MediaTrack>& tracks) {
  if (tracks == seen_) return;
  seen_ = tracks;
  std::vector<Row> rows;
  int selected = -1;
  for (const MediaTrack& track : tracks) {
    if (track.kind != kind_) continue;
    // Counts only this kind: for video, audio, audio, the second audio track has ordinal 2 and row
    // 1.
    const int ordinal = static_cast<int>(rows.size()) + 1;
    if (track.selected) selected = ordinal - 1;
    rows.push_back(
        {std::to_string(track.id),
         {static_cast<qint64>(track.id), shortenedText(MediaTracks::label(track, ordinal)), track.selected}});
  }
  // The rows go in before the signal, so its handlers find the new index's row.
  update(std::move(rows));
  if (selected == selected_) return;
  selected_ = selected;
  emit selectedIndexChanged();
}

}  // namespace app
