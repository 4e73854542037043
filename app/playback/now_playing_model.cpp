// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/now_playing_model.h"

#include <QFile>
#include <QUrl>

#include "chrome/shortened_text.h"
#include "screen/video_player_screen_state.h"
#include "sound/media_tags.h"

namespace app {

// Pulls the session's state into the properties QML reads, while changes_ holds what notify()
// later emits. Texts are rebuilt only when the name or tags differ from the kept copies, and the
// cover URL only when its path does.
void NowPlayingModel::read(const VideoPlayerScreenState& s) {
  const MediaSession& media = s.session();
  changes_.set(hasMedia_, media.hasMedia(), &NowPlayingModel::hasMediaChanged);
  changes_.set(audioOnly_, s.tracks().audioOnly(), &NowPlayingModel::audioOnlyChanged);
  const NowPlaying& record = *media.nowPlaying();
  static const MediaTags kNone;
  // Until the record is shown its tags count as empty, so the title falls back to the name.
  const MediaTags& tags = record.shown ? record.tags : kNone;
  const std::string& name = media.displayName();
  if (name != name_ || tags != tags_) {
    name_ = name;
    tags_ = tags;
    changes_.set(displayName_, shortenedText(name_), &NowPlayingModel::displayNameChanged);
    // Reads displayName_, so it has to follow the line that sets it.
    changes_.set(title_, tags_.title.empty() ? displayName_ : QString::fromStdString(tags_.title),
                 &NowPlayingModel::titleChanged);
    changes_.set(artist_, QString::fromStdString(artistLine(tags_)), &NowPlayingModel::artistChanged);
    changes_.set(album_, QString::fromStdString(tags_.album), &NowPlayingModel::albumChanged);
  }
  const std::string& cover = record.shown ? record.coverFile : std::string();
  // Ends the whole read, so a property set below here would miss updates while the cover stays the
  // same.
  if (cover == coverFile_) return;
  coverFile_ = cover;
  const QString url =
      cover.empty() ? QString() : QUrl::fromLocalFile(QFile::decodeName(cover.c_str())).toString();
  changes_.set(coverUrl_, url, &NowPlayingModel::coverUrlChanged);
}

}  // namespace app
