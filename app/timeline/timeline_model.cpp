// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/timeline_model.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <utility>

#include "chrome/screen_chrome.h"
#include "chrome/ui_text.h"
#include "screen/video_player_screen_state.h"
#include "services/corvane.h"
#include "settings/language_switch.h"

namespace app {

namespace {

// How often the core's chapter list is compared with the shown one: a stream's
// chapters may change at any time, and the comparison is one property read.
constexpr qint64 kCheckPeriodMs = 200;
// Marks closer than this on the bar crowd each other: every other one goes.
constexpr double kMarkGap = 20;
// Chapter titles come up at most this often.
constexpr qint64 kNoticePeriodMs = 2000;
// Two points closer than this make no loop.
constexpr double kShortestLoop = 0.1;

std::string fmt(double seconds) { return ScreenChrome::fmtTime(seconds); }

}  // namespace

TimelineModel::TimelineModel(std::shared_ptr<VideoPlayerScreenState> state, QObject* parent)
    : QObject(parent), s_(std::move(state)), list_(this) {
  // The loop's menu text and the titles under the pointer follow the language.
  connect(&LanguageSwitch::instance(), &LanguageSwitch::changed, this, [this] {
    emit loopChanged();
    emit chaptersChanged();
  });
}

void TimelineModel::refresh() {
  if (refreshing_) return;  // a notice shown from here rebuilds again
  refreshing_ = true;
  std::shared_ptr<const NowPlaying> now = s_->session().nowPlaying();
  const uint64_t track = now ? now->track : 0;
  const bool newItem = track != track_;
  if (newItem) {
    track_ = track;
    clearLoop();
  }
  void* core = s_->mpv().handle();
  const bool newCore = core != core_;
  core_ = core;
  if (newCore && loopB_) applyLoop();  // a backend switch made a core without it
  const bool listDue = !sinceCheck_.isValid() || sinceCheck_.elapsed() >= kCheckPeriodMs;
  const bool newList = (newItem || newCore || listDue) && readChaptersIfChanged(newItem || newCore);
  changes_.set(duration_, s_->session().duration(), &TimelineModel::durationChanged);
  changes_.set(native_, s_->targets().isNative(), &TimelineModel::videoCoversAboveChanged);
  // The chapter playing when a list arrives did not start while watching.
  followPosition(newList);
  changes_.emitAll(this);
  refreshing_ = false;
}

bool TimelineModel::readChaptersIfChanged(bool force) {
  sinceCheck_.start();
  std::string signature = s_->mpv().getProperty("chapter-list").value_or("");
  if (!force && signature == signature_) return false;
  signature_ = std::move(signature);
  std::vector<Chapter> chapters =
      chaptersFromProperties([this](const std::string& name) { return s_->mpv().getProperty(name); });
  if (chapters == chapters_) return false;
  chapters_ = std::move(chapters);
  current_.reset();
  list_.setChapters(chapters_);
  changes_.note(&TimelineModel::chaptersChanged);
  changes_.note(&TimelineModel::currentChapterChanged);
  return true;
}

void TimelineModel::followPosition(bool quiet) {
  std::optional<std::size_t> current;
  if (s_->session().hasMedia()) current = chapterAt(chapters_, s_->session().position());
  if (current == current_) return;
  current_ = current;
  list_.setCurrent(current_);
  changes_.note(&TimelineModel::currentChapterChanged);
  if (!current_ || quiet) return;
  // Chapters a moment long would keep the notice busy while playing through them:
  // one title per period.
  if (noticed_.isValid() && noticed_.elapsed() < kNoticePeriodMs) return;
  noticed_.start();
  // The notice rebuilds the screen, which refreshes this model: shown after this pass.
  std::string text = ChapterListModel::shownTitle(chapters_[*current_], *current_).toStdString() + "  " +
                     fmt(chapters_[*current_].start);
  QMetaObject::invokeMethod(
      this, [this, text = std::move(text)] { s_->chrome().showNotice(text); }, Qt::QueuedConnection);
}

QString TimelineModel::loopStepText() const {
  if (!loopA_) return QCoreApplication::translate("Timeline", "设置 A 点 (B)");
  if (!loopB_) return QCoreApplication::translate("Timeline", "设置 B 点 (B)");
  return QCoreApplication::translate("Timeline", "取消 A-B 循环 (B)");
}

QVariantList TimelineModel::chapterStarts() const {
  QVariantList starts;
  for (const Chapter& c : chapters_) starts << c.start;
  return starts;
}

QVariantList TimelineModel::marks(double width) const {
  QVariantList shares;
  for (std::size_t i : thinnedMarks(chapters_, duration_, width, kMarkGap))
    shares << chapters_[i].start / duration_;
  return shares;
}

QString TimelineModel::timeAt(double seconds) const {
  return QString::fromStdString(fmt(std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0));
}

QString TimelineModel::titleAt(double seconds) const {
  std::optional<std::size_t> at = chapterAt(chapters_, seconds);
  return at ? ChapterListModel::shownTitle(chapters_[*at], *at) : QString();
}

void TimelineModel::seekTo(double seconds) {
  if (!s_->session().hasMedia() || !std::isfinite(seconds)) return;
  noticed_.invalidate();  // a chapter gone to is always named
  if (duration_ > 0) seconds = std::min(seconds, duration_);
  async::detach(s_->seekDragEnd(std::max(0.0, seconds)));
}

void TimelineModel::jumpToChapter(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < chapters_.size())
    seekTo(chapters_[static_cast<std::size_t>(index)].start);
}

void TimelineModel::nextChapter() {
  if (std::optional<double> start = nextChapterStart(chapters_, s_->session().position(), duration_))
    seekTo(*start);
}

void TimelineModel::previousChapter() {
  if (std::optional<double> start = previousChapterStart(chapters_, s_->session().position())) seekTo(*start);
}

void TimelineModel::stepLoop() {
  if (!s_->session().hasMedia()) return;
  // Where the core is now, not the last polled position: a B point behind the
  // playhead is never reached, and the loop would not start.
  const double position = s_->mpv().getPosition().value_or(s_->session().position());
  if (!loopA_) {
    loopA_ = position;
    s_->chrome().showNotice(fillIn(QCoreApplication::translate("Timeline", "A 点 %1"), {fmt(position)}));
  } else if (!loopB_) {
    if (std::abs(position - *loopA_) < kShortestLoop) {
      s_->chrome().showNotice(QCoreApplication::translate("Timeline", "B 点须与 A 点不同").toStdString());
      return;
    }
    loopB_ = position;
    if (*loopB_ < *loopA_) std::swap(*loopA_, *loopB_);
    applyLoop();
    // The core loops when playback crosses B; by the time it has the point it has
    // played on past it and would never loop. The loop starts at A now instead.
    seekTo(*loopA_);
    s_->chrome().showNotice(fillIn(QCoreApplication::translate("Timeline", "B 点 %1，在 %2 与 %3 间循环"),
                                   {fmt(position), fmt(*loopA_), fmt(*loopB_)}));
  } else {
    clearLoop();
    s_->chrome().showNotice(QCoreApplication::translate("Timeline", "A-B 循环已取消").toStdString());
  }
  changes_.note(&TimelineModel::loopChanged);
  changes_.emitAll(this);
}

// Both points go to the core together: with A alone it would loop nothing.
void TimelineModel::applyLoop() {
  void* core = s_->mpv().handle();
  if (!core) return;
  const bool both = loopA_ && loopB_;
  try {
    Corvane::commandString(core,
                           "no-osd set ab-loop-a " + (both ? MpvService::formatSeconds(*loopA_) : "no"));
    Corvane::commandString(core,
                           "no-osd set ab-loop-b " + (both ? MpvService::formatSeconds(*loopB_) : "no"));
  } catch (...) {
    // A core the bridge no longer knows loops nothing.
  }
}

// The core keeps its loop points across files: a new item starts without them.
void TimelineModel::clearLoop() {
  const bool had = loopA_ || loopB_;
  loopA_.reset();
  loopB_.reset();
  if (had) {
    applyLoop();
    changes_.note(&TimelineModel::loopChanged);
  }
}

}  // namespace app
