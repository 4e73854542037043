// SPDX-License-Identifier: GPL-3.0-or-later
// The seek bar's timeline as QML sees it: the loaded file's chapters (read from
// the core whenever they may have changed: a new item, a new core, and a check of
// the core's list a few times a second), the chapter playing now, the time and
// title under any point of the bar, chapter jumps and the A-B loop. Refreshed
// after every rebuild of the screen.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QVariantList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/property_changes.h"
#include "timeline/chapter_list_model.h"
#include "timeline/chapters.h"

namespace app {

class VideoPlayerScreenState;

class TimelineModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* chapters READ chapters CONSTANT)
  Q_PROPERTY(bool hasChapters READ hasChapters NOTIFY chaptersChanged)
  // Each chapter's start in seconds, for bindings that follow the chapters.
  Q_PROPERTY(QVariantList chapterStarts READ chapterStarts NOTIFY chaptersChanged)
  Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
  // The chapter playing now, -1 for none.
  Q_PROPERTY(int currentChapter READ currentChapter NOTIFY currentChapterChanged)
  // The A-B loop's points in seconds, -1 while unset.
  Q_PROPERTY(double loopA READ loopA NOTIFY loopChanged)
  Q_PROPERTY(double loopB READ loopB NOTIFY loopChanged)
  // The native video host covers the view above the bar: the tip goes below the
  // seek line there, over the bar's buttons.
  Q_PROPERTY(bool videoCoversAbove READ videoCoversAbove NOTIFY videoCoversAboveChanged)
  // What the loop key does next, as the menu names it.
  Q_PROPERTY(QString loopStepText READ loopStepText NOTIFY loopChanged)

 public:
  TimelineModel(std::shared_ptr<VideoPlayerScreenState> state, QObject* parent = nullptr);

  // After every rebuild: follows the item, the core, the chapters and the position.
  void refresh();

  QObject* chapters() { return &list_; }
  bool hasChapters() const { return !chapters_.empty(); }
  QVariantList chapterStarts() const;
  double duration() const { return duration_; }
  int currentChapter() const { return current_ ? static_cast<int>(*current_) : -1; }
  double loopA() const { return loopA_.value_or(-1); }
  double loopB() const { return loopB_.value_or(-1); }
  QString loopStepText() const;
  bool videoCoversAbove() const { return native_; }
  const std::vector<Chapter>& chapterList() const { return chapters_; }

  // The marks of a track `width` pixels wide: each a share (0..1) of the track.
  Q_INVOKABLE QVariantList marks(double width) const;
  Q_INVOKABLE QString timeAt(double seconds) const;
  // The shown title of the chapter at `seconds`, "" where none plays.
  Q_INVOKABLE QString titleAt(double seconds) const;
  Q_INVOKABLE void jumpToChapter(int index);
  Q_INVOKABLE void nextChapter();
  Q_INVOKABLE void previousChapter();
  // Sets A, then B (playback loops between them), then clears the loop.
  Q_INVOKABLE void stepLoop();

 signals:
  void chaptersChanged();
  void durationChanged();
  void currentChapterChanged();
  void loopChanged();
  void videoCoversAboveChanged();

 private:
  // True when the list changed.
  bool readChaptersIfChanged(bool force);
  void followPosition(bool quiet);
  void applyLoop();
  void clearLoop();
  void seekTo(double seconds);

  std::shared_ptr<VideoPlayerScreenState> s_;
  ChapterListModel list_;
  std::vector<Chapter> chapters_;
  std::string signature_;     // the core's chapter list as text, as last read
  QElapsedTimer sinceCheck_;  // since the core's list was last compared
  QElapsedTimer noticed_;     // since a chapter's title was last shown
  uint64_t track_ = 0;        // the item the chapters and the loop are of
  void* core_ = nullptr;      // the core the loop was given to
  double duration_ = 0;
  std::optional<std::size_t> current_;
  std::optional<double> loopA_;
  std::optional<double> loopB_;
  PropertyChanges<TimelineModel> changes_;
  bool native_ = false;
  bool refreshing_ = false;
};

}  // namespace app
