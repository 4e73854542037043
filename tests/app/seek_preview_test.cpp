// SPDX-License-Identifier: GPL-3.0-or-later
// The seek bar's preview pictures with the real bridge and libmpv: the picture
// at a time, latest-only requests, media that give none, and when a preview core
// exists. Clips are made with ffmpeg; the clock of the idle drop is the fake one.
#include "timeline/seek_preview.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <clocale>
#include <fstream>
#include <mutex>
#include <vector>

#include "history/settings_store.h"
#include "service_test_support.h"
#include "services/corvane.h"
#include "timeline/preview_decoder.h"

using namespace service_test;
using app::NowPlaying;
using app::PreviewDecoder;
using app::PreviewFrame;
using app::SeekPreview;

namespace {

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "seek_preview_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QCoreApplication(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // libmpv's rule; Qt took the user's locale
  return *app;
}

// 4 s black, then 4 s red, a keyframe every second, 4:3.
std::string halfRedClip() {
  return makeClip("black-then-red.mp4",
                  "-f lavfi -i color=c=black:s=320x240:r=25:d=4 -f lavfi -i color=c=red:s=320x240:r=25:d=4 "
                  "-filter_complex concat=n=2:v=1:a=0 -g 25 -pix_fmt yuv420p")
      .string();
}

std::string blueClip() {
  return makeClip("blue.mp4", "-f lavfi -i color=c=blue:s=320x240:r=25:d=4 -g 25 -pix_fmt yuv420p").string();
}

std::string soundOnlyClip() {
  return makeClip("tone.m4a", "-f lavfi -i sine=frequency=440:duration=3 -c:a aac").string();
}

// An MP4 name holding bytes no demuxer takes.
std::string damagedClip() {
  std::filesystem::create_directories(mediaDir());
  std::string path = (mediaDir() / "damaged.mp4").string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < 64 * 1024; ++i) out.put(static_cast<char>((i * 7919 + 13) % 251));
  return path;
}

NowPlaying playing(const std::string& source, uint64_t track, bool isUrl = false) {
  NowPlaying now;
  now.source.source = source;
  now.source.isUrl = isUrl;
  now.hasMedia = true;
  now.track = track;
  return now;
}

bool waitFor(const std::function<bool()>& done, double seconds = 20.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

QRgb centre(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2); }

bool near(QRgb c, int r, int g, int b) {
  return std::abs(qRed(c) - r) <= 32 && std::abs(qGreen(c) - g) <= 32 && std::abs(qBlue(c) - b) <= 32;
}

std::string describe(QRgb c) {
  return std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c));
}

class SeekPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    async::Scheduler::setCurrent(&fake);
  }
  void TearDown() override {
    async::Scheduler::setCurrent(nullptr);
    EXPECT_TRUE(waitFor([] { return PreviewDecoder::liveCores() == 0; }));
  }
  async::FakeScheduler fake;
};

// A decoder driven directly: every picture it delivered, in order.
struct Deliveries {
  std::mutex mu;
  std::vector<PreviewFrame> frames;
  PreviewDecoder::Deliver sink() {
    return [this](PreviewFrame f) {
      std::lock_guard<std::mutex> lk(mu);
      frames.push_back(std::move(f));
    };
  }
  std::vector<PreviewFrame> all() {
    std::lock_guard<std::mutex> lk(mu);
    return frames;
  }
};

}  // namespace

TEST_F(SeekPreviewTest, TheHoveredTimesPictureComesAtTheVideosAspect) {
  struct Case {
    double seconds;
    int r, g, b;
  };
  const Case cases[] = {{6.0, 255, 0, 0}, {1.0, 0, 0, 0}, {7.5, 255, 0, 0}, {0.0, 0, 0, 0}};
  SeekPreview preview(nullptr);
  preview.setNowPlaying(playing(halfRedClip(), 1), true);
  ASSERT_TRUE(preview.available());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    preview.hover(c.seconds);
    ASSERT_TRUE(waitFor([&] { return preview.hasFrame() && preview.frameTime() == c.seconds; }));
    EXPECT_TRUE(near(centre(preview.frame()), c.r, c.g, c.b)) << describe(centre(preview.frame()));
    EXPECT_EQ(preview.frameWidth(), PreviewDecoder::kWidth);
    EXPECT_EQ(preview.frameHeight(), PreviewDecoder::kWidth * 3 / 4);
  }
  EXPECT_EQ(PreviewDecoder::liveCores(), 1);
}

TEST_F(SeekPreviewTest, QuickRequestsDecodeOnlyTheLatest) {
  app::Corvane::bindForWorker();
  Deliveries got;
  PreviewDecoder decoder(halfRedClip(), got.sink());
  std::vector<double> asked;
  for (double t = 0.25; t < 7.9; t += 0.25) asked.push_back(t);
  for (double t : asked) decoder.request(t);
  ASSERT_TRUE(waitFor([&] {
    auto frames = got.all();
    return !frames.empty() && frames.back().time == asked.back();
  }));
  // Each picture was the newest request when the decoder took it: they come in the
  // order asked, requests that arrived while it decoded were dropped, and the last
  // one asked is the last shown. (Which ones came between depends on how the two
  // threads were scheduled.)
  std::vector<PreviewFrame> frames = got.all();
  EXPECT_LT(frames.size(), asked.size());
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i - 1].time, frames[i].time);
  EXPECT_TRUE(near(centre(frames.back().image), 255, 0, 0)) << describe(centre(frames.back().image));
}

// Media the preview core cannot show give no picture; a core playing the same
// clip beside it plays on.
TEST_F(SeekPreviewTest, FilesWithoutAPictureGiveNoneAndLeaveOtherPlaybackAlone) {
  using app::Corvane;
  app::Corvane::bindForWorker();
  std::unique_ptr<void, void (*)(void*)> mainCore(Corvane::create(), &Corvane::destroy);
  ASSERT_TRUE(mainCore);
  Corvane::setProperty(mainCore.get(), "ao", "null");
  Corvane::setProperty(mainCore.get(), "loop-file", "inf");
  ASSERT_GE(Corvane::loadFile(mainCore.get(), halfRedClip(), {}), 0);
  auto position = [&] {
    Corvane::EventDetail detail;
    while (Corvane::waitEvent(mainCore.get(), 0, detail) > 0) {
    }
    return std::atof(Corvane::getPropertyString(mainCore.get(), "time-pos").value_or("-1").c_str());
  };
  ASSERT_TRUE(waitFor([&] { return position() > 0; }));
  for (const std::string& source : {damagedClip(), soundOnlyClip(), (mediaDir() / "missing.mp4").string()}) {
    SCOPED_TRACE(source);
    Deliveries got;
    {
      PreviewDecoder decoder(source, got.sink());
      decoder.request(1.0);
      ASSERT_TRUE(waitFor([&] { return !got.all().empty(); }));
      EXPECT_TRUE(got.all().front().image.isNull());
      decoder.request(2.0);  // a file that failed stays failed, quietly
      ASSERT_TRUE(waitFor([&] { return got.all().size() == 2; }));
      EXPECT_TRUE(got.all().back().image.isNull());
    }
  }
  double before = position();
  EXPECT_TRUE(
      waitFor([&] { return position() > before + 0.2 || position() < before - 1; }));  // on, or looped
  EXPECT_EQ(Corvane::getPropertyString(mainCore.get(), "idle-active"), "no");
}

TEST_F(SeekPreviewTest, ACoreExistsOnlyFromTheFirstHoverToTheIdleDrop) {
  SeekPreview preview(nullptr);
  preview.setNowPlaying(playing(halfRedClip(), 1), true);
  EXPECT_FALSE(preview.decoding());
  EXPECT_EQ(PreviewDecoder::liveCores(), 0);
  EXPECT_EQ(fake.activeTimers(), 0u);
  preview.hover(6.0);
  ASSERT_TRUE(waitFor([&] { return preview.hasFrame(); }));
  EXPECT_EQ(PreviewDecoder::liveCores(), 1);
  preview.hoverEnded();
  fake.advance(SeekPreview::kIdleDrop - async::Milliseconds(1000));
  EXPECT_TRUE(preview.decoding());  // still there a moment before
  preview.hover(1.0);               // back in time: kept
  preview.hoverEnded();
  fake.advance(SeekPreview::kIdleDrop);
  EXPECT_FALSE(preview.decoding());
  EXPECT_FALSE(preview.hasFrame());
  EXPECT_TRUE(waitFor([] { return PreviewDecoder::liveCores() == 0; }));
  EXPECT_EQ(fake.activeTimers(), 0u);
}

// A new item drops the picture and the core: a picture of the old file that
// comes late never shows for the new one.
TEST_F(SeekPreviewTest, ANewItemNeverShowsTheOldOnesPicture) {
  SeekPreview preview(nullptr);
  preview.setNowPlaying(playing(halfRedClip(), 1), true);
  preview.hover(6.0);
  preview.setNowPlaying(playing(blueClip(), 2), true);  // before the red picture came
  EXPECT_FALSE(preview.decoding());
  ASSERT_TRUE(waitFor([] { return PreviewDecoder::liveCores() == 0; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(preview.hasFrame());
  preview.hover(2.0);
  ASSERT_TRUE(waitFor([&] { return preview.hasFrame(); }));
  EXPECT_TRUE(near(centre(preview.frame()), 0, 0, 255)) << describe(centre(preview.frame()));
}

TEST_F(SeekPreviewTest, StreamsSoundOnlyMediaAndTheSettingOffGetNoCore) {
  QTemporaryDir folder;
  auto settings = std::make_shared<app::SettingsStore>(folder.path().toStdString());
  struct Case {
    const char* what;
    NowPlaying now;
    bool picture;
    bool on;
  };
  const Case cases[] = {
      {"stream", playing("http://127.0.0.1:9/clip.mp4", 1, true), true, true},
      {"sound only", playing(soundOnlyClip(), 2), false, true},
      {"nothing", NowPlaying{}, true, true},
      {"turned off", playing(halfRedClip(), 3), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeekPreview preview(settings);
    preview.setEnabled(c.on);
    preview.setNowPlaying(c.now, c.picture);
    EXPECT_FALSE(preview.available());
    preview.hover(1.0);
    EXPECT_FALSE(preview.decoding());
    EXPECT_EQ(PreviewDecoder::liveCores(), 0);
  }
  // The setting is remembered, and turning it on again gives previews.
  EXPECT_FALSE(SeekPreview(std::make_shared<app::SettingsStore>(folder.path().toStdString())).enabled());
  SeekPreview again(settings);
  again.setNowPlaying(playing(halfRedClip(), 3), true);
  again.setEnabled(true);
  EXPECT_TRUE(again.available());
  EXPECT_EQ(app::SettingsStore(folder.path().toStdString()).seekPreviews(), true);
}
