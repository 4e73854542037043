// SPDX-License-Identifier: GPL-3.0-or-later
// What is loaded, as QML sees it: whether anything is, its name (shortened, see
// shortened_text.h) and whether it has no picture.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "screen/property_changes.h"

namespace app {

class VideoPlayerScreenState;

class NowPlayingModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY hasMediaChanged)
  Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
  // Media without a picture: the view shows its name and a music glyph.
  Q_PROPERTY(bool audioOnly READ audioOnly NOTIFY audioOnlyChanged)

 public:
  explicit NowPlayingModel(QObject* parent = nullptr) : QObject(parent) {}

  void read(const VideoPlayerScreenState& s);
  void notify() { changes_.emitAll(this); }

  bool hasMedia() const { return hasMedia_; }
  QString displayName() const { return displayName_; }
  bool audioOnly() const { return audioOnly_; }

 signals:
  void hasMediaChanged();
  void displayNameChanged();
  void audioOnlyChanged();

 private:
  PropertyChanges<NowPlayingModel> changes_;
  bool hasMedia_ = false;
  std::string name_;  // as the session has it; shortened again only when it changes
  QString displayName_;
  bool audioOnly_ = false;
};

}  // namespace app
