// SPDX-License-Identifier: GPL-3.0-or-later
// The audio or the subtitle tracks of the media that plays, as the menus list
// them: trackId (the core's id), label (the whole name), language and detail
// (its two parts: a row elides the detail, never the language), selected. Choosing a track is a data
// change of the rows whose tick moves: a menu keeps its items through it.
#pragma once

#include <vector>

#include "chrome/keyed_list_model.h"
#include "services/mpv_service.h"

namespace app {

class TrackListModel : public KeyedListModel {
  Q_OBJECT
  // The row of the selected track, -1 for none (subtitles off).
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

 public:
  explicit TrackListModel(TrackKind kind, QObject* parent = nullptr);

  // All the tracks as the core lists them; cheap while they are as they were.
  void follow(const std::vector<MediaTrack>& tracks);
  int selectedIndex() const { return selected_; }

 signals:
  void selectedIndexChanged();

 private:
  TrackKind kind_;
  std::vector<MediaTrack> seen_;
  int selected_ = -1;
};

}  // namespace app
