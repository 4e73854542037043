#include "desktop_session/desktop_session.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>

#include "async/error_scope.h"
#include "desktop_session/mpris.h"
#include "desktop_session/session_log.h"
#include "screen/video_player_screen_model.h"

namespace app {

DesktopSession::DesktopSession(VideoPlayerScreenModel& model) : model_(model) {
  // Items are path bytes ("aay"), not text.
  qDBusRegisterMetaType<QByteArrayList>();
  bus_ = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
  if (!bus_->isConnected()) {
    reportSessionLine(
        "desktop session: no session bus; playing without the media-player interface, the screensaver "
        "inhibition and one window for every start");
    bus_.reset();
  } else {
    mpris_ = new MprisObject(model_, this);
    mpris_->registerOn(*bus_);
    mprisName_ = kMprisService;
    // A second instance (--new-window) takes a name of its own.
    if (!bus_->registerService(mprisName_)) {
      mprisName_ = QStringLiteral("%1.instance%2").arg(kMprisService).arg(::getpid());
      bus_->registerService(mprisName_);
    }
    instance_ = new QObject(this);
    new InstanceAdaptor(instance_, *this);
    bus_->registerObject(kInstancePath, instance_);
    ownsInstanceName_ = bus_->registerService(kInstanceService);
  }
  inhibitor_ = std::make_unique<ScreenSaverInhibitor>(bus_.get());
  connect(&model_, &VideoPlayerScreenModel::changed, this, &DesktopSession::onModelChanged);
}

DesktopSession::~DesktopSession() {
  inhibitor_.reset();
  if (bus_) {
    if (ownsInstanceName_) bus_->unregisterService(kInstanceService);
    if (!mprisName_.isEmpty()) bus_->unregisterService(mprisName_);
    bus_->unregisterObject(kInstancePath);
    if (mpris_) mpris_->unregisterFrom(*bus_);
  }
}

void DesktopSession::openItems(const QByteArrayList& items) {
  std::vector<std::string> list;
  for (const QByteArray& item : items)
    if (!item.isEmpty()) list.emplace_back(item.constData(), static_cast<size_t>(item.size()));
  if (!list.empty()) model_.openItems(std::move(list));
  if (mpris_) mpris_->raise();
}

// Video plays: not paused, not stopped, and a picture shown (a video track chosen
// that is not an audio file's cover). Read from the tracks the screen knows, so a
// change of item is seen once the new item's tracks are, not before.
void DesktopSession::onModelChanged() {
  auto s = model_.state();
  bool picture = false;
  for (const MediaTrack& track : s->tracks().ofKind(TrackKind::video))
    picture = picture || (track.selected && !track.albumArt);
  inhibitor_->setWanted(s->isPlaying() && picture);
}

}  // namespace app
