// SPDX-License-Identifier: GPL-3.0-or-later
// Covers drawn by a real libmpv core on a worker, from clips ffmpeg makes:
// embedded in an MP3, beside a file (any case, a format Qt has no reader for),
// huge, junk; their pictures in the cache folder, which keeps the newest.
#include "sound/cover_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <clocale>
#include <filesystem>
#include <fstream>

#include "service_test_support.h"
#include "services/corvane.h"

namespace {

namespace fs = std::filesystem;

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "cover_files_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QCoreApplication(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // libmpv's rule; Qt took the user's locale
  return *app;
}

fs::path Dir(const std::string& name) {
  const fs::path dir = service_test::mediaDir() / "covers" / name;
  fs::create_directories(dir);
  return dir;
}

std::string Tone(const fs::path& out, const std::string& cover = "") {
  const std::string picture =
      cover.empty() ? ""
                    : " -i '" + cover + "' -map 1:v -c:v copy -disposition:v attached_pic -id3v2_version 3";
  return service_test::ffmpegFile("-f lavfi -i sine=f=440:d=5" + picture + " -map 0:a -c:a libmp3lame", out)
      .string();
}

QRgb Centre(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2); }

class CoverFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    app::Corvane::bindForWorker();
    ASSERT_TRUE(cache.isValid());
  }
  std::string Cover(const std::string& source, bool embedded) {
    return app::coverFileFor({source, embedded, cache.path().toStdString() + "/covers"},
                             [] { return false; });
  }
  QTemporaryDir cache;
};

TEST_F(CoverFilesTest, EmbeddedAndBesideCoversAreDrawnSmallIntoTheCache) {
  const fs::path pictures = Dir("pictures");
  const std::string red = service_test::ffmpegFile(
      "-f lavfi -i color=c=red:s=2000x1000 -frames:v 1 -c:v png -f image2", pictures / "wide-red.png");
  const fs::path beside = Dir("beside-j2k");
  // JPEG 2000 under a .jpg name: Qt reads neither the name's format nor the content's.
  service_test::ffmpegFile("-f lavfi -i color=c=blue:s=300x300 -frames:v 1 -c:v jpeg2000 -f image2",
                           beside / "FOLDER.jpg");
  const struct {
    std::string source;
    bool embedded;
    int width, height;
    bool (*colour)(QRgb);
  } cases[] = {
      {Tone(Dir("embedded") / "wide.mp3", red), true, 800, 400,
       [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }},
      {Tone(beside / "song.mp3"), false, 300, 300,
       [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }},
  };
  EXPECT_TRUE(QImageReader(QString::fromStdString((beside / "FOLDER.jpg").string())).read().isNull());
  for (const auto& c : cases) {
    const std::string file = Cover(c.source, c.embedded);
    EXPECT_EQ(file, app::coverCachePath(cache.path().toStdString() + "/covers", c.source)) << c.source;
    const QImage picture(QString::fromStdString(file));
    EXPECT_EQ(picture.width(), c.width) << c.source;
    EXPECT_EQ(picture.height(), c.height) << c.source;
    EXPECT_TRUE(!picture.isNull() && c.colour(Centre(picture))) << c.source;
    EXPECT_EQ(Cover(c.source, c.embedded), file) << "drawn again " << c.source;
  }
}

TEST_F(CoverFilesTest, JunkCoversAndFilesWithoutOneGiveNone) {
  const fs::path junk = Dir("junk");
  std::ofstream(junk / "cover.png", std::ios::binary) << std::string(5000, '\x7f') << "not a picture";
  const std::string song = Tone(junk / "song.mp3");
  EXPECT_EQ(Cover(song, false), "");
  EXPECT_EQ(Cover(Tone(Dir("none") / "song.mp3"), false), "");
  // A file that says it embeds a cover it cannot give: the junk beside it is no cover either.
  EXPECT_EQ(Cover(song, true), "");
  EXPECT_FALSE(fs::exists(cache.path().toStdString() + "/covers") &&
               !fs::is_empty(cache.path().toStdString() + "/covers"));
}

TEST_F(CoverFilesTest, TheCacheKeepsTheNewestPictures) {
  const std::string folder = cache.path().toStdString() + "/covers";
  fs::create_directories(folder);
  const QDateTime old = QDateTime::currentDateTime().addDays(-30);
  for (int i = 0; i < app::kKeptCovers + 20; ++i) {
    QFile file(QString::fromStdString(folder + "/old" + std::to_string(i) + ".png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();  // a write still buffered at close would stamp the file with now
    file.setFileTime(old.addSecs(i), QFileDevice::FileModificationTime);
  }
  const std::string red = service_test::ffmpegFile(
      "-f lavfi -i color=c=red:s=64x64 -frames:v 1 -c:v png -f image2", Dir("pictures") / "red64.png");
  const std::string file = Cover(Tone(Dir("newest") / "song.mp3", red), true);
  ASSERT_NE(file, "");
  int left = 0;
  for (const auto& entry : fs::directory_iterator(folder)) left += entry.path().extension() == ".png";
  EXPECT_EQ(left, app::kKeptCovers);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(folder + "/old0.png")) << "the oldest goes first";
}

}  // namespace
