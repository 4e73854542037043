// SPDX-License-Identifier: GPL-3.0-or-later
// Adjusting what plays with the real screen on the software texture and real
// libmpv: subtitle and audio delay, the subtitle's size and place, the picture's
// equaliser, aspect, rotation and deinterlacing, through the keys and the
// right-click menu; pictures are checked in grabs of the window.
#include <filesystem>
#include <fstream>

#include "screen_view_fixture.h"

namespace {

namespace fs = std::filesystem;

// A dark 30 s clip with a subtitle file beside it whose one line starts at 3 s.
std::string TimedSubtitleClip() {
  const fs::path dir = service_test::mediaDir() / "adjust-timed";
  fs::create_directories(dir);
  std::ofstream(dir / "timed.srt", std::ios::binary) << "1\n00:00:03,000 --> 00:00:29,000\nTIMED 字幕\n";
  return service_test::ffmpegFile(
             "-f lavfi -i color=c=0x103050:s=320x240:r=25:d=30 -c:v libx264 -preset ultrafast -pix_fmt "
             "yuv420p "
             "-f mp4",
             dir / "timed.mp4")
      .string();
}

// 640 x 360: the left half `colour`, the right half black, 120 s, with a tone
// (long enough to be still playing after a slow run through every setting).
std::string HalvesClip(const std::string& name, const std::string& colour) {
  return service_test::ffmpegFile("-f lavfi -i color=c=" + colour +
                                      ":s=320x360:r=25:d=120 -f lavfi -i color=c=black:s=320x360:r=25:d=120 "
                                      "-f lavfi -i sine=f=440:d=120 -filter_complex hstack -map 2:a -c:v "
                                      "libx264 -preset ultrafast "
                                      "-pix_fmt yuv420p -c:a aac -f mp4",
                                  service_test::mediaDir() / "adjust-halves" / (name + "-120s.mp4"))
      .string();
}

// A mid-grey 30 s clip.
std::string GreyClip() {
  return service_test::ffmpegFile(
             "-f lavfi -i color=c=0x808080:s=320x240:r=25:d=30 -c:v libx264 -preset ultrafast -pix_fmt "
             "yuv420p "
             "-f mp4",
             service_test::mediaDir() / "adjust-grey" / "grey.mp4")
      .string();
}

class AdjustViewTest : public ScreenViewTest {
 protected:
  void Open(const std::string& path) {
    const uint64_t before = state->session().nowPlaying()->track;
    async::detach(state->_onFilesDropped({path}));
    ASSERT_TRUE(WaitFor([&] {
      return state->session().nowPlaying()->track != before && state->isPlaying() &&
             state->session().position() > 0.3;
    })) << state->errorMessage().value_or("");
  }
  std::string Property(const char* name) { return state->mpv().getProperty(name).value_or("-"); }
  double Number(const char* name) { return std::stod(state->mpv().getProperty(name).value_or("nan")); }
  std::string Notice() { return state->chrome().notice().value_or(""); }
  void Keys(Qt::Key key, int times, Qt::KeyboardModifiers mods = {}) {
    for (int i = 0; i < times; ++i) QTest::keyClick(view, key, mods);
  }

  // The video box in scene pixels, within the window.
  QRect Box() const {
    QQuickItem* box = Item("videoBox");
    if (!box) return {};
    return box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).toRect() &
           QRect(0, 0, kWidth, kHeight);
  }
  double BoxAspect() const {
    QQuickItem* box = Item("videoBox");
    return box && box->height() > 0 ? box->width() / box->height() : 0;
  }
  // The rows of the video box holding white (subtitle) pixels: their span, 0 for none.
  int SubtitleHeight() {
    const QImage shot = view->grabWindow();
    const QRect box = Box();
    int top = -1, bottom = -1;
    for (int y = box.top(); y < box.bottom(); ++y)
      for (int x = box.left(); x < box.right(); x += 2) {
        const QRgb c = shot.pixel(x, y);
        if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
      }
    return top < 0 ? 0 : bottom - top + 1;
  }
  // Mean grey level of the middle of the video box.
  double MiddleLevel() {
    const QImage shot = view->grabWindow();
    const QRect box = Box();
    const QRect middle(box.center().x() - box.width() / 4, box.center().y() - box.height() / 4,
                       box.width() / 2, box.height() / 2);
    double sum = 0;
    int n = 0;
    for (int y = middle.top(); y < middle.bottom(); y += 3)
      for (int x = middle.left(); x < middle.right(); x += 3) {
        const QRgb c = shot.pixel(x, y);
        sum += (qRed(c) + qGreen(c) + qBlue(c)) / 3.0;
        ++n;
      }
    return n ? sum / n : 0;
  }
  // The share of a part of the box that shows the clip's blue.
  double BlueShare(const QRect& part) {
    const QImage shot = view->grabWindow();
    int blue = 0, n = 0;
    for (int y = part.top(); y < part.bottom(); y += 3)
      for (int x = part.left(); x < part.right(); x += 3) {
        const QRgb c = shot.pixel(x, y);
        blue += qBlue(c) > 150 && qRed(c) < 90 ? 1 : 0;
        ++n;
      }
    return n ? double(blue) / n : 0;
  }
  // Paused at `seconds` exactly, the picture of that moment drawn.
  void PauseAt(double seconds) {
    if (state->isPlaying()) async::detach(state->playPauseButton());
    ASSERT_TRUE(WaitFor([&] { return state->session().isPaused(); }));
    async::detach(state->seekDragEnd(seconds));
    ASSERT_TRUE(WaitFor([&] { return std::abs(state->mpv().getPosition().value_or(-1) - seconds) < 0.05; }))
        << state->mpv().getPosition().value_or(-1);
    Pump(300);
  }

  void Click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton, double share = 0.5) {
    ASSERT_TRUE(item);
    const QPointF at = item->mapToScene(QPointF(item->width() * share, item->height() / 2));
    QTest::mouseClick(view, button, {}, at.toPoint());
  }
  QQuickItem* Shown(const char* name) {
    QQuickItem* item = nullptr;
    WaitFor([&] { return (item = Item(name)) && item->isVisible() && item->width() > 0; });
    return item;
  }
  // The menu row that opens the submenu `name`.
  QQuickItem* SubmenuRow(const char* name) {
    for (QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>()) {
      auto* sub = item->property("subMenu").value<QObject*>();
      if (sub && sub->objectName() == name) return item;
    }
    return nullptr;
  }
  // Right-click on the video, the pointer on the submenu's row, then a click on `row`
  // (at `share` of its width).
  void ChooseInSubmenu(const char* submenu, const char* row, double share = 0.5) {
    Click(Item("videoArea"), Qt::RightButton);
    QQuickItem* item = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      return (item = SubmenuRow(submenu)) && item->isVisible() && item->width() > 0;
    })) << submenu;
    Pump(300);
    QTest::mouseMove(view, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    ASSERT_TRUE(item = Shown(row)) << row;
    Pump(300);
    Click(item, Qt::LeftButton, share);
  }
  // The keys are the screen's again once the menus have closed (and their exit
  // transitions have ended).
  bool KeysBack() {
    const bool back =
        WaitFor([&] { return view->activeFocusItem() && view->activeFocusItem()->objectName() == "root"; });
    Pump(500);
    return back;
  }
  void CloseMenus() {
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::keyClick(view, Qt::Key_Escape);
    Pump(400);
  }
};

TEST_F(AdjustViewTest, SubtitleDelayMovesTheLineOnThePictureAndItsSizeFollowsTheKeys) {
  StartReady();
  Open(TimedSubtitleClip());
  PauseAt(3.2);
  ASSERT_TRUE(WaitFor([&] { return SubtitleHeight() > 8; })) << "the line shows from 3 s";
  const int normal = SubtitleHeight();

  // +0.5 s: the line that started at 3 s starts at 3.5 s.
  Keys(Qt::Key_X, 5);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕延迟 +0.5 s"; })) << Notice();
  EXPECT_DOUBLE_EQ(Number("sub-delay"), 0.5);
  EXPECT_EQ(model->adjust()->subtitleDelayText(), "+0.5 s");
  PauseAt(3.2);
  EXPECT_TRUE(WaitFor([&] { return SubtitleHeight() == 0; })) << "still shown at 3.2 s";
  PauseAt(3.4);
  EXPECT_EQ(SubtitleHeight(), 0) << "shown at 3.4 s";
  PauseAt(3.7);
  EXPECT_TRUE(WaitFor([&] { return SubtitleHeight() > 8; })) << "not shown at 3.7 s";
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/adjust_subtitle_delayed.png");
  Keys(Qt::Key_Z, 7);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕延迟 -0.2 s"; })) << Notice();
  QTest::keyClick(view, Qt::Key_Z, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕延迟 0.0 s"; })) << Notice();
  EXPECT_DOUBLE_EQ(Number("sub-delay"), 0);

  // H makes it larger in steps of 10 %, G smaller, Shift+G back to its own size.
  Keys(Qt::Key_H, 5);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕大小 150%"; })) << Notice();
  EXPECT_DOUBLE_EQ(Number("sub-scale"), 1.5);
  EXPECT_TRUE(WaitFor([&] { return SubtitleHeight() > normal * 1.3; }))
      << SubtitleHeight() << " against " << normal;
  Keys(Qt::Key_G, 8);
  EXPECT_TRUE(WaitFor([&] { return SubtitleHeight() > 0 && SubtitleHeight() < normal * 0.85; }))
      << SubtitleHeight() << " against " << normal;
  QTest::keyClick(view, Qt::Key_G, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕大小 100%"; })) << Notice();
  EXPECT_TRUE(WaitFor([&] { return std::abs(SubtitleHeight() - normal) <= 2; })) << SubtitleHeight();

  // Shift+Up lifts the line; Shift+Down takes it back to the bottom, no further.
  const int bottom = Box().bottom();
  auto lowestWhite = [&] {
    const QImage shot = view->grabWindow();
    const QRect box = Box();
    for (int y = box.bottom() - 1; y > box.top(); --y)
      for (int x = box.left(); x < box.right(); x += 2)
        if (qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) > 200) return y;
    return -1;
  };
  const int low = lowestWhite();
  Keys(Qt::Key_Up, 4, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕位置 80"; })) << Notice();
  EXPECT_TRUE(WaitFor([&] { return lowestWhite() > 0 && lowestWhite() < low - (bottom - Box().top()) / 8; }))
      << lowestWhite() << " against " << low;
  Keys(Qt::Key_Down, 6, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕位置 100"; })) << Notice();
  EXPECT_EQ(Property("sub-pos"), "100");
  EXPECT_EQ(model->adjust()->subtitlePosition(), 100);
}

TEST_F(AdjustViewTest, AudioDelayTimingMenuAndTheNextFileStartsAtTheDefaults) {
  StartReady();
  Open(TimedSubtitleClip());
  // Ctrl+Plus (with or without Shift, as layouts give it), Ctrl+Equal, Ctrl+Minus, Ctrl+0.
  QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "音频延迟 +0.3 s"; })) << Notice();
  EXPECT_DOUBLE_EQ(Number("audio-delay"), 0.3);
  Keys(Qt::Key_Minus, 4, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "音频延迟 -0.1 s"; })) << Notice();
  EXPECT_DOUBLE_EQ(Number("audio-delay"), -0.1);
  QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "音频延迟 0.0 s"; })) << Notice();
  EXPECT_DOUBLE_EQ(Number("audio-delay"), 0);

  // The right-click menu's timing rows.
  ChooseInSubmenu("menuTiming", "menuAudioDelayMore");
  EXPECT_TRUE(WaitFor([&] { return Notice() == "音频延迟 +0.1 s"; })) << Notice();
  EXPECT_TRUE(KeysBack());
  ChooseInSubmenu("menuTiming", "menuSubDelayMore");
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕延迟 +0.1 s"; })) << Notice();
  EXPECT_TRUE(KeysBack());
  ChooseInSubmenu("menuTiming", "menuSubLarger");
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕大小 110%"; })) << Notice();
  EXPECT_TRUE(KeysBack());
  ChooseInSubmenu("menuTiming", "menuSubUp");
  EXPECT_TRUE(WaitFor([&] { return Notice() == "字幕位置 95"; })) << Notice();
  EXPECT_TRUE(KeysBack());
  QTest::keyClick(view, Qt::Key_4);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "亮度 +5"; })) << Notice();

  // The next file: timing and place as the file has them; size and picture stay.
  Open(HalvesClip("next", "0x1E50DC"));
  EXPECT_TRUE(WaitFor([&] {
    return Property("sub-delay") == "0.000000" && Property("audio-delay") == "0.000000";
  })) << Property("sub-delay")
      << " " << Property("audio-delay");
  EXPECT_EQ(Property("sub-pos"), "100");
  EXPECT_EQ(model->adjust()->subtitleDelayText(), "0.0 s");
  EXPECT_EQ(model->adjust()->audioDelayText(), "0.0 s");
  EXPECT_DOUBLE_EQ(Number("sub-scale"), 1.1);
  EXPECT_EQ(model->adjust()->subtitleScale(), 110);
  EXPECT_NE(Property("vf").find("brightness=0.05:"), std::string::npos) << Property("vf");
  EXPECT_EQ(model->adjust()->brightness(), 5);
}

TEST_F(AdjustViewTest, BrightnessMakesAGreyPictureBrighterAndTheOverlayNamesIt) {
  StartReady();
  Open(GreyClip());
  ASSERT_TRUE(WaitFor([&] { return std::abs(MiddleLevel() - 128) < 20; })) << MiddleLevel();
  const double before = MiddleLevel();
  Keys(Qt::Key_4, 10);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "亮度 +50"; })) << Notice();
  EXPECT_NE(Property("vf").find("brightness=0.5:"), std::string::npos) << Property("vf");
  EXPECT_TRUE(WaitFor([&] { return MiddleLevel() > before + 30; }, 6000))
      << MiddleLevel() << " from " << before;
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/adjust_brightness.png");
  Keys(Qt::Key_4, 15);  // held at the end of the range
  EXPECT_TRUE(WaitFor([&] { return Notice() == "亮度 +100"; })) << Notice();
  // The other keys of the equaliser.
  for (auto [key, text] : {std::pair{Qt::Key_2, "对比度 +5"},
                           {Qt::Key_1, "对比度 0"},
                           {Qt::Key_5, "伽马 -5"},
                           {Qt::Key_8, "饱和度 +5"}}) {
    QTest::keyClick(view, key);
    EXPECT_TRUE(WaitFor([&] { return Notice() == text; })) << Notice() << " for " << text;
  }
  EXPECT_NE(Property("vf").find(":saturation=1.05:gamma=0.9"), std::string::npos) << Property("vf");
  EXPECT_EQ(model->adjust()->overlayLines(),
            QStringList({"Brightness: +100", "Saturation: +5", "Gamma: -5"}));
  // 0: the equaliser as the file has it.
  QTest::keyClick(view, Qt::Key_0);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "画面已重置"; })) << Notice();
  EXPECT_EQ(Property("vf"), "");
  EXPECT_TRUE(WaitFor([&] { return std::abs(MiddleLevel() - before) < 6; })) << MiddleLevel();
  EXPECT_TRUE(model->adjust()->overlayLines().isEmpty());

  // The picture menu's slider: a click near its right end.
  ChooseInSubmenu("menuPicture", "pictureSlider0", 0.75);
  EXPECT_TRUE(WaitFor([&] { return model->adjust()->brightness() >= 40; })) << model->adjust()->brightness();
  EXPECT_NE(Property("vf").find("brightness=0."), std::string::npos) << Property("vf");
  CloseMenus();
  EXPECT_TRUE(WaitFor([&] { return MiddleLevel() > before + 20; })) << MiddleLevel();
}

TEST_F(AdjustViewTest, AspectAndRotationShapeTheBoxAndTheTargetAndDeinterlaceToggles) {
  StartReady();
  Open(HalvesClip("blue", "0x1E50DC"));
  ASSERT_TRUE(WaitFor([&] { return std::abs(BoxAspect() - 16.0 / 9) < 0.02; })) << BoxAspect();

  // A: 16:9, then 4:3; the texture target follows the box.
  Keys(Qt::Key_A, 2);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "画面比例：4:3"; })) << Notice();
  EXPECT_EQ(Property("video-aspect-override"), "1.333333");
  EXPECT_TRUE(WaitFor([&] { return std::abs(BoxAspect() - 4.0 / 3) < 0.02; })) << BoxAspect();
  EXPECT_TRUE(WaitFor([&] {
    const int w = state->targets().targetWidth(), h = state->targets().targetHeight();
    return h > 0 && std::abs(double(w) / h - 4.0 / 3) < 0.02;
  })) << state->targets().targetWidth()
      << "x" << state->targets().targetHeight();
  EXPECT_EQ(model->adjust()->overlayLines(), QStringList({"Aspect override: 4:3"}));

  // The menu's choice: 1:1, then back to the file's own.
  ChooseInSubmenu("menuPicture", "menuAspect4");
  EXPECT_TRUE(WaitFor([&] { return std::abs(BoxAspect() - 1) < 0.02; })) << BoxAspect();
  EXPECT_TRUE(KeysBack());
  ChooseInSubmenu("menuPicture", "menuAspect0");
  EXPECT_TRUE(WaitFor([&] { return Notice() == "画面比例：自动"; })) << Notice();
  EXPECT_TRUE(KeysBack());
  EXPECT_TRUE(WaitFor([&] { return std::abs(BoxAspect() - 16.0 / 9) < 0.02; })) << BoxAspect();

  // Ctrl+R: a quarter turn clockwise stands the box upright, the left half on top.
  QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "旋转 90°"; })) << Notice();
  EXPECT_TRUE(WaitFor([&] { return std::abs(BoxAspect() - 9.0 / 16) < 0.02; })) << BoxAspect();
  auto halves = [&](double& top, double& under) {
    const QRect box = Box().adjusted(4, 4, -4, -4);
    top = BlueShare(QRect(box.left(), box.top(), box.width(), box.height() / 2));
    under = BlueShare(QRect(box.left(), box.center().y(), box.width(), box.height() / 2));
    return top > 0.9 && under < 0.1;
  };
  double top = 0, under = 0;
  EXPECT_TRUE(WaitFor([&] { return halves(top, under); })) << top << " " << under;
  view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/adjust_rotated.png");
  Keys(Qt::Key_R, 3, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "旋转 0°"; })) << Notice();
  EXPECT_TRUE(WaitFor([&] { return std::abs(BoxAspect() - 16.0 / 9) < 0.02; })) << BoxAspect();

  QTest::keyClick(view, Qt::Key_D);
  EXPECT_TRUE(WaitFor([&] { return Notice() == "去隔行：开"; })) << Notice();
  EXPECT_EQ(Property("deinterlace"), "yes");
  ChooseInSubmenu("menuPicture", "menuDeinterlace");
  EXPECT_TRUE(WaitFor([&] { return Notice() == "去隔行：关"; })) << Notice();
  EXPECT_EQ(Property("deinterlace"), "no");
  EXPECT_TRUE(state->isPlaying());
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
