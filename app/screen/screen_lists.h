// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's lists as QML models: the queue, the recent list and the audio
// and subtitle tracks. They follow the screen state after every rebuild, each
// announcing only what changed in it.
#pragma once

#include <QQmlEngine>

#include "queue/queue_model.h"
#include "queue/recent_model.h"
#include "screen/video_player_screen_state.h"
#include "tracks/track_list_model.h"

namespace app {

struct ScreenLists {
  ScreenLists() {
    for (QObject* list : {static_cast<QObject*>(&queue), static_cast<QObject*>(&recent),
                          static_cast<QObject*>(&audio), static_cast<QObject*>(&subtitles)})
      QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
  }
  void follow(const VideoPlayerScreenState& s) {
    queue.follow(s.queue());
    recent.follow(s.remembering().recent());
    audio.follow(s.tracks().all());
    subtitles.follow(s.tracks().all());
  }

  QueueModel queue;
  RecentModel recent;
  TrackListModel audio{TrackKind::audio};
  TrackListModel subtitles{TrackKind::subtitle};
};

}  // namespace app
