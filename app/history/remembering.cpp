/*
 * Carries what was played and the player's settings from one run to the next. start() connects the
 * session's resume hooks, the history's change callback and a save timer, then puts the stored
 * settings back. From then on saveCurrent() turns the session's position into a history record,
 * and a landed change comes back through the callback to refreshRecent(), which reloads the list
 * on screen. When an item opens, startPoint() supplies its resume position and onResumed() tells
 * the user. dispose() makes the last saves and waits for them. History and settings are each
 * optional, and the code works with either one missing.
 */
#include "history/remembering.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>

#include "chrome/ui_text.h"
#include "history/resume_rules.h"

namespace app {

// Only binds the references, which must outlive this object; history_ and settings_ are taken from
// the context in start().
Remembering::Remembering(ScreenContext& context, MediaSession& session, ScreenChrome& chrome,
                         SidePanel& panel, RenderTargets& targets, SourceOpener& opener)
    : ctx_(context), session_(session), chrome_(chrome), panel_(panel), targets_(targets), opener_(opener) {}

async::Task<void> Remembering::start() {
  auto alive = ctx_.keepAlive();
  history_ = ctx_.env.history;
  settings_ = ctx_.env.settings;
  std::weak_ptr<void> guard = ctx_.guard();
  if (history_) {
    MediaSession::ResumeHooks hooks;
    // Unlike the other guarded callbacks, this one does not ask for `mounted`, so the item being
    // left is still recorded when the screen is no longer mounted.
    hooks.leaving = [this, guard] {
      if (auto a = guard.lock()) saveCurrent();
    };
    hooks.startPoint = [this](MediaSource source) { return startPoint(std::move(source)); };
    hooks.resumed = [this, guard](double at, bool seekable) {
      if (auto a = guard.lock(); a && ctx_.mounted) onResumed(at, seekable);
    };
    session_.setResumeHooks(std::move(hooks));
    history_->setOnChanged([this, guard] {
      if (auto a = guard.lock(); a && ctx_.mounted) async::detach(refreshRecent());
    });
  }
  if (!history_ && !settings_) co_return;  // nothing to remember with
  saveTimer_ = async::Scheduler::current().startTimer(kSaveEvery, true, [this, guard] {
    auto a = guard.lock();
    if (!a || !ctx_.mounted) return;
    // The position is saved only during playback, but settings are compared on every tick because
    // volume, mute or tab can change while paused.
    if (session_.isPlaying()) saveCurrent();
    saveSettings();
  });
  if (settings_) {
    if (std::optional<std::string> url = settings_->lastUrl()) opener_.setLastUrl(*url);
    if (std::optional<int> tab = settings_->panelTab()) panel_.selectTab(*tab);
    std::optional<double> volume = settings_->volume();
    // Differences up to 0.01 are left alone: with 0.505 stored and the session at 0.5, nothing is
    // set here, and the next saveSettings(), which compares exactly, stores 0.5.
    if (volume && std::abs(*volume - session_.volume()) > 0.01) co_await session_.setVolume(*volume);
    // The session offers a toggle, so its current state is checked first; toggling an already
    // muted session would unmute it. `mounted` is read again because the volume call may have
    // suspended.
    if (settings_->muted().value_or(false) && !session_.isMuted() && ctx_.mounted)
      co_await session_.toggleMute();
  }
  if (history_ && ctx_.mounted) co_await refreshRecent();
}

async::Task<void> Remembering::chooseStartBackend() {
  auto alive = ctx_.keepAlive();
  std::optional<RenderBackend> picked = settings_ ? settings_->backend() : std::nullopt;
  // A stored GPU choice that is unavailable now counts as no choice for this start; the setting
  // itself is left unchanged.
  if (picked == RenderBackend::gpuExternalTexture && !targets_.gpuTextureAvailable()) picked.reset();
  if (!picked) {
    co_await targets_.autoSwitchToNative();
    co_return;
  }
  if (*picked != targets_.backend()) co_await targets_.selectBackend(*picked);
}

void Remembering::backendPicked(RenderBackend backend) {
  if (!settings_) return;
  settings_->setBackend(backend);
  // Synced at once instead of waiting for the timer's next saveSettings(), which does not handle
  // the backend.
  settings_->sync();
}

// The order matters: the timer stops first, the last save is queued before flushAtClose() so that
// the wait covers it, and the callback is cleared so that notifications still posted by the worker
// find nothing to call.
void Remembering::dispose() {
  if (saveTimer_) saveTimer_->cancel();
  saveTimer_.reset();
  saveCurrent();
  saveSettings();
  if (history_) {
    history_->setOnChanged({});
    // Bounded: a database another program holds must not keep the window from closing.
    history_->flushAtClose();
  }
}

// One record's point and duration, or nothing: an item not yet shown has no
// duration of its own, and a position the core tells before it has loaded the
// record's file is another file's.
void Remembering::saveCurrent() {
  if (!history_) return;
  std::shared_ptr<const NowPlaying> now = session_.nowPlaying();
  if (now->empty() || !now->shown) return;
  std::optional<double> position = session_.positionOf(*now);
  // Without a position from the core (it is still opening, or stopped), what was remembered stays.
  if (!position) return;
  double duration = now->duration.value_or(0);
  ResumeDecision decision = decideResume(*position, duration);
  HistoryEntry entry;
  entry.source = now->source.source;
  entry.displayName = now->source.displayName;
  entry.duration = duration;
  // A point not worth keeping is stored as 0, replacing any earlier one, because a save overwrites
  // the whole row for that source.
  entry.position = decision.keep ? decision.position : 0;
  entry.watched = decision.watched;
  entry.playedAt = QDateTime::currentMSecsSinceEpoch();
  history_->save(std::move(entry));
}

async::Task<std::optional<double>> Remembering::startPoint(MediaSource source) {
  auto alive = ctx_.keepAlive();
  std::shared_ptr<HistoryService> history = history_;
  // The outer optional says whether an early lookup happened, the inner one what it found; an
  // empty inner value is therefore a final answer and does not lead to a second query.
  if (!history) co_return std::nullopt;
  // The start looked the item up before it loaded it early: the same answer, at once.
  if (std::optional<std::optional<double>> early = session_.mpv().earlyStartOf(source.source))
    co_return *early;
  co_return resumePoint(co_await history->find(source.source));
}

// No record, a watched item or a position below kMinResumePosition gives no resume point; a
// position exactly equal to it still resumes.
std::optional<double> resumePoint(const std::optional<HistoryEntry>& entry) {
  if (!entry || entry->watched || entry->position < kMinResumePosition) return std::nullopt;
  return entry->position;
}

void Remembering::onResumed(double at, bool seekable) {
  // A stream that cannot seek starts at its beginning, whatever was asked.
  if (!seekable) {
    chrome_.showNotice(QCoreApplication::translate("Remembering", "此串流无法跳转，从头播放").toStdString());
    return;
  }
  std::weak_ptr<void> guard = ctx_.guard();
  chrome_.showNotice(
      fillIn(QCoreApplication::translate("Remembering", "从 %1 继续播放"), {ScreenChrome::fmtTime(at)}),
      QCoreApplication::translate("Remembering", "从头播放").toStdString(), [this, guard] {
        // The notice's button can be pressed long after this call, so the screen's lifetime is
        // checked again at that moment.
        auto a = guard.lock();
        if (!a || !ctx_.mounted) return;
        async::detach(session_.seekDragEnd(0));
      });
}

async::Task<void> Remembering::refreshRecent() {
  auto alive = ctx_.keepAlive();
  std::shared_ptr<HistoryService> history = history_;
  if (!history) co_return;
  // Saves come in bursts: one read at a time, and one more after it if asked meanwhile.
  if (refreshing_) {
    refreshAgain_ = true;
    co_return;
  }
  refreshing_ = true;
  do {
    // Cleared before the read, so a request arriving during the await is kept. Three changes
    // during one read cause just one further read.
    refreshAgain_ = false;
    std::vector<HistoryEntry> rows = co_await history->recent(kRecentCount);
    // Leaves the loop rather than returning, so refreshing_ is still reset.
    if (!ctx_.mounted) break;
    ctx_.rebuild([&] { recent_ = std::move(rows); });
  } while (refreshAgain_);
  refreshing_ = false;
}

std::string Remembering::recentSource(size_t index) const {
  return index < recent_.size() ? recent_[index].source : std::string();
}

void Remembering::removeRecent(size_t index) {
  if (!history_ || index >= recent_.size()) return;
  // The removal is queued before the erase, which destroys the source string it needs. The list
  // changes at once, and the callback later reloads it from the database.
  history_->remove(recent_[index].source);
  ctx_.rebuild([&] { recent_.erase(recent_.begin() + static_cast<std::ptrdiff_t>(index)); });
}

void Remembering::clearRecent() {
  if (!history_) return;
  history_->clear();
  ctx_.rebuild([&] { recent_.clear(); });
}

void Remembering::saveSettings() {
  if (!settings_) return;
  bool changed = false;
  // An unset optional differs from every value, so a setting never stored before is written the
  // first time.
  if (settings_->volume() != session_.volume()) {
    settings_->setVolume(session_.volume());
    changed = true;
  }
  if (settings_->muted() != session_.isMuted()) {
    settings_->setMuted(session_.isMuted());
    changed = true;
  }
  if (settings_->panelTab() != panel_.tabIndex()) {
    settings_->setPanelTab(panel_.tabIndex());
    changed = true;
  }
  // An empty URL means none was opened and must not replace the stored one.
  if (!opener_.lastUrl().empty() && settings_->lastUrl() != opener_.lastUrl()) {
    settings_->setLastUrl(opener_.lastUrl());
    changed = true;
  }
  if (changed) settings_->sync();
}

}  // namespace app
