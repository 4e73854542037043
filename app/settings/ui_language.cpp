// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ui_language.h"

#include <cstdlib>

namespace app {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The language part of a locale name: "zh_CN.UTF-8@x" -> "zh".
std::string languagePart(const std::string& locale) { return locale.substr(0, locale.find_first_of("_.@")); }

// The "C." prefix covers names such as "C.UTF-8"; an empty name means that no variable was set.
bool isPlainLocale(const std::string& locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || startsWith(locale, "C.");
}

std::optional<UiLanguage> known(const std::string& language) {
  if (language == "zh") return UiLanguage::chinese;
  if (language == "en") return UiLanguage::english;
  return std::nullopt;
}

}  // namespace

// An empty variable counts as unset: with LC_ALL empty, LC_MESSAGES unset and LANG "de_DE.UTF-8",
// the locale is the German one.
UiLanguage sessionLanguage(const EnvironmentReader& env) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = env(name);
    if (!locale.empty()) break;
  }
  // Must come before LANGUAGE is read: under LANG=C, a LANGUAGE of "en" has no effect and the
  // screen stays Chinese.
  if (isPlainLocale(locale)) return UiLanguage::chinese;
  const std::string preferences = env("LANGUAGE");
  // With "de:zh_CN:en", "de" is not known and is passed over, then "zh_CN" is cut to "zh" and
  // Chinese is returned. An empty list or a trailing colon gives one empty entry, which `known`
  // refuses; `start` then passes the size and the loop ends.
  for (size_t start = 0; start <= preferences.size();) {
    size_t end = preferences.find(':', start);
    if (end == std::string::npos) end = preferences.size();
    if (std::optional<UiLanguage> language = known(languagePart(preferences.substr(start, end - start))))
      return *language;
    start = end + 1;
  }
  // No listed preference matched, so the locale decides: "zh_TW" gives Chinese, "de_DE" English.
  return languagePart(locale) == "zh" ? UiLanguage::chinese : UiLanguage::english;
}

UiLanguage sessionLanguage() {
  return sessionLanguage([](const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from the null pointer that getenv returns for an unset
    // variable.
    return std::string(value ? value : "");
  });
}

// The environment is read only for the session choice; an explicit one does not depend on it.
UiLanguage languageOf(LanguageChoice choice, const EnvironmentReader& env) {
  switch (choice) {
    case LanguageChoice::chinese:
      return UiLanguage::chinese;
    case LanguageChoice::english:
      return UiLanguage::english;
    case LanguageChoice::session:
      break;
  }
  return sessionLanguage(env);
}

const char* choiceName(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::chinese:
      return "zh";
    case LanguageChoice::english:
      return "en";
    case LanguageChoice::session:
      break;
  }
  return "session";
}

// Compares with what `choiceName` writes, so both directions share one spelling. White space
// around the name is dropped but case counts: " en " is English, "EN" is none.
std::optional<LanguageChoice> choiceFromName(const QString& name) {
  for (LanguageChoice choice : {LanguageChoice::session, LanguageChoice::chinese, LanguageChoice::english})
    if (name.trimmed() == QLatin1String(choiceName(choice))) return choice;
  return std::nullopt;
}

}  // namespace app
