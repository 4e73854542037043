// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cover_art.h"

#include <algorithm>

#include "async/background.h"
#include "async/error_scope.h"
#include "services/corvane.h"

namespace app {

CoverArt::CoverArt(ScreenContext& context, MediaSession& session) : ctx_(context), session_(session) {}

void CoverArt::subscribe() {
  std::weak_ptr<void> guard = ctx_.guard();
  if (fileEventSubscription_) fileEventSubscription_->cancel();
  fileEventSubscription_ = session_.mpv().fileEventStream().listen([this, guard](const FileEvent& event) {
    auto alive = guard.lock();
    if (!alive || !ctx_.mounted || event.kind != FileEventKind::loaded) return;
    if (event.load == session_.mpv().lastLoad()) onLoaded();
  });
}

void CoverArt::dispose() {
  stopping_->store(true);
  if (fileEventSubscription_) fileEventSubscription_->cancel();
  fileEventSubscription_.reset();
}

void CoverArt::onLoaded() {
  std::shared_ptr<const NowPlaying> record = session_.nowPlaying();
  // A cover still being found for an item that no longer plays is given up.
  wanted_->store(record->track);
  if (record->empty() || record->source.isUrl || MpvService::isAddress(record->source.source)) return;
  if (record->track == askedFor_) return;
  const std::vector<MediaTrack> tracks = session_.mpv().tracks();
  auto any = [&](auto&& pred) { return std::any_of(tracks.begin(), tracks.end(), pred); };
  if (any([](const MediaTrack& t) { return t.kind == TrackKind::video && !t.albumArt; })) return;
  if (!any([](const MediaTrack& t) { return t.kind == TrackKind::audio; })) return;
  askedFor_ = record->track;
  CoverRequest request;
  request.source = record->source.source;
  request.embedded = any([](const MediaTrack& t) { return t.kind == TrackKind::video && !t.external; });
  request.cacheFolder = coverCacheFolder();
  try {
    Corvane::bindForWorker();  // the worker's core needs the bridge's exports bound here
  } catch (...) {
    async::printLine("No cover: " + async::errorText(std::current_exception()));
    return;
  }
  // The work is made here, outside the coroutine: it holds the request by value.
  std::shared_ptr<std::atomic<bool>> stopping = stopping_;
  std::shared_ptr<std::atomic<uint64_t>> wanted = wanted_;
  const uint64_t track = record->track;
  std::function<std::string()> work = [request = std::move(request), stopping, wanted, track] {
    return coverFileFor(request, [=] { return stopping->load() || wanted->load() != track; });
  };
  async::detach(find(std::move(work), track));
}

async::Task<void> CoverArt::find(std::function<std::string()> work, uint64_t track) {
  auto alive = ctx_.keepAlive();
  // Named, not a temporary in the co_await: GCC 12 destroys those twice.
  auto finding = async::inBackground<std::string>(std::move(work));
  std::string file = co_await finding;
  if (!ctx_.mounted || stopping_->load() || file.empty()) co_return;
  session_.setCover(track, std::move(file));
}

}  // namespace app
