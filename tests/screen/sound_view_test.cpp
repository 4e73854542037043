// SPDX-License-Identifier: GPL-3.0-or-later
// Sound without a picture in the real screen on the software texture with real
// libmpv: its cover (embedded in an MP3 or a FLAC, or a cover file beside it)
// fitted in the sound-only view with the title, artists and album from its
// tags; the window title; the cover's picture in the user's cache; and files
// with bad covers and absurd tags.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "fake_surroundings.h"
#include "screen_view_fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path Dir(const std::string& name) {
  const fs::path dir = service_test::mediaDir() / "sound" / name;
  fs::create_directories(dir);
  return dir;
}

// A still picture of one colour, as `codec` writes it ("png", "mjpeg", "jpeg2000").
fs::path Picture(const std::string& colour, const std::string& codec, const fs::path& out) {
  return service_test::ffmpegFile(
      "-f lavfi -i color=c=" + colour + ":s=320x320 -frames:v 1 -c:v " + codec + " -f image2", out);
}

// 20 s of a tone with `cover` embedded as its attached picture (none when empty).
std::string Song(const fs::path& out, const std::string& audioCodec, const std::string& cover,
                 const std::string& tags) {
  const std::string picture =
      cover.empty() ? "" : " -i '" + cover + "' -map 1:v -c:v copy -disposition:v attached_pic";
  return service_test::ffmpegFile(
             "-f lavfi -i sine=f=440:d=20" + picture + " -map 0:a -c:a " + audioCodec + " " + tags, out)
      .string();
}

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsGreen(QRgb c) { return qGreen(c) > 140 && qRed(c) < 100 && qBlue(c) < 110; }
bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }

class SoundViewTest : public ScreenViewTest {
 protected:
  // The menu row that opens the submenu `name`.
  QQuickItem* SubmenuRow(const char* name) {
    for (QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>()) {
      auto* sub = item->property("subMenu").value<QObject*>();
      if (sub && sub->objectName() == name) return item;
    }
    return nullptr;
  }
  void Click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, button, {}, centre.toPoint());
  }
  // One cache folder for the whole run: Mesa keeps its shader cache there too.
  void SetUp() override {
    ASSERT_TRUE(cache.isValid());
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  }

  void Open(const std::string& path) {
    model->openItems({path});
    ASSERT_TRUE(WaitFor([&] { return state->isPlaying() && state->session().position() > 0.2; }))
        << state->errorMessage().value_or("");
  }
  QQuickItem* Display() const { return Item("audioOnlyDisplay"); }
  QString Text(const char* name) const {
    QQuickItem* item = Display() ? Display()->findChild<QQuickItem*>(name) : nullptr;
    return item && item->isVisible() ? item->property("text").toString() : QString();
  }
  // The share of the cover's place in the window that is drawn in `colour`.
  double CoverShare(const std::function<bool(QRgb)>& colour) {
    QQuickItem* cover = Display() ? Display()->findChild<QQuickItem*>("coverPicture") : nullptr;
    if (!cover || !cover->isVisible() || cover->width() < 50) return 0;
    const QImage shot = view->grabWindow();
    const QRectF r = cover->mapRectToScene(QRectF(0, 0, cover->width(), cover->height()));
    int in = 0, all = 0;
    for (int y = int(r.top()) + 2; y < int(r.bottom()) - 2; y += 3)
      for (int x = int(r.left()) + 2; x < int(r.right()) - 2; x += 3, ++all) in += colour(shot.pixel(x, y));
    return all ? double(in) / all : 0;
  }
  std::string CoverFile() const { return state->session().nowPlaying()->coverFile; }
  std::string LastTitle() const {
    const auto calls = window->callsOf("setTitle");
    if (calls.empty()) return "";
    const auto* title = calls.back().arguments.find("title")->get<std::string>();
    return title ? *title : "";
  }

  static inline QTemporaryDir cache;
};

TEST_F(SoundViewTest, EmbeddedAndBesideCoversShowFittedWithTheTagsUnderThem) {
  QmlWarnings warnings;
  const fs::path pictures = Dir("pictures");
  const std::string red = Picture("red", "png", pictures / "red.png").string();
  const std::string green = Picture("0x20C040", "png", pictures / "green.png").string();
  const struct {
    std::string file;
    std::function<bool(QRgb)> colour;
    QString title, artist, album;
  } cases[] = {
      {Song(Dir("mp3") / "red.mp3", "libmp3lame", red,
            "-id3v2_version 3 -metadata title=红色封面 -metadata artist='Ann Artist' -metadata album='First "
            "Album'"),
       IsRed, "红色封面", "Ann Artist", "First Album"},
      {Song(Dir("flac") / "green.flac", "flac", green,
            "-metadata TITLE=Grün -metadata 'ARTIST=One;Two' -metadata ALBUM=Zweites"),
       IsGreen, "Grün", "One, Two", "Zweites"},
      // No tags: the file's name; the cover beside it, named in capitals.
      {[] {
         const fs::path dir = Dir("beside");
         Picture("blue", "mjpeg", dir / "Cover.JPG");
         return Song(dir / "plain.ogg", "libvorbis", "", "");
       }(),
       IsBlue, "plain.ogg", "", ""},
  };
  StartReady();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Open(c.file);
    ASSERT_TRUE(WaitFor([&] { return Display() && Display()->isVisible(); }));
    EXPECT_TRUE(WaitFor([&] { return Text("soundTitle") == c.title; })) << Text("soundTitle").toStdString();
    EXPECT_EQ(Text("soundArtist"), c.artist);
    EXPECT_EQ(Text("soundAlbum"), c.album);
    EXPECT_TRUE(WaitFor([&] { return CoverShare(c.colour) > 0.9; }, 20000)) << CoverShare(c.colour);
    // One picture, fitted: beside it the area is black (the core's own drawing of
    // the cover, at the video box's size, is not shown under it).
    QQuickItem* area = Item("videoArea");
    const QImage shot = view->grabWindow();
    const QPointF left = area->mapToScene(QPointF(area->width() * 0.15, area->height() / 2));
    EXPECT_LT(qGray(shot.pixel(left.toPoint())), 20) << std::hex << shot.pixel(left.toPoint());
    // The picture the desktop is given: in the cache, named by the source, small.
    const std::string file = CoverFile();
    EXPECT_EQ(fs::path(file).parent_path().string(), cache.path().toStdString() + "/morvelo/covers");
    const QImage written(QString::fromStdString(file));
    EXPECT_FALSE(written.isNull());
    EXPECT_EQ(written.width(), 320);
    view->grabWindow().save(QString(MORVELO_TEST_ARTIFACTS) + "/sound_" +
                            QString::fromStdString(fs::path(c.file).stem().string()) + ".png");
  }
  // The window title names what plays by its tags.
  Open(cases[0].file);
  EXPECT_TRUE(WaitFor([&] { return LastTitle() == "Morvelo | 红色封面 - Ann Artist"; })) << LastTitle();
  // A file with a picture of its own shows it, not the sound-only view.
  Open(service_test::makeClip("view-clip.mp4",
                              "-f lavfi -i testsrc=size=320x240:rate=30 -t 30 -pix_fmt yuv420p")
           .string());
  EXPECT_TRUE(WaitFor([&] { return !Display()->isVisible(); }));
  EXPECT_EQ(CoverFile(), "");
  EXPECT_EQ(warnings.list().join('\n').toStdString(), "");
}

// Tags no file should carry: a 10 kB title with line breaks, control characters
// and bytes that are not UTF-8, thirty artists in one tag; and a cover of 50 MB.
TEST_F(SoundViewTest, AbsurdTagsAreCutToOneCleanLineAndAHugeCoverShowsWithoutHoldingTheScreen) {
  QmlWarnings warnings;
  const fs::path dir = Dir("absurd");
  const fs::path meta = dir / "tags.txt";
  std::string title = "Start\\\n";  // an escaped line break, as ffmpeg's metadata files write one
  for (int i = 0; i < 3400; ++i) title += "长";
  title += "\x01\x1b[31m\x7f\xff\xfe end";
  std::string artists;
  for (int i = 0; i < 30; ++i) artists += (i ? "\\;" : "") + std::string("Artist ") + std::to_string(i);
  std::ofstream(meta, std::ios::binary) << ";FFMETADATA1\ntitle=" << title << "\nartist=" << artists
                                        << "\nalbum=\x02"
                                           "Album\n";
  // A red picture 4200 px square, stored uncompressed: a PNG of about 50 MB.
  const std::string huge = service_test::ffmpegFile(
                               "-f lavfi -i color=c=red:s=4200x4200 -frames:v 1 -pix_fmt rgb24 -c:v png "
                               "-compression_level 0 -f image2",
                               dir / "huge-red.png")
                               .string();
  ASSERT_GT(fs::file_size(huge), 40u * 1024 * 1024);
  // Matroska, with the picture as its cover attachment: a FLAC's picture block
  // holds at most 16 MB, and behind an ID3 tag that large an MP3 is not probed as one.
  const std::string song =
      service_test::ffmpegFile(
          "-f lavfi -i sine=f=440:d=20 -i '" + meta.string() +
              "' -map 0:a -map_metadata 1 -c:a libvorbis -attach '" + huge +
              "' -metadata:s:t mimetype=image/png -metadata:s:t filename=cover.png -f matroska",
          dir / "absurd.mka")
          .string();
  ASSERT_GT(fs::file_size(song), 40u * 1024 * 1024);
  StartReady();
  Open(song);
  // The tags show at once, long before the cover is drawn: the screen is not held.
  ASSERT_TRUE(WaitFor([&] { return Text("soundTitle").startsWith("Start "); }))
      << Text("soundTitle").toStdString();
  const QString shown = Text("soundTitle");
  EXPECT_LE(shown.size(), 200);
  EXPECT_TRUE(shown.contains(QChar(0xFFFD)));
  for (QChar c : shown) EXPECT_FALSE(c.unicode() < 0x20 || c.unicode() == 0x7F) << int(c.unicode());
  const app::MediaTags& tags = state->session().nowPlaying()->tags;
  EXPECT_EQ(tags.artists.size(), 16u);
  EXPECT_EQ(tags.artists.front(), "Artist 0");
  EXPECT_EQ(tags.album, "Album");
  EXPECT_LE(QString::fromStdString(LastTitle()).size(), 10 + 2 * 200 + 3) << "the window title";
  EXPECT_LE(Text("soundArtist").size(), 200);
  EXPECT_TRUE(WaitFor([&] { return CoverShare(IsRed) > 0.9; }, 60000)) << CoverShare(IsRed);
  const QImage written(QString::fromStdString(CoverFile()));
  EXPECT_EQ(written.width(), 800);
  EXPECT_EQ(written.height(), 800);
  EXPECT_EQ(warnings.list().join('\n').toStdString(), "");
}

TEST_F(SoundViewTest, TheNKeyAndTheRightClickItemTurnNormalisationOnAndOff) {
  QmlWarnings warnings;
  StartReady();
  Open(Song(Dir("plain") / "tone.ogg", "libvorbis", "", ""));
  auto filter = [&] { return state->mpv().getProperty("af").value_or("-"); };
  QTest::keyClick(view, Qt::Key_N);
  EXPECT_TRUE(WaitFor([&] { return filter().find("dynaudnorm") != std::string::npos; })) << filter();
  EXPECT_TRUE(model->options()->normalize());
  // The item in the menu's audio submenu is ticked; choosing it turns normalisation off again.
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
  QQuickItem* item = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    item = FindInScene(view->contentItem(), "menuNormalize");
    return item && item->isVisible() && item->width() > 0;
  }));
  Pump(300);
  EXPECT_TRUE(item->property("checked").toBool());
  Click(item);
  EXPECT_TRUE(WaitFor([&] { return filter() == ""; })) << filter();
  EXPECT_FALSE(model->options()->normalize());
  EXPECT_EQ(warnings.list().join('\n').toStdString(), "");
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
