// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The control bar: seek row, divider, and the button row with its two groups.
Rectangle {
    id: bar
    property var model
    readonly property var classes: { model.chrome.showPlaylist; return model.barClasses(width) }
    height: Theme.barHeight
    color: Theme.panel

    // Keyboard navigation (F6 brings the keys here): Tab and Shift+Tab go round the
    // shown controls in visual order (Escape, on the screen, hands the keys back).
    function controls() {
        return [seek, playPause, stop, back, forward, openFile, openUrl, chapterButton, volume,
                tracksButton, fullscreen, playlist, settings].filter(c => c.visible && c.enabled)
    }
    function focusFirst() {
        var shown = controls()
        if (shown.length === 0) return false
        shown[0].forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    function moveFocus(step) {
        var shown = controls()
        if (shown.length === 0) return
        var at = shown.findIndex(c => c.activeFocus)
        var next = at < 0 ? 0 : (at + step + shown.length) % shown.length
        shown[next].forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Tab && event.modifiers === Qt.NoModifier) moveFocus(1)
        else if (event.key === Qt.Key_Backtab) moveFocus(-1)
        else return
        event.accepted = true
    }

    // A shown bar takes the pointer: a click or double click on its background
    // reaches nothing beneath (in fullscreen the video lies under it). A hidden bar
    // is disabled, and then clicks pass through to the video.
    MouseArea {
        objectName: "controlBarPointerBlocker"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        anchors.fill: parent
        Item { width: 1; height: 6 }
        Item {
            width: parent.width; height: 14
            z: 1  // the seek bar's tip may lie over the button row
            Rectangle {
                visible: !bar.model.nowPlaying.hasMedia
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width; height: 2; color: "black"
            }
            TrackSlider {
                id: seek
                objectName: "seekSlider"
                Accessible.name: qsTr("播放进度")
                Accessible.description: bar.model.transport.timeText
                // The keys step as the screen's arrows do (quick presses add up).
                Keys.onLeftPressed: bar.model.seekStep(-10)
                Keys.onRightPressed: bar.model.seekStep(10)
                Accessible.onDecreaseAction: bar.model.seekStep(-10)
                Accessible.onIncreaseAction: bar.model.seekStep(10)
                visible: bar.model.nowPlaying.hasMedia
                anchors.fill: parent
                from: 0
                to: bar.model.transport.duration > 0 ? bar.model.transport.duration : 1
                onPressedChanged: {
                    if (pressed) bar.model.seekDragStarted()
                    else bar.model.seekDragEnded(value)
                }
                onMoved: if (pressed) bar.model.seekDragMoved(value)
                function follow() {
                    if (pressed) return
                    var p = bar.model.transport.seeking ? bar.model.transport.seekValue : bar.model.transport.position
                    value = Math.min(Math.max(p, 0), to)
                }
                Connections {
                    target: bar.model.transport
                    function onPositionChanged() { seek.follow() }
                    function onSeekingChanged() { seek.follow() }
                    function onSeekValueChanged() { seek.follow() }
                    function onDurationChanged() { seek.follow() }
                }
                Component.onCompleted: follow()
            }
            CachedRanges {
                objectName: "cachedRanges"
                visible: seek.visible
                anchors.fill: parent
                ranges: bar.model.stream.cachedRanges
                duration: bar.model.transport.duration
                playheadX: seek.thumbX
            }
            // The picture of the time under the pointer, above the tip that names it.
            SeekPreview {
                objectName: "seekPreview"
                preview: bar.model.preview
                hovered: seekTimeline.hovered && seek.visible && seek.to > 1
                hoverX: seekTimeline.hoverX
                hoverTime: seekTimeline.hoverTime
                barWidth: seek.width
                gap: seekTimeline.tipAbove ? seekTimeline.tipHeight + 16 : 12
                holes: bar.model
            }
            // The wheel over the bar seeks, 5 s a notch; it never reaches the video's volume wheel beneath.
            MouseArea {
                objectName: "seekWheelArea"
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                onWheel: (wheel) => { bar.model.seekWheel(wheel.angleDelta.y); wheel.accepted = true }
            }
            SeekTimeline {
                id: seekTimeline
                objectName: "seekTimeline"
                visible: seek.visible
                anchors.fill: parent
                timeline: bar.model.timeline
            }
        }
        Item { width: 1; height: 6 }
        Rectangle { width: parent.width; height: 0.6; color: "black" }
        RowLayout {
            width: parent.width
            height: bar.height - 26.6
            spacing: 0
            Item { Layout.preferredWidth: 10 }
            IconButton {
                id: playPause
                objectName: "playPauseButton"
                // What a press does: the same word as the icon shows.
                text: bar.model.transport.playing ? qsTr("暂停") : qsTr("播放")
                iconName: bar.model.transport.playing ? "pause" : "play"
                tip: qsTr("播放/暂停 (空格)")
                onClicked: bar.model.playPauseClicked()
            }
            IconButton {
                id: stop
                objectName: "stopButton"
                text: qsTr("停止")
                iconName: "stop"; tip: qsTr("停止"); onClicked: bar.model.stopClicked()
            }
            IconButton {
                id: back
                objectName: "backButton"
                text: qsTr("后退 10 秒")
                iconName: "skip_previous"
                tip: qsTr("后退 10 秒 (←)")
                onClicked: bar.model.seekStep(-10)
            }
            IconButton {
                id: forward
                objectName: "forwardButton"
                text: qsTr("前进 10 秒")
                iconName: "skip_next"
                tip: qsTr("前进 10 秒 (→)")
                onClicked: bar.model.seekStep(10)
            }
            IconButton {
                id: openFile
                objectName: "openFileButton"
                text: qsTr("打开文件")
                iconName: "folder_open"
                tip: qsTr("打开文件 (Ctrl+O)")
                onClicked: bar.model.openFile()
            }
            IconButton {
                id: openUrl
                objectName: "openUrlButton"
                text: qsTr("打开网址")
                visible: !bar.classes.narrow
                iconName: "link"
                tip: qsTr("打开网址 (Ctrl+L)")
                onClicked: bar.model.openUrl()
            }
            Item { Layout.preferredWidth: 8 }
            Text {
                id: timeText
                objectName: "timeText"
                Layout.fillWidth: true
                // The whole text's width: an elided Text reports its cut width as its
                // implicit one, which held the time cut once it grew ("00:07 / 00:···").
                Layout.maximumWidth: Math.ceil(timeMetrics.advanceWidth)
                TextMetrics { id: timeMetrics; font: timeText.font; text: timeText.text }
                text: bar.model.transport.timeText
                color: "white"
                font.pixelSize: 11
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            // The speed, whenever it is not normal.
            Text {
                objectName: "speedText"
                visible: text !== ""
                Layout.leftMargin: 8
                text: bar.model.options.speedText
                color: Theme.accent
                font.pixelSize: 11
                font.family: Theme.uiFont
            }
            ChapterButton {
                id: chapterButton
                objectName: "chapterButton"
                Layout.leftMargin: 4
                model: bar.model
            }
            Item { Layout.fillWidth: true }
            Image {
                visible: !bar.classes.narrow
                Layout.preferredWidth: 18; Layout.preferredHeight: 18
                sourceSize: Qt.size(36, 36)
                source: bar.model.transport.muted ? "icons/volume_off.svg" : "icons/volume_up.svg"
            }
            TrackSlider {
                id: volume
                objectName: "volumeSlider"
                Accessible.name: qsTr("音量")
                // The keys step as the screen's Up and Down do.
                Keys.onLeftPressed: bar.model.volumeStep(-5)
                Keys.onRightPressed: bar.model.volumeStep(5)
                Accessible.onDecreaseAction: bar.model.volumeStep(-5)
                Accessible.onIncreaseAction: bar.model.volumeStep(5)
                visible: !bar.classes.narrow
                Layout.preferredWidth: bar.classes.volumeWidth
                from: 0; to: 100
                onMoved: bar.model.volumeMoved(value)
                // Set, not bound: a drag would break a binding, and keys change the volume too.
                // Muted shows as an empty track; the level comes back on unmute.
                function follow() {
                    if (!pressed) value = bar.model.transport.muted ? 0 : Math.min(Math.max(bar.model.transport.volume, 0), 100)
                }
                Connections {
                    target: bar.model.transport
                    function onVolumeChanged() { volume.follow() }
                    function onMutedChanged() { volume.follow() }
                }
                Component.onCompleted: follow()
            }
            Item { visible: !bar.classes.narrow; Layout.preferredWidth: 6 }
            IconButton {
                id: tracksButton
                objectName: "tracksButton"
                text: qsTr("音轨与字幕")
                visible: !bar.classes.narrow
                iconName: "subtitles"
                tip: qsTr("音轨与字幕 (# / J)")
                onClicked: {
                    if (!trackMenu.active) trackMenu.active = true
                    var menu = trackMenu.item
                    menu.byKeys = tracksButton.activeFocus
                    // Above the button, its right edge at the button's.
                    menu.x = tracksButton.width - menu.width
                    menu.y = -menu.implicitHeight - 6
                    menu.open()
                }
                Loader {
                    id: trackMenu
                    active: false
                    sourceComponent: TrackMenu { parent: tracksButton; model: bar.model }
                }
            }
            IconButton {
                id: fullscreen
                objectName: "fullscreenButton"
                text: bar.model.chrome.fullscreen ? qsTr("退出全屏") : qsTr("全屏")
                iconName: bar.model.chrome.fullscreen ? "fullscreen_exit" : "fullscreen"
                tip: bar.model.chrome.fullscreen ? qsTr("退出全屏 (F)") : qsTr("全屏 (F)")
                onClicked: bar.model.toggleFullscreen()
            }
            IconButton {
                id: playlist
                objectName: "playlistButton"
                text: qsTr("播放列表")
                visible: bar.classes.showPlaylistButton
                iconName: "queue_music"
                tip: qsTr("播放列表 (P)")
                onClicked: bar.model.togglePlaylist()
            }
            IconButton {
                id: settings
                objectName: "settingsButton"
                text: qsTr("设置")
                iconName: "settings"
                tip: qsTr("设置")
                onClicked: bar.model.openSettings()
            }
            Item { Layout.preferredWidth: 10 + (bar.model.chrome.showPlaylist ? Theme.panelWidth : 0) }
        }
    }
}
