// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's language, one for the process: it holds the English translation
// (data/translations/morvelo_en.qm) and installs it while English is shown. A
// choice in the settings applies at once: the QML engine re-reads every qsTr()
// and whatever C++ built a text from a translation rebuilds it on changed().
// QML sees it as the singleton Morvelo.Language.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTranslator>
#include <memory>

#include "settings/ui_language.h"

class QQmlEngine;

namespace app {

class SettingsStore;

class LanguageSwitch : public QObject {
  Q_OBJECT
  // What the user chose: 0 the session's language, 1 Chinese, 2 English.
  Q_PROPERTY(int choice READ choice NOTIFY changed)
  // The language shown: "zh" or "en".
  Q_PROPERTY(QString shown READ shown NOTIFY changed)

 public:
  static LanguageSwitch& instance();

  // Applies the remembered choice (the session's language when none is), before
  // the screen is loaded; `engine` is retranslated on every later change.
  void start(const QString& translationsFolder, std::shared_ptr<SettingsStore> settings, QQmlEngine* engine);
  // Back to the screen's own texts, the translation removed (at exit, between tests).
  void stop();

  int choice() const { return static_cast<int>(choice_); }
  QString shown() const {
    return shown_ == UiLanguage::english ? QStringLiteral("en") : QStringLiteral("zh");
  }
  UiLanguage shownLanguage() const { return shown_; }

  // Shows the chosen language now and remembers the choice.
  Q_INVOKABLE void choose(int choice);

 signals:
  void changed();

 private:
  LanguageSwitch() = default;
  void show(UiLanguage language);

  QString folder_;
  std::shared_ptr<SettingsStore> settings_;
  QPointer<QQmlEngine> engine_;
  QTranslator translator_;
  bool installed_ = false;
  bool saidMissing_ = false;  // that the translation file is missing, once a run
  LanguageChoice choice_ = LanguageChoice::session;
  UiLanguage shown_ = UiLanguage::chinese;
};

void registerLanguageTypes();

}  // namespace app
