// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/language_names.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

// Finds the display name for a language code in a fixed table. languageName() trims the code, cuts
// it at the first '-' or '_', lowers its case and walks the table in order until listsCode() finds
// an entry that holds it. Each entry keeps its codes in one string, so the lookup splits that
// string as it goes.
struct Language {
  const char* codes;  // ISO 639-1, then 639-2/B and /T where they differ, space-separated
  const char* name;
};

// The codes must be in lower case with single spaces between them, since the input is lowered and
// compared exactly. The first entry that lists a code wins, so a code belongs in one entry only.
constexpr Language kLanguages[] = {
    {"zh chi zho cmn", "中文"},
    {"yue", "粵語"},
    {"en eng", "English"},
    {"ja jpn", "日本語"},
    {"ko kor", "한국어"},
    {"fr fre fra", "Français"},
    {"de ger deu", "Deutsch"},
    {"es spa", "Español"},
    {"ru rus", "Русский"},
    {"it ita", "Italiano"},
    {"pt por", "Português"},
    {"nl dut nld", "Nederlands"},
    {"sv swe", "Svenska"},
    {"no nor", "Norsk"},
    {"nb nob", "Norsk bokmål"},
    {"nn nno", "Norsk nynorsk"},
    {"da dan", "Dansk"},
    {"fi fin", "Suomi"},
    {"is ice isl", "Íslenska"},
    {"pl pol", "Polski"},
    {"cs cze ces", "Čeština"},
    {"sk slo slk", "Slovenčina"},
    {"hu hun", "Magyar"},
    {"ro rum ron", "Română"},
    {"el gre ell", "Ελληνικά"},
    {"tr tur", "Türkçe"},
    {"uk ukr", "Українська"},
    {"be bel", "Беларуская"},
    {"bg bul", "Български"},
    {"sr srp", "Српски"},
    {"hr hrv", "Hrvatski"},
    {"bs bos", "Bosanski"},
    {"sl slv", "Slovenščina"},
    {"mk mac mkd", "Македонски"},
    {"lt lit", "Lietuvių"},
    {"lv lav", "Latviešu"},
    {"et est", "Eesti"},
    {"ca cat", "Català"},
    {"eu baq eus", "Euskara"},
    {"gl glg", "Galego"},
    {"ga gle", "Gaeilge"},
    {"cy wel cym", "Cymraeg"},
    {"la lat", "Latina"},
    {"ar ara", "العربية"},
    {"he heb", "עברית"},
    {"fa per fas", "فارسی"},
    {"ur urd", "اردو"},
    {"hi hin", "हिन्दी"},
    {"bn ben", "বাংলা"},
    {"ta tam", "தமிழ்"},
    {"te tel", "తెలుగు"},
    {"th tha", "ไทย"},
    {"vi vie", "Tiếng Việt"},
    {"id ind", "Bahasa Indonesia"},
    {"ms may msa", "Bahasa Melayu"},
    {"tl tgl fil", "Filipino"},
    {"km khm", "ខ្មែរ"},
    {"my bur mya", "မြန်မာ"},
    {"ka geo kat", "ქართული"},
    {"hy arm hye", "Հայերեն"},
    {"kk kaz", "Қазақ"},
    {"mn mon", "Монгол"},
    {"bo tib bod", "བོད་ཡིག"},
};

std::string lowered(std::string_view text) {
  // The lambda below takes an unsigned char because std::tolower is undefined for negative values,
  // which bytes above 0x7F become where char is signed.
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Narrows the view without copying, so the result is valid only as long as the caller's text.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Compares whole codes, so "ng" does not match "en eng" as a substring search would. For "zho" in
// "zh chi zho cmn" it drops "zh " and "chi ", then matches.
bool listsCode(const char* codes, const std::string& code) {
  std::string_view all(codes);
  while (!all.empty()) {
    size_t space = all.find(' ');
    // For the last code `space` is npos, and substr then takes all that is left.
    if (all.substr(0, space) == code) return true;
    if (space == std::string_view::npos) break;
    all.remove_prefix(space + 1);
  }
  return false;
}

}  // namespace

std::string languageName(std::string_view code) {
  const std::string_view given = trimmed(code);
  // " pt-BR " is trimmed to "pt-BR" and gives "pt"; without a separator the whole code is used.
  const std::string primary = lowered(given.substr(0, given.find_first_of("-_")));
  if (primary.empty() || primary == "und") return {};
  for (const Language& language : kLanguages)
    if (listsCode(language.codes, primary)) return language.name;
  // Returns the trimmed text and not the lowered one, so case and region survive: "xx-YY" stays
  // "xx-YY".
  return std::string(given);
}

}  // namespace app
