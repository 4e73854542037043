// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/language_switch.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "async/error_scope.h"
#include "history/settings_store.h"

namespace app {

namespace {

// An unset variable reads as an empty string, which `sessionLanguage` takes as not set.
std::string environment(const char* name) { return qEnvironmentVariable(name).toStdString(); }

}  // namespace

// Allocated and not deleted, so no static destructor touches this QObject and its translator while
// the process exits.
LanguageSwitch& LanguageSwitch::instance() {
  static LanguageSwitch* one = new LanguageSwitch;  // lives as long as the process
  return *one;
}

// The choice goes back to session before the store is asked, so one left from an earlier start
// cannot survive when nothing is remembered. The engine is kept before `show` runs because `show`
// retranslates through it.
void LanguageSwitch::start(const QString& translationsFolder, std::shared_ptr<SettingsStore> settings,
                           QQmlEngine* engine) {
  folder_ = translationsFolder;
  settings_ = std::move(settings);
  engine_ = engine;
  choice_ = LanguageChoice::session;
  if (settings_)
    if (std::optional<LanguageChoice> remembered = settings_->language()) choice_ = *remembered;
  show(languageOf(choice_, environment));
}

// The fields are reset directly, not through `show`, so the engine is not retranslated here.
void LanguageSwitch::stop() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
  installed_ = false;
  shown_ = UiLanguage::chinese;
  choice_ = LanguageChoice::session;
  settings_.reset();
  engine_.clear();
}

void LanguageSwitch::choose(int choice) {
  // The number can come from QML; the range check keeps the cast below within the three
  // enumerators.
  if (choice < 0 || choice > 2) return;
  choice_ = static_cast<LanguageChoice>(choice);
  if (settings_) {
    settings_->setLanguage(choice_);
    settings_->sync();
  }
  show(languageOf(choice_, environment));
  // Sent even if the shown language stays the same, because `choice` may have changed: from
  // session to English in an English session, for example. It comes after `show`, so listeners
  // rebuild their texts with the new translator in place.
  emit changed();
}

void LanguageSwitch::show(UiLanguage language) {
  if (language == UiLanguage::english && !installed_) {
    // A missing or broken file leaves the screen in its own language, said once.
    if (!translator_.load(QStringLiteral("morvelo_en"), folder_)) {
      if (!saidMissing_)
        async::printLine("No English translation in " + folder_.toStdString() + "; the screen stays Chinese");
      saidMissing_ = true;
      // Keeps `shown_` true to the screen while `choice_` still says English; as `installed_`
      // stays false, the next request for English tries the file again.
      language = UiLanguage::chinese;
    } else {
      installed_ = QCoreApplication::installTranslator(&translator_);
    }
  } else if (language == UiLanguage::chinese && installed_) {
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
  }
  // Compared after the fallback, so a failed switch from Chinese to English ends here without a
  // retranslation.
  if (language == shown_) return;
  // Set before the engine calls, since `shown()` reads it.
  shown_ = language;
  if (engine_) {
    engine_->setUiLanguage(shown());
    engine_->retranslate();
  }
}

void registerLanguageTypes() {
  // Without C++ ownership the QML engine could delete an object it does not own.
  QQmlEngine::setObjectOwnership(&LanguageSwitch::instance(), QQmlEngine::CppOwnership);
  qmlRegisterSingletonInstance("Morvelo", 1, 0, "Language", &LanguageSwitch::instance());
}

}  // namespace app
