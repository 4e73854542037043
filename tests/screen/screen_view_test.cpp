// SPDX-License-Identifier: GPL-3.0-or-later
// The real screen in a real Qt Quick window: the app's QML and screen code, the
// engine's view with its RGBA texture plug-in, and real libmpv playing a clip made
// with ffmpeg. Only the host's window channel is a scripted peer (it makes no
// video host, so the screen stays on the software texture). Pointer input goes
// through Qt's window-system event path (QTest), checks read the screen state and
// grabs of the window.
#include <QClipboard>

#include "chrome/shortened_text.h"
#include "screen_view_fixture.h"

namespace {

// The playlist panel takes the pointer: nothing beneath it reacts to a click or a
// double click on it. Only its tabs react.
TEST_F(ScreenViewTest, PlaylistPanelTakesThePointer) {
  StartReady();
  PlayClip();
  async::detach(state->_togglePlaylist());
  QQuickItem* panel = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (panel = Item("playlistPanel")) != nullptr; }));
  ASSERT_TRUE(panel);
  ASSERT_TRUE(WaitFor([&] { return panel->isVisible() && panel->width() == 240; }));
  const int panelLeft = kWidth - 240;

  // Its lower band lies over the seek slider, which spans the whole width: a click
  // there near the right end would seek close to the clip's end.
  const int seekRowY = kHeight - 62 + 13;
  const QPoint lowerBand(kWidth - 60, seekRowY);
  QTest::mouseClick(view, Qt::LeftButton, {}, lowerBand);
  Pump(600);
  EXPECT_FALSE(state->session().isSeeking());
  EXPECT_LT(state->mpv().getPosition().value_or(0), 10) << "a click on the panel seeked";

  // Double clicks on the tabs, the content and the lower band leave playback alone.
  const QPoint places[] = {{panelLeft + 60, 20}, {panelLeft + 120, 300}, lowerBand};
  for (const QPoint& at : places) {
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    Pump(500);
    EXPECT_FALSE(state->session().isPaused())
        << "a double click at " << at.x() << "," << at.y() << " toggled playback";
  }
  EXPECT_LT(state->mpv().getPosition().value_or(0), 10);

  // The tabs still react.
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(panelLeft + 180, 20));
  EXPECT_TRUE(WaitFor([&] { return state->panel().tabIndex() == 1; }));
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(panelLeft + 60, 20));
  EXPECT_TRUE(WaitFor([&] { return state->panel().tabIndex() == 0; }));

  // Left of the panel the video area still takes its double tap.
  QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_TRUE(WaitFor([&] { return state->session().isPaused(); })) << "the video area no longer reacts";
}

// Fullscreen with a texture backend: the shown bar floats over the video, and a
// double click on its background does not reach the video's double tap.
TEST_F(ScreenViewTest, ShownFullscreenBarTakesThePointer) {
  StartReady();
  PlayClip();
  async::detach(state->_toggleFullscreen());
  ASSERT_TRUE(WaitFor([&] { return state->chrome().isFullscreen(); }));
  QQuickItem* bar = Item("controlBar");
  ASSERT_TRUE(bar);
  ASSERT_TRUE(WaitFor([&] { return bar->opacity() == 1 && bar->isEnabled(); }));
  // The bar floats over the video area, which fills the screen.
  QQuickItem* area = Item("videoArea");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->height(), kHeight);

  // Between the seek row and the divider, and in the middle of the button row.
  const QPoint places[] = {{kWidth / 2, kHeight - 62 + 23}, {kWidth / 2, kHeight - 18}};
  for (const QPoint& at : places) {
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    Pump(500);
    EXPECT_TRUE(state->chrome().isFullscreen());
    EXPECT_FALSE(state->session().isPaused())
        << "a double click on the bar at " << at.y() << " toggled playback";
  }
  // Above the bar the video still takes it.
  QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(kWidth / 2, kHeight / 2));
  EXPECT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
}

// The debug overlay is as wide as its content: it grows for a long value and
// shrinks back once the value is gone.
TEST_F(ScreenViewTest, DebugOverlayShrinksBackToItsContent) {
  StartReady();
  state->_toggleDebugInfo();
  ASSERT_TRUE(state->chrome().showDebugInfo());
  state->chrome().holdDebugLines({});  // the test sets the lines
  QQuickItem* overlay = Item("debugOverlay");
  ASSERT_TRUE(overlay);
  ASSERT_TRUE(WaitFor([&] { return overlay->isVisible() && overlay->width() > 0; }));
  Pump(100);
  const double narrow = overlay->width();
  EXPECT_LT(narrow, 300);

  state->chrome().holdDebugLines({{"path", std::string(200, 'x')}});
  EXPECT_TRUE(WaitFor([&] { return overlay->width() == 560; })) << overlay->width();
  state->chrome().holdDebugLines({{"vo", "libmpv"}});
  EXPECT_TRUE(WaitFor([&] { return overlay->width() < 300; })) << "stays " << overlay->width() << " wide";
  state->chrome().holdDebugLines({});
  EXPECT_TRUE(WaitFor([&] { return overlay->width() == narrow; })) << overlay->width() << " vs " << narrow;
}

// The URL dialog's field shows its whole hint, clear of the field's border, and
// its selection in the accent.
TEST_F(ScreenViewTest, UrlFieldShowsItsWholeHint) {
  StartReady();
  async::detach(state->_openNetworkUrl());
  QQuickItem* field = Item("urlField");
  ASSERT_TRUE(WaitFor(
      [&] { return field = Item("urlField"), field && field->isVisible() && field->hasActiveFocus(); }));
  Pump(500);  // the dialog's enter transition
  const QImage shot = view->grabWindow();
  const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
  // Hint pixels: light grey text on the dark filled box (the focused border is yellow).
  int leftmost = -1;
  for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()) && leftmost < 0; ++x)
    for (int y = static_cast<int>(box.top()) + 3; y < static_cast<int>(box.bottom()) - 3; ++y) {
      const QRgb c = shot.pixel(x, y);
      if (qGray(c) > 100 && !IsAccentYellow(c) && qAbs(qRed(c) - qBlue(c)) < 20) {
        leftmost = x;
        break;
      }
    }
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/url_dialog_hint.png");
  ASSERT_GE(leftmost, 0) << "no hint drawn";
  EXPECT_GE(leftmost - box.left(), 6) << "the hint starts at the border";
  // The style's text cursor and selection use the yellow the field's focused border
  // is painted with, not the style's default accent.
  const QColor border = shot.pixelColor(static_cast<int>(box.left()) + 1, static_cast<int>(box.center().y()));
  EXPECT_TRUE(IsAccentYellow(border.rgb())) << border.name().toStdString();
  EXPECT_EQ(field->property("selectionColor").value<QColor>().name(), border.name());
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return !field->isVisible(); }));
}

// The URL dialog's field takes an address of up to 32768 characters; a longer paste
// (a megabyte by mistake) is refused whole with a line that says so, the field keeps
// what it held and the keys go on working in it.
TEST_F(ScreenViewTest, APastedMegabyteAddressIsRefusedAndTheFieldKeepsWhatItHeld) {
  StartReady();
  async::detach(state->_openNetworkUrl());
  QQuickItem* field = nullptr;
  ASSERT_TRUE(WaitFor([&] { return field = Item("urlField"), field && field->hasActiveFocus(); }));
  Pump(500);  // the dialog's enter transition
  QQuickItem* hint = Item("urlHint");
  ASSERT_TRUE(hint);
  const QString usualHint = hint->property("text").toString();
  const auto paste = [&](const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  };
  const auto fieldText = [&] { return field->property("text").toString(); };

  const QString longest = "http://127.0.0.1:9/" + QString(32768 - 19, 'a');
  paste(longest);
  ASSERT_TRUE(WaitFor([&] { return fieldText() == longest; }));
  EXPECT_EQ(hint->property("text").toString(), usualHint);
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  const QString address = "http://127.0.0.1:9/clip.m3u8";
  paste(address);
  ASSERT_TRUE(WaitFor([&] { return fieldText() == address; }));

  paste("http://127.0.0.1:9/" + QString(1 << 20, 'u'));
  EXPECT_TRUE(WaitFor([&] { return hint->property("text").toString().contains("32768"); }))
      << hint->property("text").toString().toStdString();
  EXPECT_EQ(fieldText(), address);
  QTest::keyClick(view, Qt::Key_End);
  QTest::keyClick(view, Qt::Key_X);
  EXPECT_TRUE(WaitFor([&] { return fieldText() == address + "x"; }, 20000)) << "the field takes no keys";
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return !field->isVisible(); }));
}

// Play in the URL dialog starts the load at the click, while the dialog still
// fades out; the panel and the dialogs are made only once they are first wanted.
TEST_F(ScreenViewTest, UrlDialogPlayLoadsAtTheClickAndThePanelAndDialogsAreMadeWhenWanted) {
  StartReady();
  for (const char* name : {"playlistPanel", "urlDialog", "settingsDialog", "fileDialog", "playerFileDialog"})
    EXPECT_EQ(view->rootObject()->findChild<QObject*>(name), nullptr) << name << " made before it was wanted";

  async::detach(state->_openNetworkUrl());
  QQuickItem* field = nullptr;
  ASSERT_TRUE(WaitFor([&] { return field = Item("urlField"), field && field->hasActiveFocus(); }));
  Pump(500);  // the dialog's enter transition
  const std::string clip = LongClip();
  field->setProperty("text", QString::fromStdString(clip));
  QObject* dialog = view->rootObject()->findChild<QObject*>("urlDialog");
  ASSERT_TRUE(dialog);
  // What the Play button's click does.
  dialog->setProperty("played", true);
  QMetaObject::invokeMethod(dialog, "close");
  ASSERT_TRUE(WaitFor([&] { return state->session().current().source == clip; }));
  EXPECT_TRUE(dialog->property("visible").toBool()) << "the load waited for the dialog's exit transition";
  EXPECT_TRUE(WaitFor([&] { return state->isPlaying(); }));

  async::detach(state->_togglePlaylist());
  EXPECT_TRUE(WaitFor([&] { return Item("playlistPanel") != nullptr; }));
}

// Keys typed right after a dialog's button is clicked, while the dialog still
// fades out, reach the screen: none is lost and none lands in the dialog. Tab
// shows the debug lines; Ctrl+L (which the screen ignores while a dialog is open)
// opens the address dialog, also over the one that is fading out; a click on the
// bar reaches it. The same keys for the right-click menu.
TEST_F(ScreenViewTest, KeysRightAfterADialogsButtonReachTheScreen) {
  StartReady();
  struct Case {
    const char* dialog;
    const char* button;
    const char* field;
    std::function<void(app::VideoPlayerScreenModel&)> open;
  };
  const Case cases[] = {
      {"urlDialog", "urlPlayButton", "urlField", [](app::VideoPlayerScreenModel& m) { m.openUrl(); }},
      {"settingsDialog", "settingsCloseButton", nullptr,
       [](app::VideoPlayerScreenModel& m) { m.openSettings(); }},
      {"playerFileDialog", "fileDialogCancel", "fileDialogPath",
       [](app::VideoPlayerScreenModel& m) { m.openFile(); }},
  };
  const auto popup = [&](const char* name) { return view->rootObject()->findChild<QObject*>(name); };
  const QString clip = QString::fromStdString(LongClip());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    c.open(*model);
    QObject* dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = popup(c.dialog)) && dialog->property("opened").toBool(); }));
    QQuickItem* field = c.field ? Item(c.field) : nullptr;
    if (field && std::string(c.dialog) == "urlDialog") field->setProperty("text", clip);
    const QString fieldText = field ? field->property("text").toString() : QString();
    QQuickItem* button = Item(c.button);
    ASSERT_TRUE(button);
    const bool debugBefore = model->chrome()->showDebugInfo();
    QTest::mouseClick(view, Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(dialog->property("visible").toBool()) << "the keys were meant for the fade-out";
    EXPECT_NE(model->chrome()->showDebugInfo(), debugBefore) << "Tab right after the click was lost";
    if (field) EXPECT_EQ(field->property("text").toString(), fieldText);
    // A click on the bar as well: the fading dialog no longer holds the pointer.
    QQuickItem* playlistButton = Item("playlistButton");
    ASSERT_TRUE(playlistButton);
    const bool panelBefore = model->chrome()->showPlaylist();
    QTest::mouseClick(
        view, Qt::LeftButton, {},
        playlistButton->mapToScene(QPointF(playlistButton->width() / 2, playlistButton->height() / 2))
            .toPoint());
    EXPECT_TRUE(dialog->property("visible").toBool()) << "the click was meant for the fade-out";
    EXPECT_TRUE(WaitFor([&] { return model->chrome()->showPlaylist() != panelBefore; }))
        << "a click on the bar right after the dialog's button was lost";

    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] {
      QObject* url = popup("urlDialog");
      QQuickItem* urlField = Item("urlField");
      return url && url->property("opened").toBool() && urlField && urlField->hasActiveFocus();
    })) << "Ctrl+L right after the click was lost";
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] {
      return !popup("urlDialog")->property("visible").toBool() && !dialog->property("visible").toBool();
    }));
    // And the screen keeps the keys once the dialogs have gone.
    const bool debugShown = model->chrome()->showDebugInfo();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_NE(model->chrome()->showDebugInfo(), debugShown) << "Tab after the dialogs closed was lost";
  }

  // The right-click menu, closed by Escape, likewise.
  QQuickItem* area = Item("videoArea");
  ASSERT_TRUE(area);
  QTest::mouseClick(view, Qt::RightButton, {},
                    area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint());
  QObject* menu = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (menu = popup("contextMenu")) && menu->property("opened").toBool(); }));
  bool debugShown = model->chrome()->showDebugInfo();
  QTest::keyClick(view, Qt::Key_Escape);
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_TRUE(menu->property("visible").toBool()) << "the key was meant for the fade-out";
  EXPECT_NE(model->chrome()->showDebugInfo(), debugShown) << "Tab right after the menu closed was lost";
  EXPECT_TRUE(
      WaitFor([&] { return !menu->property("visible").toBool() && view->rootObject()->hasActiveFocus(); }));
  debugShown = model->chrome()->showDebugInfo();
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_NE(model->chrome()->showDebugInfo(), debugShown) << "Tab after the menu closed was lost";
}

// A refused drop over the playing clip shows its notice over the picture, which
// keeps playing, and the notice leaves by itself.
TEST_F(ScreenViewTest, ARefusedDropShowsANoticeOverThePlayingPicture) {
  StartReady();
  PlayClip();
  state->onDrop({"/tmp/notes.txt"});
  QQuickItem* notice = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (notice = Item("notice")) && notice->isVisible(); }));
  EXPECT_FALSE(state->errorMessage().has_value());
  Pump(200);
  const QImage shot = view->grabWindow();
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/notice_over_video.png");
  // Inside the pill, left of its text.
  const QPointF centre = notice->mapToScene(QPointF(12, notice->height() / 2));
  EXPECT_GT(notice->width(), 100);
  EXPECT_EQ(shot.pixelColor(centre.toPoint()).lightness() < 60, true) << "the pill is dark";
  const double before = state->session().position();
  EXPECT_TRUE(WaitFor([&] { return state->session().position() > before + 0.3; })) << "the clip stopped";
  EXPECT_TRUE(WaitFor([&] { return !notice->isVisible(); }, 8000)) << "the notice stays";
}

// Names of a megabyte, as a second start or the desktop's OpenUri hands them over
// (no file can have one), reach the view, the title and the desktop shortened, and
// the screen keeps drawing and taking keys meanwhile.
TEST_F(ScreenViewTest, AMegabyteNameIsShownShortAndTheScreenKeepsTakingKeys) {
  StartReady();
  std::string path = "/no-such-folder";
  while (path.size() < (1u << 20)) path += "/segment";
  path += "/" + std::string(300000, 'n') + ".mp4";
  const std::string url = "http://127.0.0.1:9/" + std::string(1u << 20, 'u') + ".m3u8";
  const auto shownLength = [](const QString& text) { return static_cast<size_t>(text.toUcs4().size()); };
  const auto keyStillActs = [&](const char* after) {
    const bool muted = state->session().isMuted();
    QTest::keyClick(view, Qt::Key_M);
    EXPECT_TRUE(WaitFor([&] { return state->session().isMuted() != muted; }, 20000))
        << "no key after " << after;
  };
  for (const std::string& item : {path, url}) {
    SCOPED_TRACE(item.substr(0, 20));
    model->openItems({item});
    QQuickItem* error = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (error = Item("errorText")) && error->isVisible(); }, 60000));
    // The full text stays in the state (standard output prints it); the view lays out
    // a short one that keeps the start and the end.
    EXPECT_NE(state->errorMessage().value_or("").find(item), std::string::npos);
    const QString shown = error->property("text").toString();
    EXPECT_LE(shownLength(shown), std::string("Error: ").size() + app::kShownTextLimit);
    EXPECT_TRUE(shown.endsWith(QString::fromStdString(item.substr(item.size() - 20)))) << shown.toStdString();
    for (const auto& call : window->callsOf("setTitle"))
      EXPECT_LE(call.arguments.find("title")->get<std::string>()->size(), 4 * (10 + app::kShownTextLimit));
    const app::QueueModel* rows = model->queueRows();
    ASSERT_GT(rows->count(), 0);
    EXPECT_LE(shownLength(rows->value(rows->count() - 1, "name").toString()), app::kShownTextLimit);
    keyStillActs("the error");
  }

  // Over a playing clip: a notice and the debug overlay's lines from outside text
  // (a subtitle file's path, a file's title).
  PlayClip();
  state->chrome().showNotice("已加载字幕：" + path);
  QQuickItem* notice = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (notice = Item("notice")) && notice->isVisible(); }));
  ASSERT_FALSE(notice->childItems().isEmpty());
  EXPECT_LE(shownLength(notice->childItems().first()->property("text").toString()), app::kShownTextLimit);
  state->_toggleDebugInfo();
  state->chrome().holdDebugLines({{"title", url}});
  ASSERT_TRUE(WaitFor([&] {
    const QVariantList lines = model->chrome()->debugInfo();
    return lines.size() == 1 && shownLength(lines[0].toString()) <= app::kShownTextLimit;
  }));
  keyStillActs("the notice and the overlay");
}

// The busy indicator shown while the screen starts is drawn in the product's
// yellow accent, not the style's default.
TEST_F(ScreenViewTest, BusyIndicatorUsesTheAccent) {
  Start(/*holdTexture=*/true);
  QQuickItem* busy = Item("busyIndicator");
  ASSERT_TRUE(busy);
  ASSERT_TRUE(WaitFor([&] { return busy->isVisible() && !heldReplies.empty(); }));
  Pump(400);
  const QImage shot = view->grabWindow();
  shot.save(QString(MORVELO_TEST_ARTIFACTS) + "/busy_indicator.png");
  const QRectF box = busy->mapRectToScene(QRectF(0, 0, busy->width(), busy->height()));
  int accent = 0, accentHue = 0, coloured = 0;
  for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()); ++x)
    for (int y = static_cast<int>(box.top()); y < static_cast<int>(box.bottom()); ++y) {
      const QRgb c = shot.pixel(x, y);
      const bool grey = qAbs(qRed(c) - qGreen(c)) < 16 && qAbs(qGreen(c) - qBlue(c)) < 16;
      if (grey) continue;
      ++coloured;
      if (IsAccentYellow(c)) ++accent;
      if (HasAccentHue(c)) ++accentHue;
    }
  EXPECT_GT(accent, 20) << "no accent-yellow arc";
  EXPECT_GE(accentHue * 100, coloured * 95)
      << accentHue << " of " << coloured << " coloured pixels have the accent's hue";
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
