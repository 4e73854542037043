// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the screen speaks. Its own texts are Chinese; English is the one
// translation. The session's language decides unless the user chose one in the
// settings: Chinese for a Chinese session and for one that names no language
// (the C/POSIX locale), English for every other.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace app {

// What the settings dialog offers, in its order.
enum class LanguageChoice { session = 0, chinese = 1, english = 2 };
enum class UiLanguage { chinese, english };

// The session's language from its environment, read as gettext reads it: the
// first of LC_ALL, LC_MESSAGES and LANG that is set names the locale; "C",
// "POSIX" or none of them is the screen's own language. Outside the C locale,
// LANGUAGE's list (e.g. "de:zh_CN:en") may name a preference: its first entry
// of a language the screen has (Chinese or English) wins.
using EnvironmentReader = std::function<std::string(const char* name)>;
UiLanguage sessionLanguage(const EnvironmentReader& env);
UiLanguage sessionLanguage();  // of this process

UiLanguage languageOf(LanguageChoice choice, const EnvironmentReader& env);

// As the settings file keeps it ("session", "zh", "en"); anything else reads as none.
const char* choiceName(LanguageChoice choice);
std::optional<LanguageChoice> choiceFromName(const QString& name);

}  // namespace app
