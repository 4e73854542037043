// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's chrome as QML sees it: start-up, fullscreen and its controls, the
// error and the notice (texts shortened, see shortened_text.h), the statistics
// overlay, a drag over the window and the side panel.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/property_changes.h"

namespace app {

class VideoPlayerScreenState;

class ChromeModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool initialized READ initialized NOTIFY initializedChanged)
  Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
  Q_PROPERTY(bool showControls READ showControls NOTIFY showControlsChanged)
  Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)
  // A short message over the video that leaves by itself (a refused drop while media plays).
  Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY hasNoticeChanged)
  Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
  Q_PROPERTY(
      QString noticeAction READ noticeAction NOTIFY noticeActionChanged)  // a button's label, "" for none
  Q_PROPERTY(bool showDebugInfo READ showDebugInfo NOTIFY showDebugInfoChanged)
  // The statistics overlay's lines, "key: value" each.
  Q_PROPERTY(QVariantList debugInfo READ debugInfo NOTIFY debugInfoChanged)
  Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
  Q_PROPERTY(bool showPlaylist READ showPlaylist NOTIFY showPlaylistChanged)
  Q_PROPERTY(int playlistTabIndex READ playlistTabIndex NOTIFY playlistTabIndexChanged)

 public:
  explicit ChromeModel(QObject* parent = nullptr) : QObject(parent) {}

  void read(const VideoPlayerScreenState& s);
  void notify() { changes_.emitAll(this); }

  bool initialized() const { return initialized_; }
  bool fullscreen() const { return fullscreen_; }
  bool showControls() const { return showControls_; }
  bool hasError() const { return hasError_; }
  QString error() const { return error_; }
  bool hasNotice() const { return hasNotice_; }
  QString notice() const { return notice_; }
  QString noticeAction() const { return noticeAction_; }
  bool showDebugInfo() const { return showDebugInfo_; }
  QVariantList debugInfo() const { return debugInfo_; }
  bool dragging() const { return dragging_; }
  bool showPlaylist() const { return showPlaylist_; }
  int playlistTabIndex() const { return playlistTabIndex_; }

 signals:
  void initializedChanged();
  void fullscreenChanged();
  void showControlsChanged();
  void hasErrorChanged();
  void errorChanged();
  void hasNoticeChanged();
  void noticeChanged();
  void noticeActionChanged();
  void showDebugInfoChanged();
  void debugInfoChanged();
  void draggingChanged();
  void showPlaylistChanged();
  void playlistTabIndexChanged();

 private:
  void readTexts(const VideoPlayerScreenState& s);

  PropertyChanges<ChromeModel> changes_;
  bool initialized_ = false;
  bool fullscreen_ = false;
  bool showControls_ = false;
  bool hasError_ = false;
  bool hasNotice_ = false;
  bool showDebugInfo_ = false;
  bool dragging_ = false;
  bool showPlaylist_ = false;
  int playlistTabIndex_ = 0;
  // The texts as the screen has them: each shown text is made again only when its source changed.
  std::optional<std::string> errorSource_;
  std::optional<std::string> noticeSource_;
  std::string noticeActionSource_;
  std::vector<std::pair<std::string, std::string>> debugSource_;
  QString error_;
  QString notice_;
  QString noticeAction_;
  QVariantList debugInfo_;
};

}  // namespace app
