// SPDX-License-Identifier: GPL-3.0-or-later
// A network source whose connection went: the media stays, held where its
// picture stopped (the point that is remembered, not watched, and where Play
// goes on), instead of ending as a file does. And the resume notice, told once
// the core knows whether the source can seek to the point.
#include "async/error_scope.h"
#include "playback/load_failure.h"
#include "playback/media_session.h"

namespace app {

void MediaSession::onLost(const LoadReport& report) {
  if (now_->empty() || lostAt_) return;
  // Held at the end, the core tells where the picture stopped; a file it let go
  // of with an error stopped at the last position it told.
  const double at = report.position.value_or(position_);
  const MediaSource source = now_->source;
  async::printLine("Connection lost at " + std::to_string(at) + " s: " + source.source);
  for (const std::string& line : report.log) async::printLine("  " + line);
  ctx_.rebuild([&] {
    lostAt_ = at;
    position_ = at;
    paused_ = true;
  });
  // The point is remembered now, as where the media was left.
  if (resume_.leaving) resume_.leaving();
  async::detach(mpv_->pause());
  if (listener_.connectionLost) listener_.connectionLost(source, at, lostText(source, at));
}

// Play's retry of a lost source that could not be opened again: it stays lost
// at its point, with the reason it failed this time.
bool MediaSession::retryFailed(const LoadReport& report) {
  if (!retryAt_) return false;
  const double at = *retryAt_;
  retryAt_.reset();
  const MediaSource source = now_->source;
  ctx_.rebuild([&] {
    lostAt_ = at;
    position_ = at;
    paused_ = true;
  });
  if (listener_.connectionLost) listener_.connectionLost(source, at, failureText(source, report));
  return true;
}

async::Task<void> MediaSession::retryLost() {
  auto alive = ctx_.keepAlive();
  const double at = *lostAt_;
  if (listener_.retrying) listener_.retrying();
  MediaSource again = now_->source;
  const int generation = generation_ + 1;  // the one this open takes
  bool taken = co_await open(std::move(again), LoadOptions{at, false}, OpenOrigin::reopen);
  // Set after the open, which ends the hold: a failed load comes back to this
  // point, and a stream that cannot seek says that it starts over.
  if (!taken || generation != generation_) co_return;
  retryAt_ = at;
  resumePending_.emplace(generation, at);
}

void MediaSession::tellResumed() {
  if (!resumePending_ || resumePending_->first != now_->generation) return;
  const double at = resumePending_->second;
  resumePending_.reset();
  const bool seekable = mpv_->getProperty("seekable") != std::optional<std::string>("no");
  if (resume_.resumed && ctx_.mounted) resume_.resumed(at, seekable);
}

}  // namespace app
