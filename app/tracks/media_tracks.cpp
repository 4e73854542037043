// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/media_tracks.h"

#include <QCoreApplication>
#include <algorithm>

#include "async/error_scope.h"
#include "chrome/ui_text.h"

namespace app {

namespace {

// Keeps a copy of the core's track list and runs the user's track choices against it. Position
// ticks compare a short signature and file events re-read outright; both end in refresh(), which
// rebuilds the screen only if the list differs. The coroutines ask the core for a change, check
// after the wait that the screen is still mounted, and call refresh() before telling the result,
// because notices and counts are taken from the copy. The list queries read that copy and never
// ask the core.
constexpr const char* kSubtitleExtensions[] = {"srt", "ass", "ssa", "vtt", "sub", "sup"};

std::string lowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "/a.b/film" has no extension, while
  // "/a/Film.SRT" gives "srt".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// "音轨 N" / "字幕 N", for a track that has neither a name nor a language.
std::string unnamedTrack(TrackKind kind, int ordinal) {
  const QString sentence = kind == TrackKind::audio ? QCoreApplication::translate("Tracks", "音轨 %1")
                                                    : QCoreApplication::translate("Tracks", "字幕 %1");
  return fillIn(sentence, {std::to_string(ordinal)});
}

}  // namespace

MediaTracks::MediaTracks(ScreenContext& context, MediaSession& session, ScreenChrome& chrome)
    : ctx_(context), session_(session), chrome_(chrome) {}

void MediaTracks::subscribe() {
  // The callbacks hold only a weak guard: they do nothing once the screen is gone, and the
  // subscription does not keep it alive.
  std::weak_ptr<void> guard = ctx_.guard();
  MpvService& mpv = session_.mpv();
  // An earlier subscription is cancelled first, so calling subscribe() again does not leave two
  // listeners running.
  if (positionSubscription_) positionSubscription_->cancel();
  positionSubscription_ = mpv.positionStream().listen([this, guard](const std::chrono::milliseconds&) {
    if (auto alive = guard.lock(); alive && ctx_.mounted) refreshIfChanged();
  });
  if (fileEventSubscription_) fileEventSubscription_->cancel();
  fileEventSubscription_ = mpv.fileEventStream().listen([this, guard](const FileEvent&) {
    if (auto alive = guard.lock(); alive && ctx_.mounted) refresh();
  });
}

void MediaTracks::dispose() {
  // Resetting the handles after the cancel lets a second dispose() find them empty and do nothing.
  for (async::SubscriptionHandle* s : {&positionSubscription_, &fileEventSubscription_}) {
    if (*s) (*s)->cancel();
    s->reset();
  }
}

// A polling tick reads three properties; the whole list only when they moved.
void MediaTracks::refreshIfChanged() {
  if (session_.mpv().trackSignature() != signature_) refresh();
}

void MediaTracks::refresh() {
  MpvService& mpv = session_.mpv();
  // The signature is read before the list. If the tracks change between the two reads, the stored
  // signature is the older one and the next tick reads again; in the other order that change could
  // be missed.
  signature_ = mpv.trackSignature();
  std::vector<MediaTrack> tracks = mpv.tracks();
  // The signature can move while the list stays equal, so the lists are compared before a rebuild
  // is spent on them.
  if (tracks != tracks_) ctx_.rebuild([&] { tracks_ = std::move(tracks); });
}

std::vector<MediaTrack> MediaTracks::ofKind(TrackKind kind) const {
  std::vector<MediaTrack> out;
  for (const MediaTrack& track : tracks_)
    if (track.kind == kind) out.push_back(track);
  return out;
}

bool MediaTracks::audioOnly() const {
  // A song with a cover picture has a video track, but hasPicture() skips album art, so it still
  // counts as audio only. A list without an audio track gives false.
  if (!session_.hasMedia() || hasPicture()) return false;
  return std::any_of(tracks_.begin(), tracks_.end(),
                     [](const MediaTrack& t) { return t.kind == TrackKind::audio; });
}

bool MediaTracks::hasPicture() const {
  return std::any_of(tracks_.begin(), tracks_.end(),
                     [](const MediaTrack& t) { return t.kind == TrackKind::video && !t.albumArt; });
}

bool MediaTracks::showsPicture() const {
  // Unlike hasPicture(), this needs the track to be selected: a film whose video track is switched
  // off has a picture but shows none.
  return std::any_of(tracks_.begin(), tracks_.end(), [](const MediaTrack& t) {
    return t.kind == TrackKind::video && t.selected && !t.albumArt;
  });
}

std::string MediaTracks::label(const MediaTrack& track, int ordinal) {
  std::string name = track.title;
  if (name.empty() && !track.externalFile.empty()) name = displayNameOfPath(track.externalFile);
  if (!name.empty() && !track.lang.empty()) return name + " (" + track.lang + ")";
  if (!name.empty()) return name;
  if (!track.lang.empty()) return track.lang;
  return unnamedTrack(track.kind, ordinal);
}

bool MediaTracks::isSubtitleFile(const std::string& path) {
  std::string ext = lowerExtension(path);
  return std::any_of(std::begin(kSubtitleExtensions), std::end(kSubtitleExtensions),
                     [&](const char* known) { return ext == known; });
}

std::string MediaTracks::currentLabel(TrackKind kind) const {
  // The ordinal counts tracks of this kind only: with one video and two audio tracks, the second
  // audio track is number 2. If none is selected, the text for "off" is returned.
  int ordinal = 0;
  for (const MediaTrack& track : tracks_) {
    if (track.kind != kind) continue;
    ++ordinal;
    if (track.selected) return label(track, ordinal);
  }
  return QCoreApplication::translate("Tracks", "关闭").toStdString();
}

async::Task<void> MediaTracks::select(TrackKind kind, std::optional<int64_t> id) {
  auto alive = ctx_.keepAlive();
  if (!session_.hasMedia()) co_return;
  co_await session_.mpv().selectTrack(kind, id);
  // Re-read at once, so the new choice shows without waiting for the next tick.
  if (ctx_.mounted) refresh();
}

async::Task<void> MediaTracks::cycle(TrackKind kind) {
  auto alive = ctx_.keepAlive();
  if (!session_.hasMedia()) co_return;
  // The emptiness check and the next audio track both depend on the list, so it is brought up to
  // date first.
  refresh();
  if (ofKind(kind).empty()) {
    chrome_.showNotice(kind == TrackKind::audio
                           ? QCoreApplication::translate("Tracks", "没有音轨").toStdString()
                           : QCoreApplication::translate("Tracks", "没有字幕").toStdString());
    co_return;
  }
  if (kind == TrackKind::audio) {
    // Audio goes round its tracks only: "off" is no audio track a user looks for.
    std::vector<MediaTrack> audio = ofKind(kind);
    // Stays 0 when no audio track is selected, so the first one is taken. With three tracks and
    // the last selected, (2 + 1) % 3 wraps to 0; a single track selects itself again.
    size_t next = 0;
    for (size_t i = 0; i < audio.size(); ++i)
      if (audio[i].selected) next = (i + 1) % audio.size();
    co_await session_.mpv().selectTrack(kind, audio[next].id);
  } else {
    co_await session_.mpv().cycleTrack(kind);
  }
  if (!ctx_.mounted) co_return;
  // Must come before the notice, since currentLabel() reads the stored list.
  refresh();
  const QString sentence = kind == TrackKind::audio ? QCoreApplication::translate("Tracks", "音轨：%1")
                                                    : QCoreApplication::translate("Tracks", "字幕：%1");
  chrome_.showNotice(fillIn(sentence, {currentLabel(kind)}));
}

async::Task<void> MediaTracks::addSubtitleFile(std::string path) {
  auto alive = ctx_.keepAlive();
  std::string name = displayNameOfPath(path);
  if (!session_.hasMedia()) co_return;
  // Counted before the request, because the core's yes alone is not taken as success: the number
  // of subtitle tracks must have grown too. The log line below tells the two failures apart.
  size_t before = ofKind(TrackKind::subtitle).size();
  bool added = co_await session_.mpv().addSubtitleFile(path);
  if (!ctx_.mounted) co_return;
  refresh();
  if (added && ofKind(TrackKind::subtitle).size() > before) {
    chrome_.showNotice(fillIn(QCoreApplication::translate("Tracks", "已加载字幕：%1"), {name}));
    co_return;
  }
  async::printLine("Failed to load subtitle file: " + path + (added ? " (no track)" : " (refused)"));
  chrome_.showNotice(fillIn(QCoreApplication::translate("Tracks", "无法加载字幕文件：%1"), {name}));
}

async::Task<void> MediaTracks::pickSubtitleFile() {
  auto alive = ctx_.keepAlive();
  // Declared outside the try so that adding the file happens after it: only a failure of the
  // dialog itself is reported as one.
  std::vector<std::string> paths;
  try {
    paths = co_await ctx_.dialogs->pickSubtitleFile();
  } catch (...) {
    chrome_.showNotice(fillIn(QCoreApplication::translate("Tracks", "无法打开文件对话框：%1"),
                              {async::errorText(std::current_exception())}));
    co_return;
  }
  // Only the first path is used; an empty list ends here without a notice.
  if (!paths.empty() && ctx_.mounted) co_await addSubtitleFile(paths.front());
}

}  // namespace app
