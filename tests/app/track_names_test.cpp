// SPDX-License-Identifier: GPL-3.0-or-later
// Track names as the menus show them: language codes as the language's name,
// then the title and the codec; text from files made one clean line.
#include <gtest/gtest.h>

#include "chrome/one_line_text.h"
#include "tracks/language_names.h"
#include "tracks/media_tracks.h"

namespace {

// Checks how a track's tags become menu text, from the language code alone, through the joined
// name, to the cleaning of raw text. The tables pair inputs with exact expected strings, so a
// change of wording or separator in the app must be made here too. The last test calls the cleaner
// directly.
TEST(TrackNames, LanguageCodesOfEveryKindGiveTheLanguagesOwnName) {
  // Some languages have two three-letter codes, such as chi and zho, and both must give one name.
  // Case, region suffix and outer spaces do not matter, "und" gives an empty name, and an unknown
  // code comes back unchanged.
  const struct {
    const char* code;
    const char* name;
  } cases[] = {
      {"chi", "中文"},
      {"zho", "中文"},
      {"zh", "中文"},
      {"zh-CN", "中文"},
      {"eng", "English"},
      {"en", "English"},
      {"EN_us", "English"},
      {"jpn", "日本語"},
      {"ja", "日本語"},
      {"kor", "한국어"},
      {"fre", "Français"},
      {"fra", "Français"},
      {"ger", "Deutsch"},
      {"deu", "Deutsch"},
      {"spa", "Español"},
      {"rus", "Русский"},
      {"ita", "Italiano"},
      {"pt-BR", "Português"},
      {" por ", "Português"},
      {"und", ""},
      {"", ""},
      {"xyz", "xyz"},
      {"Klingon", "Klingon"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::languageName(c.code), c.name) << c.code;
}

TEST(TrackNames, LanguageThenTitleThenCodecAndAnOrdinalWhereTheFileNamesNothing) {
  // An external file gives its file name without the folder, and the ".en" in it sets no language.
  // The control-character title is split into two literals because \x7f followed directly by d
  // would be read as one longer hex escape.
  const struct {
    app::MediaTrack track;
    const char* language;
    const char* full;
  } cases[] = {
      {{.kind = app::TrackKind::audio, .lang = "jpn", .title = "Commentary", .codec = "aac"},
       "日本語",
       "日本語 · Commentary · aac"},
      {{.kind = app::TrackKind::subtitle, .lang = "chi", .codec = "subrip"}, "中文", "中文 · subrip"},
      {{.kind = app::TrackKind::audio, .title = "Low", .codec = "aac"}, "", "Low · aac"},
      {{.kind = app::TrackKind::audio, .codec = "opus"}, "", "音轨 2 · opus"},
      {{.kind = app::TrackKind::subtitle, .codec = "subrip", .externalFile = "/v/film.en.srt"},
       "",
       "film.en.srt · subrip"},
      {{.kind = app::TrackKind::audio,
        .lang = "eng",
        .title = "a\nb\tc\x7f"
                 "d",
        .codec = "aac"},
       "English",
       "English · a b c d · aac"},
  };
  for (const auto& c : cases) {
    // The 2 is the ordinal, which shows only in the opus row, where language, title and file are
    // all absent.
    const app::MediaTracks::TrackName name = app::MediaTracks::name(c.track, 2);
    EXPECT_EQ(name.language, c.language) << c.full;
    EXPECT_EQ(name.full(), c.full);
  }
}

TEST(TrackNames, TextFromFilesIsOneBoundedLineOfValidUtf8) {
  // The escape byte goes but its printable rest, "[31m", stays; CR and LF together leave one
  // space.
  EXPECT_EQ(app::oneLineText("  two\r\nlines \x1b[31m red "), "two lines [31m red");
  // Each invalid byte gets its own U+FFFD, so two bytes give two marks.
  EXPECT_EQ(app::oneLineText("bad \xff\xfe bytes"), "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes");
  EXPECT_EQ(app::oneLineText("c1\xC2\x85next"), "c1 next");
  const std::string shown = app::oneLineText(std::string(10000, 'x'), 200);
  // The limit is checked in UTF-16 units, not bytes, and includes the ellipsis, which takes three
  // bytes in UTF-8.
  EXPECT_LE(QString::fromStdString(shown).size(), 200);
  EXPECT_NE(shown.find("…"), std::string::npos);
}

}  // namespace
