// The player's place in the desktop session, over the session bus: the media
// player interface (MPRIS), keeping the screen on while video plays, and taking
// the items of a second start ("Open with" while the player runs). Without a
// session bus it says so once and only holds off the X server's screensaver.
#pragma once

#include <QByteArrayList>
#include <QDBusAbstractAdaptor>
#include <QObject>
#include <QString>
#include <memory>

#include "desktop_session/screensaver_inhibitor.h"

class QDBusConnection;

namespace app {

class VideoPlayerScreenModel;
class MprisObject;

class DesktopSession : public QObject {
  Q_OBJECT
 public:
  // The bus name a second start looks for, its object and interface.
  static constexpr const char* kInstanceService = "org.morvelo.Morvelo";
  static constexpr const char* kInstancePath = "/org/morvelo/Morvelo";
  static constexpr const char* kInstanceInterface = "org.morvelo.Morvelo";
  static constexpr const char* kMprisService = "org.mpris.MediaPlayer2.morvelo";

  explicit DesktopSession(VideoPlayerScreenModel& model);
  ~DesktopSession() override;

  // A second start's items: the first plays, the rest join the queue; the window comes up.
  void openItems(const QByteArrayList& items);
  const QString& mprisName() const { return mprisName_; }

 private:
  void onModelChanged();

  VideoPlayerScreenModel& model_;
  std::unique_ptr<QDBusConnection> bus_;
  MprisObject* mpris_ = nullptr;
  QObject* instance_ = nullptr;
  QString mprisName_;
  bool ownsInstanceName_ = false;
  std::unique_ptr<ScreenSaverInhibitor> inhibitor_;
};

class InstanceAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.morvelo.Morvelo")
 public:
  InstanceAdaptor(QObject* object, DesktopSession& session)
      : QDBusAbstractAdaptor(object), session_(session) {}
 public slots:
  // Path bytes or URLs, as a command line names them.
  void Open(const QByteArrayList& items) { session_.openItems(items); }

 private:
  DesktopSession& session_;
};

}  // namespace app
