// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/stream_model.h"

#include <QVariantMap>

#include "chrome/shortened_text.h"
#include "screen/video_player_screen_state.h"

namespace app {

// Mirrors the connecting state and the stream cache into QML properties, to be announced by
// notify(). The address and the ranges are converted again only when their kept source values
// change.
void StreamModel::read(const VideoPlayerScreenState& s) {
  const bool connecting = s.connecting();
  changes_.set(connecting_, connecting, &StreamModel::connectingChanged);
  if (connecting) {
    // Read only while connecting, so the last address stays in place once the stream has started.
    const std::string& source = s.session().nowPlaying()->source.source;
    if (source != addressSource_) {
      addressSource_ = source;
      changes_.set(address_, shortenedText(addressSource_), &StreamModel::addressChanged);
    }
  }
  const StreamCache& cache = s.streamCache();
  // Waiting for the cache is shown once the stream has started; before, it is still connecting.
  changes_.set(buffering_, cache.buffering && !connecting, &StreamModel::bufferingChanged);
  changes_.set(bufferingPercent_, cache.percent, &StreamModel::bufferingPercentChanged);
  // Compares the plain spans first, which spares building a QVariantList on reads where nothing
  // moved; it must stay behind the other properties.
  if (cache.ranges == ranges_) return;
  ranges_ = cache.ranges;
  QVariantList ranges;
  for (const CachedRange& range : ranges_)
    ranges.push_back(QVariantMap{{"start", range.start}, {"end", range.end}});
  changes_.set(cachedRanges_, std::move(ranges), &StreamModel::cachedRangesChanged);
}

}  // namespace app
