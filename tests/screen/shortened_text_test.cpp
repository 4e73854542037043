// SPDX-License-Identifier: GPL-3.0-or-later
// Shown text: names and addresses of any length, in any script or none, come out
// as valid UTF-8 of at most kShownTextLimit code points, keeping both ends.
#include "chrome/shortened_text.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QTextBoundaryFinder>
#include <filesystem>
#include <fstream>
#include <string>

#include "screen/screen_context.h"
#include "tracks/playback_options.h"

namespace {

using app::kShownTextLimit;
using app::shortenedText;
using app::shortenedUtf8;

constexpr char kEllipsis[] = "\u2026";

std::string Repeat(const std::string& unit, size_t times) {
  std::string text;
  text.reserve(unit.size() * times);
  for (size_t i = 0; i < times; ++i) text += unit;
  return text;
}

size_t CodePoints(const QString& text) { return static_cast<size_t>(text.toUcs4().size()); }

// Every surrogate in its pair, and the UTF-8 form decodes back to the same text.
bool WellFormed(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate()) {
      if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return false;
      ++i;
    } else if (text[i].isLowSurrogate()) {
      return false;
    }
  }
  const QByteArray utf8 = text.toUtf8();
  return QString::fromUtf8(utf8) == text;
}

bool AtGraphemeBoundary(const QString& text, qsizetype at) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(at);
  return finder.isAtBoundary();
}

struct Case {
  const char* name;
  std::string text;
  const char* start;  // what the shown text starts with
  const char* end;    // and ends with
  bool shortened;
};

TEST(ShortenedText, KeepsBothEndsOfLongTextInAnyScript) {
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one grapheme, 8 UTF-16 units
  const Case cases[] = {
      {"a short ASCII name", "clip.mp4", "clip.mp4", "clip.mp4", false},
      {"ASCII exactly at the limit", std::string(kShownTextLimit, 'a'), "aaaa", "aaaa", false},
      {"ASCII one past the limit", std::string(kShownTextLimit + 1, 'b'), "bbbb", "bbbb", true},
      {"CJK at the limit", Repeat("视", kShownTextLimit - 4) + ".mp4", "视视", "视.mp4", false},
      {"CJK past the limit", "开始" + Repeat("视", 1000) + "结尾.mp4", "开始视", "视结尾.mp4", true},
      {"emoji past the limit", Repeat("\U0001F600", 300) + ".webm", "\U0001F600", "\U0001F600.webm", true},
      {"family emoji", Repeat(family, 100), "\U0001F468", "\U0001F467", true},
      {"letters with combining marks", Repeat("e\u0301", 400) + ".mkv", "e\u0301", "e\u0301.mkv", true},
      {"invalid bytes in a short path", "/videos/caf\xe9\xff.mp4", "/videos/caf\uFFFD", "\uFFFD.mp4", false},
      {"invalid bytes in a long path", "/v/" + Repeat("\xe8\xa7\xff", 600) + "x.avi", "/v/\uFFFD",
       "\uFFFDx.avi", true},
      {"a megabyte path", "/start/" + Repeat("segment/", 131072) + "name.mp4", "/start/segment/", "/name.mp4",
       true},
      {"a megabyte of CJK", Repeat("视", 350000) + "尾", "视视", "视视尾", true},
      {"a megabyte of emoji", Repeat("\U0001F600", 262144) + "!", "\U0001F600", "\U0001F600!", true},
      {"a megabyte of invalid bytes", "<" + std::string(1 << 20, '\x80') + ">", "<\uFFFD", "\uFFFD>", true},
      {"a megabyte ending in a cut sequence", std::string(1 << 20, 'z') + "\xe8\xa7", "zzz", "\uFFFD", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString shown = shortenedText(c.text);
    EXPECT_TRUE(WellFormed(shown));
    EXPECT_LE(CodePoints(shown), kShownTextLimit);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.start))) << shown.left(20).toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.end))) << shown.right(20).toStdString();
    const qsizetype ellipsis = shown.indexOf(QString::fromUtf8(kEllipsis));
    if (!c.shortened) {
      EXPECT_EQ(shown, QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())));
      continue;
    }
    ASSERT_GE(ellipsis, 0);
    // Most of the room is used, and neither end is cut inside a character.
    EXPECT_GE(CodePoints(shown), kShownTextLimit - 16);
    EXPECT_TRUE(AtGraphemeBoundary(shown, ellipsis));
    EXPECT_TRUE(AtGraphemeBoundary(shown, ellipsis + 1));
    // The long text is decoded only at its ends; the result is the same as from the
    // whole decoded text.
    const QString whole = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
    EXPECT_EQ(shown, shortenedText(whole));
    EXPECT_EQ(shortenedUtf8(c.text), shown.toStdString());
  }
}

TEST(ShortenedText, DisplayNamesOfPathsAndAddressesAreShortAndWhole) {
  // A made-up argument can name a megabyte long "file".
  const std::string name = "start" + std::string(1 << 20, 'n') + ".mp4";
  const std::string shown = app::displayNameOfPath("/no/such/folder/" + name);
  EXPECT_EQ(shown.rfind("startnnn", 0), 0u);
  EXPECT_EQ(shown.substr(shown.size() - 8), "nnnn.mp4");
  EXPECT_LE(CodePoints(QString::fromStdString(shown)), kShownTextLimit);
  // A real file's name (at most 255 bytes) is shown whole.
  const std::string longest(255, 'f');
  EXPECT_EQ(app::displayNameOfPath("/videos/" + longest), longest);

  // An address keeps its first 57 UTF-16 units and "...", and never half of a pair.
  const std::string emojiAt57 = std::string(56, 'a') + "\U0001F600" + std::string(10, 'b');
  EXPECT_EQ(app::displayNameOfUrl(emojiAt57), std::string(56, 'a') + "...");
  const std::string emojiAt56 = std::string(55, 'a') + "\U0001F600" + std::string(10, 'b');
  EXPECT_EQ(app::displayNameOfUrl(emojiAt56), std::string(55, 'a') + "\U0001F600" + "...");
  const std::string megabyte = "http://127.0.0.1:9/" + std::string(1 << 20, 'u');
  EXPECT_EQ(app::displayNameOfUrl(megabyte), megabyte.substr(0, 57) + "...");
  EXPECT_EQ(app::displayNameOfUrl("http://h/caf\xe9"), "http://h/caf\uFFFD");
}

// A screenshot is named after the video: a name near the file system's 255 bytes
// still gives a file name that can be made, cut between characters.
TEST(ScreenshotName, FitsTheFileSystemForLongNames) {
  char pattern[] = "/tmp/morvelo-shot-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string names[] = {
      std::string(251, 'x') + ".mp4",
      Repeat("视", 83) + ".mkv",  // 253 bytes
      Repeat("\U0001F600", 62) + ".webm",
      app::displayNameOfPath("/x/" + std::string(1 << 20, 'n') + ".mp4"),
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 12));
    const std::string shot = app::PlaybackOptions::screenshotName(name, 4000.25);
    EXPECT_LE(shot.size(), 255u - 6u);
    EXPECT_EQ(QString::fromUtf8(shot.data(), static_cast<qsizetype>(shot.size())).toStdString(), shot);
    EXPECT_EQ(shot.substr(shot.size() - 17), "_01-06-40.250.png");
    EXPECT_EQ(shot.substr(0, 3), name.substr(0, 3));
    // It can be made, and so can the next free name beside it.
    for (int i = 0; i < 2; ++i) {
      const std::string path = app::PlaybackOptions::freePath(folder.string(), shot);
      std::ofstream(path) << "png";
      EXPECT_TRUE(std::filesystem::exists(path)) << path.substr(folder.string().size());
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
