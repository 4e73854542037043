// SPDX-License-Identifier: GPL-3.0-or-later
// Watching with the real screen: audio and subtitle tracks through the bar's
// menu, subtitle files (beside the video, dropped, unreadable), speed, loop,
// screenshots, the wheel and the right-click menu, on the software texture with
// real libmpv; pictures are checked in grabs of the window.
#include <QWheelEvent>
#include <filesystem>
#include <fstream>

#include "fake_surroundings.h"
#include "screen_view_fixture.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Srt(const std::string& text) { return "1\n00:00:00,000 --> 00:00:29,000\n" + text + "\n"; }

// A dark 30 s picture with two audio tracks (440 Hz, then 880 Hz) and two
// subtitle tracks: the first flagged default, the second not.
std::string TracksClip() {
  const fs::path dir = service_test::mediaDir() / "tracks";
  const fs::path sources = service_test::mediaDir() / "tracks-sources";  // not beside the clip
  fs::create_directories(dir);
  fs::create_directories(sources);
  WriteFile(sources / "a.srt", Srt("DEFAULT 默认字幕"));
  WriteFile(sources / "b.srt", Srt("SECOND 第二字幕"));
  return service_test::ffmpegFile(
             "-f lavfi -i color=c=0x103050:s=320x240:r=25:d=30 -f lavfi -i sine=f=440:d=30 "
             "-f lavfi -i sine=f=880:d=30 -i '" +
                 (sources / "a.srt").string() + "' -i '" + (sources / "b.srt").string() +
                 "' -map 0:v -map 1:a -map 2:a -map 3 -map 4 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "
                 "-c:a aac -c:s srt -metadata:s:a:0 title=Low -metadata:s:a:1 title=High "
                 "-metadata:s:s:0 language=eng -metadata:s:s:1 language=chi "
                 "-disposition:s:0 default -disposition:s:1 0 -f matroska",
             dir / "tracks.mkv")
      .string();
}

// A dark clip of `seconds` without subtitles, in a folder of its own.
std::string DarkClip(const std::string& folder, const std::string& name, int seconds = 30) {
  const fs::path dir = service_test::mediaDir() / folder;
  fs::create_directories(dir);
  return service_test::ffmpegFile("-f lavfi -i color=c=0x103050:s=320x240:r=25:d=" + std::to_string(seconds) +
                                      " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -f mp4",
                                  dir / name)
      .string();
}

class WatchingViewTest : public ScreenViewTest {
 protected:
  void Open(const std::string& path) {
    async::detach(state->_onFilesDropped({path}));
    ASSERT_TRUE(WaitFor([&] { return state->isPlaying() && state->session().position() > 0.3; }))
        << state->errorMessage().value_or("");
  }

  // White text pixels in the lower part of the video box (the picture itself is dark blue).
  int SubtitlePixels() {
    QQuickItem* box = Item("videoBox");
    if (!box) return -1;
    const QImage shot = view->grabWindow();
    const QRectF r = box->mapRectToScene(QRectF(0, box->height() * 0.55, box->width(), box->height() * 0.45));
    int white = 0;
    for (int y = int(r.top()); y < int(r.bottom()); y += 2)
      for (int x = int(r.left()); x < int(r.right()); x += 2) {
        const QRgb c = shot.pixel(x, y);
        if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) ++white;
      }
    return white;
  }
  bool SubtitleShows() {
    return WaitFor([&] { return SubtitlePixels() > 30; }, 6000);
  }
  bool NoSubtitleShows() {
    return WaitFor([&] { return SubtitlePixels() == 0; }, 6000);
  }

  void Click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, button, {}, centre.toPoint());
  }
  // Opens the bar's track menu and clicks its row `name`.
  void ChooseInTrackMenu(const char* name) {
    Click(Item("tracksButton"));
    QQuickItem* row = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (row = Item(name)) && row->isVisible() && row->width() > 0; })) << name;
    Pump(300);  // the popup's enter transition
    Click(Item(name));
  }
  // The menu row that opens the submenu `name`.
  QQuickItem* SubmenuRow(const char* name) {
    for (QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>()) {
      auto* sub = item->property("subMenu").value<QObject*>();
      if (sub && sub->objectName() == name) return item;
    }
    return nullptr;
  }
  std::string Property(const char* name) { return state->mpv().getProperty(name).value_or("-"); }
};

TEST_F(WatchingViewTest, TrackMenuChoosesTheAudioTrackAndTheSubtitleOrNone) {
  StartReady();
  Open(TracksClip());
  // The default subtitle shows from the start.
  EXPECT_TRUE(SubtitleShows()) << "sid " << Property("sid");
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/subtitle_default.png");
  ASSERT_TRUE(
      WaitFor([&] { return model->audioTracks()->count() == 2 && model->subtitleTracks()->count() == 2; }));
  EXPECT_EQ(model->audioTracks()->value(0, "label").toString(), "Low · aac");
  EXPECT_EQ(model->subtitleTracks()->value(1, "label").toString(), "中文 · subrip");

  ChooseInTrackMenu("audioTrackRow1");
  EXPECT_TRUE(WaitFor([&] { return Property("current-tracks/audio/id") == "2"; })) << Property("aid");
  EXPECT_TRUE(WaitFor([&] { return model->audioTracks()->value(1, "selected").toBool(); }));

  ChooseInTrackMenu("subtitleOffRow");
  EXPECT_TRUE(WaitFor([&] { return Property("sid") == "no"; }));
  EXPECT_TRUE(NoSubtitleShows());

  // The track that is not flagged default shows once chosen.
  ChooseInTrackMenu("subtitleTrackRow1");
  EXPECT_TRUE(WaitFor([&] { return Property("current-tracks/sub/id") == "2"; })) << Property("sid");
  EXPECT_TRUE(SubtitleShows());
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/subtitle_second.png");
  EXPECT_TRUE(state->isPlaying());

  // `j` goes on to the next subtitle (none after the last), `#` to the next audio track.
  QTest::keyClick(view, Qt::Key_J);
  EXPECT_TRUE(WaitFor([&] { return Property("sid") == "no"; })) << Property("sid");
  QTest::keyClick(view, Qt::Key_NumberSign, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([&] { return Property("current-tracks/audio/id") == "1"; })) << Property("aid");
}

TEST_F(WatchingViewTest, SubtitleFilesBesideTheVideoDroppedOnItAndUnreadable) {
  const std::string clip = DarkClip("beside", "episode.mp4");
  WriteFile(fs::path(clip).parent_path() / "episode.zh.srt", Srt("BESIDE 旁边"));
  StartReady();
  Open(clip);
  EXPECT_TRUE(SubtitleShows()) << "tracks " << Property("track-list/count");

  // Another clip with nothing beside it: a dropped subtitle file is added and shown.
  const std::string plain = DarkClip("plain", "plain.mp4");
  Open(plain);
  EXPECT_TRUE(NoSubtitleShows());
  const fs::path dropped = service_test::mediaDir() / "dropped" / "dropped.srt";
  fs::create_directories(dropped.parent_path());
  WriteFile(dropped, Srt("DROPPED 拖入"));
  state->onDrop({dropped.string()});
  EXPECT_TRUE(WaitFor([&] { return model->subtitleTracks()->count() == 1; }));
  EXPECT_TRUE(SubtitleShows());

  // Files that are not subtitles: a notice each, the list unchanged, playback goes on.
  const fs::path junk = dropped.parent_path() / "junk.srt";
  std::string bytes(4096, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) & 0xff);
  WriteFile(junk, bytes);
  const fs::path empty = dropped.parent_path() / "empty.srt";
  WriteFile(empty, "");
  for (const fs::path& bad : {junk, empty, dropped.parent_path() / "missing.srt"}) {
    state->onDrop({bad.string()});
    EXPECT_TRUE(WaitFor([&] {
      return state->chrome().notice().value_or("").find("无法加载字幕文件") != std::string::npos;
    })) << bad
        << ": " << state->chrome().notice().value_or("(no notice)");
    EXPECT_EQ(model->subtitleTracks()->count(), 1) << bad;
    EXPECT_FALSE(state->errorMessage().has_value());
    const double at = state->session().position();
    EXPECT_TRUE(WaitFor([&] { return state->session().position() > at + 0.3; })) << "playback stopped";
    state->chrome().showNotice("");  // the next notice is told apart from this one
  }
}

TEST_F(WatchingViewTest, DroppedSubtitleWithNothingLoadedIsARefusedDrop) {
  StartReady();
  const fs::path srt = service_test::mediaDir() / "dropped" / "alone.srt";
  fs::create_directories(srt.parent_path());
  WriteFile(srt, Srt("ALONE"));
  state->onDrop({srt.string()});
  EXPECT_TRUE(WaitFor([&] { return state->errorMessage().has_value(); }));
  EXPECT_NE(state->errorMessage().value_or("").find("alone.srt"), std::string::npos);
}

TEST_F(WatchingViewTest, SpeedLoopScreenshotAndWheelFromKeysAndTheMouse) {
  const fs::path pictures = service_test::mediaDir() / ("pictures-" + std::to_string(::getpid()));
  fs::remove_all(pictures);
  fs::create_directories(pictures);
  StartReady();
  // Screenshots go to a folder of the test's own (the desktop lives past the screen).
  static test_screen::FakeSurroundings desktop;
  desktop.pictures = pictures.string();
  state->context().env.desktop = &desktop;
  Open(DarkClip("speed", "speed.mp4", 12));

  // Speed: four steps up from 1 is 2×, shown next to the time; Backspace resets it.
  for (int i = 0; i < 4; ++i) QTest::keyClick(view, Qt::Key_BracketRight);
  ASSERT_TRUE(WaitFor([&] { return state->options().speed() == 2.0; }));
  EXPECT_EQ(Property("speed"), "2.000000");
  QQuickItem* speed = Item("speedText");
  ASSERT_TRUE(speed);
  EXPECT_TRUE(speed->isVisible());
  EXPECT_EQ(speed->property("text").toString(), "2×");
  const double from = state->mpv().getPosition().value_or(0);
  Pump(2000);
  const double advanced = state->mpv().getPosition().value_or(0) - from;
  EXPECT_GT(advanced, 3.2) << "about 2 s of media per second";
  QTest::keyClick(view, Qt::Key_Backspace);
  EXPECT_TRUE(WaitFor([&] { return state->options().speed() == 1.0 && !speed->isVisible(); }));
  QTest::keyClick(view, Qt::Key_BracketLeft);
  EXPECT_TRUE(WaitFor([&] { return state->options().speed() == 0.75; }));
  QTest::keyClick(view, Qt::Key_Backspace);

  // Loop this file: the end goes back to the start and plays on.
  QTest::keyClick(view, Qt::Key_L);
  ASSERT_TRUE(WaitFor([&] { return state->options().loop() == app::LoopMode::file; }));
  EXPECT_EQ(Property("loop-file"), "inf");
  async::detach(state->session().seekDragEnd(10.5));
  EXPECT_TRUE(WaitFor([&] { return state->mpv().getPosition().value_or(99) < 2.0; }, 8000))
      << "at " << state->mpv().getPosition().value_or(-1);
  EXPECT_TRUE(WaitFor([&] { return state->isPlaying(); }));

  // `s`: the frame at the video's own size, as PNG in the pictures folder.
  QTest::keyClick(view, Qt::Key_S);
  ASSERT_TRUE(WaitFor([&] { return state->chrome().notice().value_or("").find("截图已保存") == 0; }))
      << state->chrome().notice().value_or("");
  std::vector<fs::path> shots;
  auto listShots = [&] {
    shots.clear();
    for (const auto& entry : fs::directory_iterator(pictures))
      if (entry.path().extension() == ".png") shots.push_back(entry.path());
    return shots.size();
  };
  ASSERT_TRUE(WaitFor([&] { return listShots() == 1; })) << state->chrome().notice().value_or("");
  EXPECT_EQ(QImage(QString::fromStdString(shots[0].string())).size(), QSize(320, 240)) << shots[0];
  EXPECT_NE(shots[0].filename().string().find("speed_00-00-"), std::string::npos) << shots[0];
  EXPECT_NE(state->chrome().notice().value_or("").find(pictures.string()), std::string::npos);

  // The wheel over the video: one notch is 5, as Up and Down.
  async::detach(state->volumeChanged(50));
  ASSERT_TRUE(WaitFor([&] { return state->session().volume() == 50; }));
  QQuickItem* area = Item("videoArea");
  const QPointF centre = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
  auto wheel = [&](int delta) {
    QWheelEvent event(centre, view->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
  };
  wheel(120);
  EXPECT_TRUE(WaitFor([&] { return state->session().volume() == 55; })) << state->session().volume();
  wheel(-120);
  wheel(-60);  // half a notch waits for the other half
  wheel(-60);
  EXPECT_TRUE(WaitFor([&] { return state->session().volume() == 45; })) << state->session().volume();

  // The right-click menu: its screenshot item, then loop the queue from its submenu.
  Click(area, Qt::RightButton);
  QQuickItem* item = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (item = Item("menuScreenshot")) && item->isVisible() && item->width() > 0; }));
  Pump(300);
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/context_menu.png");
  Click(item);
  EXPECT_TRUE(WaitFor([&] { return listShots() == 2; })) << state->chrome().notice().value_or("");
  Pump(500);
  Click(area, Qt::RightButton);
  Pump(300);
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/context_menu_again.png");
  ASSERT_TRUE(
      WaitFor([&] { return (item = SubmenuRow("menuLoop")) && item->isVisible() && item->width() > 0; }));
  Pump(300);
  // A submenu opens as the pointer rests on its row.
  QTest::mouseMove(view, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
  Pump(600);
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/context_submenu.png");
  ASSERT_TRUE(WaitFor([&] { return (item = Item("menuLoop2")) && item->isVisible() && item->width() > 0; }));
  Pump(300);
  Click(item);
  EXPECT_TRUE(WaitFor([&] { return state->options().loop() == app::LoopMode::queue; }));
  EXPECT_EQ(Property("loop-file"), "no");
  Pump(500);
  EXPECT_TRUE(view->activeFocusItem() && view->activeFocusItem()->objectName() == "root")
      << "the keys went back to the screen";

  // Nothing to take a picture of: the notice says why.
  async::detach(state->stopButton());
  ASSERT_TRUE(WaitFor([&] { return state->session().isStopped(); }));
  QTest::keyClick(view, Qt::Key_S);
  EXPECT_TRUE(WaitFor([&] {
    return state->chrome().notice().value_or("").find("截图失败") != std::string::npos;
  })) << state->chrome().notice().value_or("")
      << " focus "
      << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "none");
  fs::remove_all(pictures);
}

// The address dialog: Ctrl+Enter plays; the next time the address is shown
// selected, so typing replaces it; Tab goes on to the buttons.
TEST_F(WatchingViewTest, UrlDialogCtrlEnterPlaysAndTheShownAddressIsSelected) {
  StartReady();
  const std::string clip = DarkClip("plain", "plain.mp4");
  async::detach(state->_openNetworkUrl());
  QQuickItem* field = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (field = Item("urlField")) && field->hasActiveFocus(); }));
  Pump(400);
  field->setProperty("text", QString::fromStdString(clip));
  QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return state->session().current().source == clip && state->isPlaying(); }));
  EXPECT_EQ(field->property("text").toString().count('\n'), 0) << "Ctrl+Enter added a line break";

  async::detach(state->_openNetworkUrl());
  ASSERT_TRUE(WaitFor([&] { return field->isVisible() && field->hasActiveFocus(); }));
  Pump(400);
  EXPECT_EQ(field->property("selectedText").toString().toStdString(), clip);
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_TRUE(WaitFor([&] {
    return view->activeFocusItem() && view->activeFocusItem()->objectName() == "urlCancelButton";
  })) << (view->activeFocusItem() ? view->activeFocusItem()->metaObject()->className() : "none")
      << " " << field->property("text").toString().toStdString();
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return !field->isVisible(); }));
}

// Sound without a picture: the file's name and a music glyph where the video would be.
TEST_F(WatchingViewTest, AudioOnlyMediaShowsItsNameAndAGlyph) {
  const fs::path dir = service_test::mediaDir() / "audio";
  fs::create_directories(dir);
  const std::string song =
      service_test::ffmpegFile("-f lavfi -i sine=f=440:d=30 -c:a libvorbis -f matroska", dir / "song.mkv")
          .string();
  StartReady();
  Open(song);
  QQuickItem* display = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (display = Item("audioOnlyDisplay")) && display->isVisible(); }));
  EXPECT_TRUE(model->nowPlaying()->audioOnly());
  Pump(200);
  const QImage shot = view->grabWindow();
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/audio_only.png");
  const QRectF r = display->mapRectToScene(QRectF(0, 0, display->width(), display->height()));
  int bright = 0;
  for (int y = int(r.top()); y < int(r.bottom()); ++y)
    for (int x = int(r.left()); x < int(r.right()); ++x) bright += qGray(shot.pixel(x, y)) > 150;
  EXPECT_GT(bright, 500) << "the glyph and the name are drawn";
  // Another file with a picture takes the display away again.
  Open(DarkClip("plain", "plain.mp4"));
  EXPECT_TRUE(WaitFor([&] { return !display->isVisible(); }));
}

TEST_F(WatchingViewTest, LoopingTheQueueGoesFromTheLastRowToTheFirst) {
  StartReady();
  const std::string first = DarkClip("queue", "a.mp4", 2);
  const std::string second = DarkClip("queue", "b.mp4", 2);
  async::detach(state->_onFilesDropped({first, second}));
  ASSERT_TRUE(WaitFor([&] { return state->queue().current() == 0u && state->isPlaying(); }));
  async::detach(state->setLoop(app::LoopMode::queue));
  EXPECT_TRUE(WaitFor([&] { return state->queue().current() == 1u; }, 8000));
  EXPECT_TRUE(WaitFor([&] { return state->queue().current() == 0u && state->isPlaying(); }, 8000))
      << "the queue ended at its last row";
}

// Each group of the right-click menu (audio, subtitle with "关闭", speed, loop):
// a click changes what plays, and the open menu then ticks that row alone, the
// one already ticked included.
TEST_F(WatchingViewTest, RightClickMenuChoicesActAndTickOneRowPerGroup) {
  QmlWarnings warnings;
  StartReady();
  Open(TracksClip());
  ASSERT_TRUE(WaitFor([&] {
    return state->tracks().ofKind(app::TrackKind::audio).size() == 2 &&
           state->tracks().ofKind(app::TrackKind::subtitle).size() == 2;
  }));
  QQuickItem* area = Item("videoArea");
  ASSERT_TRUE(area);
  auto menuShown = [&] {
    QObject* menu = view->rootObject()->findChild<QObject*>("contextMenu");
    return menu && menu->property("visible").toBool();
  };
  // Opens the menu, then the submenu `submenu`; gives the item `name` in it.
  auto openSubmenu = [&](const char* submenu, const QString& name) -> QQuickItem* {
    Click(area, Qt::RightButton);
    QQuickItem* row = nullptr;
    if (!WaitFor([&] { return (row = SubmenuRow(submenu)) && row->isVisible() && row->width() > 0; }))
      return nullptr;
    Pump(300);
    // From off the row onto it: the pointer may rest where the last menu had the row.
    QTest::mouseMove(view, row->mapToScene(QPointF(4, -4)).toPoint());
    Pump(50);
    QTest::mouseMove(view, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    QQuickItem* item = nullptr;
    WaitFor([&] {
      item = FindInScene(view->contentItem(), name);
      return item && item->isVisible() && item->width() > 0;
    });
    Pump(300);  // the submenu's enter transition
    return item;
  };
  // Closed by the test, not by a key: what the keys do with menus is tested elsewhere.
  auto closeMenu = [&] {
    QMetaObject::invokeMethod(view->rootObject()->findChild<QObject*>("contextMenu"), "close");
    EXPECT_TRUE(WaitFor([&] { return !menuShown(); })) << "the menu stays open";
    Pump(300);
  };
  // The names of the group's ticked rows, read in the open submenu.
  auto ticked = [&](const char* submenu, const QStringList& rows) {
    QStringList on;
    if (!openSubmenu(submenu, rows.front())) return std::string("the menu did not open");
    for (const QString& name : rows) {
      QQuickItem* item = FindInScene(view->contentItem(), name);
      if (item && item->property("checked").toBool()) on << name;
    }
    closeMenu();
    return on.join(',').toStdString();
  };
  auto choose = [&](const char* submenu, const QString& name) {
    QQuickItem* item = openSubmenu(submenu, name);
    ASSERT_TRUE(item) << submenu << " " << name.toStdString();
    Click(item);
    EXPECT_TRUE(WaitFor([&] { return !menuShown(); })) << "the menu stays open after " << name.toStdString();
    Pump(300);
  };

  const QStringList loops{"menuLoop0", "menuLoop1", "menuLoop2"};
  // Looping this file first: the clip plays on however long the rest takes.
  choose("menuLoop", "menuLoop1");
  EXPECT_TRUE(WaitFor([&] { return Property("loop-file") == "inf"; })) << Property("loop-file");
  EXPECT_EQ(ticked("menuLoop", loops), "menuLoop1");
  choose("menuLoop", "menuLoop1");  // the ticked row again: it stays the one ticked
  EXPECT_EQ(Property("loop-file"), "inf");
  EXPECT_EQ(ticked("menuLoop", loops), "menuLoop1");

  const QStringList audio{"menuAudioTrack0", "menuAudioTrack1"};
  choose("menuAudio", "menuAudioTrack1");
  EXPECT_TRUE(WaitFor([&] { return Property("current-tracks/audio/id") == "2"; })) << Property("aid");
  EXPECT_EQ(ticked("menuAudio", audio), "menuAudioTrack1");

  const QStringList subtitles{"menuSubtitleOff", "menuSubtitleTrack0", "menuSubtitleTrack1"};
  choose("menuSubtitle", "menuSubtitleTrack1");
  EXPECT_TRUE(WaitFor([&] { return Property("current-tracks/sub/id") == "2"; })) << Property("sid");
  EXPECT_EQ(ticked("menuSubtitle", subtitles), "menuSubtitleTrack1");
  choose("menuSubtitle", "menuSubtitleOff");
  EXPECT_TRUE(WaitFor([&] { return Property("sid") == "no"; })) << Property("sid");
  EXPECT_EQ(ticked("menuSubtitle", subtitles), "menuSubtitleOff");

  QStringList speeds;
  for (double step : app::PlaybackOptions::speedSteps()) speeds << "menuSpeed" + QString::number(step);
  choose("menuSpeed", "menuSpeed2");
  EXPECT_TRUE(WaitFor([&] { return Property("speed") == "2.000000"; })) << Property("speed");
  EXPECT_EQ(ticked("menuSpeed", speeds), "menuSpeed2");

  EXPECT_EQ(warnings.list().join('\n').toStdString(), "");
}

// A queue of 100 one-second clips in the open panel: the list stays where the
// user scrolled it while the next rows start; left with the playing row in
// view it follows that row; "定位" brings the playing row into view.
// Three audio tracks in Chinese, English and Japanese (as 639-2/B, 639-1 and
// 639-2 codes) and a Korean subtitle, each with a title far too long for a menu.
std::string LanguagesClip() {
  const fs::path dir = service_test::mediaDir() / "languages";
  const fs::path sources = service_test::mediaDir() / "languages-sources";
  fs::create_directories(dir);
  fs::create_directories(sources);
  WriteFile(sources / "k.srt", Srt("KOREAN"));
  const std::string longTitle = "Commentary by the director and the whole cast recorded in one long evening";
  return service_test::ffmpegFile(
             "-f lavfi -i color=c=0x103050:s=320x240:r=25:d=30 -f lavfi -i sine=f=440:d=30 "
             "-f lavfi -i sine=f=550:d=30 -f lavfi -i sine=f=660:d=30 -i '" +
                 (sources / "k.srt").string() +
                 "' -map 0:v -map 1:a -map 2:a -map 3:a -map 4 -c:v libx264 -preset ultrafast "
                 "-pix_fmt yuv420p -c:a aac -c:s srt "
                 "-metadata:s:a:0 language=chi -metadata:s:a:1 language=en -metadata:s:a:2 language=jpn "
                 "-metadata:s:s:0 language=kor -metadata:s:a:0 'title=一 " +
                 longTitle + "' -metadata:s:a:1 'title=" + longTitle + "' -metadata:s:a:2 'title=三 " +
                 longTitle + "' -metadata:s:s:0 'title=" + longTitle + "' -f matroska",
             dir / "languages.mkv")
      .string();
}

TEST_F(WatchingViewTest, TrackNamesShowTheLanguageWholeAndElideTheTitleInBothMenus) {
  QmlWarnings warnings;
  StartReady();
  Open(LanguagesClip());
  ASSERT_TRUE(
      WaitFor([&] { return model->audioTracks()->count() == 3 && model->subtitleTracks()->count() == 1; }));
  const QStringList languages{"中文", "English", "日本語"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(model->audioTracks()->value(i, "language").toString(), languages[i]);
    EXPECT_TRUE(model->audioTracks()->value(i, "label").toString().startsWith(languages[i] + " · "));
    EXPECT_TRUE(model->audioTracks()->value(i, "label").toString().endsWith(" · aac"));
  }
  EXPECT_EQ(model->subtitleTracks()->value(0, "language").toString(), "한국어");

  // The language of a row, as drawn: all of it, inside the row; the title is what is cut.
  auto languageShown = [&](QQuickItem* row, const char* leadName, const char* restName) -> std::string {
    QQuickItem* lead = row ? FindInScene(row, leadName) : nullptr;
    QQuickItem* rest = row ? FindInScene(row, restName) : nullptr;
    if (!lead || !rest) return "no row";
    const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
    const QRectF l = lead->mapRectToScene(QRectF(0, 0, lead->width(), lead->height()));
    if (!lead->isVisible() || lead->width() < 10 || !r.contains(l)) return "language outside its row";
    if (lead->property("truncated").toBool()) return "language elided";
    if (!rest->property("truncated").toBool()) return "the long title is not elided";
    if (r.right() > view->width()) return "row outside the window";
    return lead->property("text").toString().toStdString();
  };

  Click(Item("tracksButton"));
  ASSERT_TRUE(WaitFor([&] {
    QQuickItem* r = Item("audioTrackRow2");
    return r && r->isVisible() && r->width() > 0;
  }));
  Pump(300);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "audioTrackRow" + std::to_string(i);
    EXPECT_EQ(languageShown(Item(name.c_str()), "rowLead", "rowLabel"), languages[i].toStdString()) << name;
  }
  EXPECT_EQ(languageShown(Item("subtitleTrackRow0"), "rowLead", "rowLabel"), "한국어");
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/track_names_bar_menu.png");
  QTest::keyClick(view, Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] {
    QQuickItem* r = Item("audioTrackRow0");
    return !r || !r->isVisible();
  }));
  Pump(300);

  // The right-click menu's audio submenu, in a window as narrow as a small one.
  view->resize(720, 480);
  Pump(300);
  Click(Item("videoArea"), Qt::RightButton);
  QQuickItem* audioRow = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (audioRow = SubmenuRow("menuAudio")) && audioRow->isVisible() && audioRow->width() > 0;
  }));
  Pump(300);
  QTest::mouseMove(view, audioRow->mapToScene(QPointF(4, -4)).toPoint());
  Pump(50);
  QTest::mouseMove(view,
                   audioRow->mapToScene(QPointF(audioRow->width() / 2, audioRow->height() / 2)).toPoint());
  ASSERT_TRUE(WaitFor([&] {
    QQuickItem* r = Item("menuAudioTrack2");
    return r && r->isVisible() && r->width() > 0;
  }));
  Pump(300);
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/track_names_context_menu.png");
  for (int i = 0; i < 3; ++i) {
    const std::string name = "menuAudioTrack" + std::to_string(i);
    EXPECT_EQ(languageShown(Item(name.c_str()), "trackLanguage", "trackDetail"), languages[i].toStdString())
        << name;
  }
  QMetaObject::invokeMethod(view->rootObject()->findChild<QObject*>("contextMenu"), "close");
  Pump(300);
  EXPECT_EQ(warnings.list().join('\n').toStdString(), "");
}

TEST_F(WatchingViewTest, QueueListKeepsItsPlaceAndFollowsThePlayingRowOnlyWhenItWasInView) {
  QmlWarnings warnings;
  StartReady();
  const std::string one = DarkClip("queue100", "source.mp4", 1);
  std::vector<std::string> clips;
  for (int i = 0; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "clip%03d.mp4", i);
    const fs::path path = fs::path(one).parent_path() / name;
    if (!fs::exists(path)) fs::copy_file(one, path);
    clips.push_back(path.string());
  }
  state->selectPlaylistTab(0);
  if (!state->panel().shown()) async::detach(state->_togglePlaylist());
  async::detach(state->_onFilesDropped(clips));
  ASSERT_TRUE(WaitFor([&] { return state->queue().size() == 100 && state->queue().current() == 0u; }, 20000));
  QQuickItem* list = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (list = Item("queueList")) && list->isVisible() && list->height() > 100; }));
  constexpr double kRow = 28;
  auto contentY = [&] { return list->property("contentY").toDouble(); };
  auto current = [&] { return static_cast<int>(state->queue().current().value_or(0)); };
  auto inView = [&](int row) {
    return row * kRow >= contentY() - 0.5 && (row + 1) * kRow <= contentY() + list->height() + 0.5;
  };

  // Scrolled to row 60 (as the scroll bar puts it), through three rows starting.
  list->setProperty("contentY", 60 * kRow);
  const int from = current();
  ASSERT_LT(from, 3) << "the clips ended before the list was scrolled";
  EXPECT_TRUE(WaitFor([&] { return current() >= from + 3; }, 60000)) << "at row " << current();
  EXPECT_EQ(contentY(), 60 * kRow);

  // "定位": the playing row in view.
  Click(Item("queueLocate"));
  EXPECT_TRUE(WaitFor([&] { return inView(current()); })) << "row " << current() << " at " << contentY();

  // The playing row the last one in view, and no scroll for a while: the next
  // row to start comes into view with it.
  Item("queueTab")->setProperty("scrollHoldMs", 200);
  const int playing = current();
  const double lastInView = (playing + 1) * kRow - list->height();
  list->setProperty("contentY", std::max(0.0, lastInView));
  Pump(400);
  ASSERT_TRUE(inView(playing));
  EXPECT_TRUE(WaitFor([&] { return current() > playing; }, 20000));
  EXPECT_TRUE(WaitFor([&] { return inView(current()); })) << "row " << current() << " at " << contentY();
  EXPECT_EQ(warnings.list().join('\n').toStdString(), "");
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
