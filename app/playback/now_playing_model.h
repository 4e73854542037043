// SPDX-License-Identifier: GPL-3.0-or-later
// What is loaded, as QML sees it: whether anything is, its name (shortened, see
// shortened_text.h) and whether it has no picture.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "playback/now_playing.h"
#include "screen/property_changes.h"

namespace app {

class VideoPlayerScreenState;

class NowPlayingModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY hasMediaChanged)
  Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
  // Media without a picture: the view shows its cover (else a music glyph), its
  // title (else its name), artists and album.
  Q_PROPERTY(bool audioOnly READ audioOnly NOTIFY audioOnlyChanged)
  Q_PROPERTY(QString title READ title NOTIFY titleChanged)
  Q_PROPERTY(QString artist READ artist NOTIFY artistChanged)
  Q_PROPERTY(QString album READ album NOTIFY albumChanged)
  // The cover's picture file as a URL; "" while there is none.
  Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY coverUrlChanged)

 public:
  explicit NowPlayingModel(QObject* parent = nullptr) : QObject(parent) {}

  void read(const VideoPlayerScreenState& s);
  void notify() { changes_.emitAll(this); }

  bool hasMedia() const { return hasMedia_; }
  QString displayName() const { return displayName_; }
  bool audioOnly() const { return audioOnly_; }
  QString title() const { return title_; }
  QString artist() const { return artist_; }
  QString album() const { return album_; }
  QString coverUrl() const { return coverUrl_; }

 signals:
  void hasMediaChanged();
  void displayNameChanged();
  void audioOnlyChanged();
  void titleChanged();
  void artistChanged();
  void albumChanged();
  void coverUrlChanged();

 private:
  PropertyChanges<NowPlayingModel> changes_;
  bool hasMedia_ = false;
  std::string name_;  // as the session has it; shortened again only when it changes
  QString displayName_;
  bool audioOnly_ = false;
  MediaTags tags_;  // as the record has them
  QString title_, artist_, album_;
  std::string coverFile_;
  QString coverUrl_;
};

}  // namespace app
