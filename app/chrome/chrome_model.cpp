// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrome/chrome_model.h"

#include "chrome/shortened_text.h"
#include "screen/video_player_screen_state.h"

namespace app {

// Copies the screen's state into the values that QML reads. read() hands each new value to
// changes_ together with its signal, and notify() is the separate step that has changes_ emit.
// Texts take a longer way through readTexts(), which keeps each source beside the text made from
// it.
void ChromeModel::read(const VideoPlayerScreenState& s) {
  const ScreenChrome& chrome = s.chrome();
  changes_.set(initialized_, s.isInitialized(), &ChromeModel::initializedChanged);
  changes_.set(fullscreen_, chrome.isFullscreen(), &ChromeModel::fullscreenChanged);
  changes_.set(showControls_, chrome.showControls(), &ChromeModel::showControlsChanged);
  changes_.set(hasError_, s.errorMessage().has_value(), &ChromeModel::hasErrorChanged);
  changes_.set(hasNotice_, chrome.notice().has_value(), &ChromeModel::hasNoticeChanged);
  changes_.set(showDebugInfo_, chrome.showDebugInfo(), &ChromeModel::showDebugInfoChanged);
  changes_.set(dragging_, s.isDragging(), &ChromeModel::draggingChanged);
  changes_.set(showPlaylist_, s.panel().shown(), &ChromeModel::showPlaylistChanged);
  changes_.set(playlistTabIndex_, s.panel().tabIndex(), &ChromeModel::playlistTabIndexChanged);
  readTexts(s);
}

void ChromeModel::readTexts(const VideoPlayerScreenState& s) {
  const ScreenChrome& chrome = s.chrome();
  // The source is compared rather than error_, which may hold a shortened form that would differ
  // from it on each read. Both sides are optional, so an error that goes away counts as a change
  // too and empties error_.
  if (s.errorMessage() != errorSource_) {
    errorSource_ = s.errorMessage();
    changes_.set(error_, errorSource_ ? shortenedText(*errorSource_) : QString(), &ChromeModel::errorChanged);
  }
  if (chrome.notice() != noticeSource_) {
    noticeSource_ = chrome.notice();
    changes_.set(notice_, shortenedText(noticeSource_.value_or("")), &ChromeModel::noticeChanged);
  }
  if (chrome.noticeAction() != noticeActionSource_) {
    noticeActionSource_ = chrome.noticeAction();
    // The button's label is the one text here that is not shortened.
    changes_.set(noticeAction_, QString::fromStdString(noticeActionSource_),
                 &ChromeModel::noticeActionChanged);
  }
  if (chrome.debugInfo() != debugSource_) {
    debugSource_ = chrome.debugInfo();
    QVariantList lines;
    for (auto& [key, value] : debugSource_)
      lines << shortenedText(QString::fromStdString(key + ": ") + shortenedText(value));
    changes_.set(debugInfo_, std::move(lines), &ChromeModel::debugInfoChanged);
  }
}

}  // namespace app
