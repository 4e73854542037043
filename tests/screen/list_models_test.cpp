// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's lists as QML models: what each change of the queue, the recent
// list and the tracks announces to a view (and what a rebuild that changed none
// of them announces: nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "queue/play_queue.h"
#include "queue/queue_model.h"
#include "queue/recent_model.h"
#include "tracks/track_list_model.h"

namespace {

using app::KeyedListModel;

// The model's signals as text, in order: "insert 0-2", "remove 1-1",
// "move 3 to 0", "change 4-4 playing", "reset".
struct Announcements {
  // The lambdas capture this object and no receiver is passed to connect, so the connections last
  // as long as the model does. Declare the recorder after its model, never copy or move it, and
  // let the model change no more once it is gone.
  explicit Announcements(KeyedListModel& model) : model_(model) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int a, int b) {
      seen.push_back("insert " + std::to_string(a) + "-" + std::to_string(b));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int a, int b) {
      seen.push_back("remove " + std::to_string(a) + "-" + std::to_string(b));
    });
    // Qt gives the destination as the row before which the moved row is put, counted before the
    // move. For a move upwards that is also the final row; for a move down it is one past it. Only
    // the first moved row is written out.
    QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                     [this](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                       seen.push_back("move " + std::to_string(a) + " to " + std::to_string(to));
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { seen.push_back("reset"); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                       std::string text = "change " + std::to_string(a.row()) + "-" + std::to_string(b.row());
                       // The signal carries role numbers, so they are turned into the names QML
                       // uses. An empty role list, which in Qt means that any role may have
                       // changed, leaves the text without names.
                       const QHash<int, QByteArray> names = model_.roleNames();
                       for (int role : roles) text += " " + names.value(role).toStdString();
                       seen.push_back(text);
                     });
  }
  // Empties the record as it returns it, so each expectation covers only the signals since the
  // previous take.
  std::vector<std::string> take() { return std::exchange(seen, {}); }

  std::vector<std::string> seen;

 private:
  KeyedListModel& model_;
};

std::vector<app::QueueRow> rows(std::initializer_list<const char*> names) {
  std::vector<app::QueueRow> out;
  for (const char* name : names) out.push_back({std::string("/v/") + name, name});
  return out;
}

using Lines = std::vector<std::string>;

// One queue and one model go through all the steps, so each expected row number depends on the
// steps before it. The model is told nothing until follow is called.
TEST(QueueModel, AnnouncesAppendRemoveClearAndThePlayingRowMovingAsTheirRowsAlone) {
  app::PlayQueue queue;
  app::QueueModel model;
  Announcements announced(model);

  queue.append(rows({"a", "b", "c"}));
  model.follow(queue);
  EXPECT_EQ(announced.take(), Lines{"insert 0-2"});
  queue.append(rows({"d", "e"}));
  model.follow(queue);
  EXPECT_EQ(announced.take(), Lines{"insert 3-4"});
  EXPECT_EQ(model.count(), 5);
  EXPECT_EQ(model.value(4, "name").toString(), "e");

  queue.setCurrent(1);
  model.follow(queue);
  EXPECT_EQ(announced.take(), Lines{"change 1-1 playing"});
  EXPECT_EQ(model.currentIndex(), 1);
  // The next row starts: the two rows whose mark moves, nothing else.
  queue.setCurrent(3);
  model.follow(queue);
  // The extra parentheses are needed: the preprocessor would take the comma inside the braces as
  // one between macro arguments.
  EXPECT_EQ(announced.take(), (Lines{"change 1-1 playing", "change 3-3 playing"}));
  EXPECT_EQ(model.currentIndex(), 3);
  EXPECT_TRUE(model.value(3, "playing").toBool());

  // A rebuild for a position tick: the queue is as it was.
  for (int i = 0; i < 3; ++i) model.follow(queue);
  queue.setCurrentDuration(0);  // not known yet: no change
  model.follow(queue);
  // Covers all four follow calls above, since nothing was taken between them.
  EXPECT_EQ(announced.take(), Lines{});

  queue.setCurrentDuration(65);
  model.follow(queue);
  EXPECT_EQ(announced.take(), Lines{"change 3-3 duration"});
  EXPECT_EQ(model.value(3, "duration").toString(), "01:05");

  // The current row goes from 3 to 2 because a row before it left. It keeps its mark while it
  // shifts, so the removal is the only signal and no "playing" change comes with it.
  queue.remove(0);
  model.follow(queue);
  EXPECT_EQ(announced.take(), Lines{"remove 0-0"});
  EXPECT_EQ(model.currentIndex(), 2);
  EXPECT_EQ(model.value(0, "name").toString(), "b");

  queue.markCurrentFailed();
  model.follow(queue);
  EXPECT_EQ(announced.take(), Lines{"change 2-2 failed"});

  queue.clear();
  model.follow(queue);
  // Four of the five rows are left after the earlier removal, and they go in one signal.
  EXPECT_EQ(announced.take(), Lines{"remove 0-3"});
  EXPECT_EQ(model.count(), 0);
  EXPECT_EQ(model.currentIndex(), -1);
}

// The source doubles as the key and the stem of the shown name: "a" is shown as "a.mkv". Entries
// made from the same source differ only in position, which is what lets a test change that alone.
app::HistoryEntry entry(const char* source, double position = 0) {
  return {source, std::string(source) + ".mkv", 600, position, 0, false};
}

TEST(RecentModel, AnItemPlayedAgainMovesToTheTopAndItsPositionIsAChange) {
  app::RecentModel model;
  Announcements announced(model);
  model.follow({entry("a"), entry("b"), entry("c")});
  EXPECT_EQ(announced.take(), Lines{"insert 0-2"});
  // Row "c" is found again at 2 and moved, not removed and inserted. Its new position is announced
  // after the move, so that change names row 0. 90 seconds then read as "01:30".
  model.follow({entry("c", 90), entry("a"), entry("b")});
  EXPECT_EQ(announced.take(), (Lines{"move 2 to 0", "change 0-0 position"}));
  EXPECT_EQ(model.value(0, "position").toString(), "01:30");
  // The same list again. Nothing is taken after this call, so a signal from it would show up in
  // the next expectation.
  model.follow({entry("c", 90), entry("a"), entry("b")});
  // From c, a, b, the missing "a" is removed first at row 1, then "d" is inserted at row 0. The
  // rows that stay, "c" and "b", are not announced.
  model.follow({entry("d"), entry("c", 90), entry("b")});
  EXPECT_EQ(announced.take(), (Lines{"remove 1-1", "insert 0-0"}));
  EXPECT_EQ(model.value(0, "name").toString(), "d.mkv");
}

app::MediaTrack track(app::TrackKind kind, int64_t id, const char* lang, bool selected) {
  app::MediaTrack t;
  t.id = id;
  t.kind = kind;
  t.lang = lang;
  t.selected = selected;
  return t;
}

TEST(TrackListModel, ChoosingATrackChangesTheTwoRowsWhoseTickMoves) {
  using app::TrackKind;
  app::TrackListModel audio(TrackKind::audio);
  Announcements announced(audio);
  // Id 1 is used by a video, an audio and a subtitle track, so an id is unique only within its
  // kind. The audio model takes two of the four, which makes tracks[1] its row 0 and tracks[2] its
  // row 1.
  std::vector<app::MediaTrack> tracks{
      track(TrackKind::video, 1, "", true), track(TrackKind::audio, 1, "eng", true),
      track(TrackKind::audio, 2, "jpn", false), track(TrackKind::subtitle, 1, "chi", false)};
  audio.follow(tracks);
  EXPECT_EQ(announced.take(), Lines{"insert 0-1"});
  EXPECT_EQ(audio.selectedIndex(), 0);
  EXPECT_EQ(audio.value(1, "label").toString(), "日本語");
  EXPECT_EQ(audio.value(1, "trackId").toLongLong(), 2);

  tracks[1].selected = false;
  tracks[2].selected = true;
  audio.follow(tracks);
  EXPECT_EQ(announced.take(), (Lines{"change 0-0 selected", "change 1-1 selected"}));
  EXPECT_EQ(audio.selectedIndex(), 1);
  tracks[3].selected = true;  // another kind's change: nothing here
  audio.follow(tracks);
  EXPECT_EQ(announced.take(), Lines{});
}

}  // namespace
