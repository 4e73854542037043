// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo
import Morvelo.Platform

// The player screen: keys, drops, the body (the busy indicator while it starts,
// then the layouts, with an error text over their video area) and the playlist
// panel over it. Every decision is made by the model.
FocusScope {
    id: screen
    objectName: "videoPlayerScreen"
    focus: true
    property alias model: model

    VideoPlayerScreenModel {
        id: model
        // The keyboard's owner (the model's side of it) decides who has the keys: it
        // hears which dialog is shown, and hands the keys to the screen here.
        dialogOpen: shown(urlDialog) || shown(settingsDialog) || shown(fileDialog)
        onFocusRequested: controlKeys.toScreen()
        onControlsFocusRequested: controlKeys.toControl()
        // A dialog opened from a control: as it closes, the toolkit gives the keys
        // back to the screen, not to the control (the focus owner decides).
        onDialogOpenChanged: if (dialogOpen) controlKeys.letGo(controlKeys.lastControl)
        onUrlDialogRequested: (prefill) => made(urlDialog).openWith(prefill)
        onSettingsDialogRequested: made(settingsDialog).open()
    }
    Connections {
        target: model.chrome
        function onShowPlaylistChanged() { if (model.chrome.showPlaylist && !playlistPanel.active) made(playlistPanel) }
    }

    // The panel and the dialogs are made the first time they are wanted and kept
    // from then on: a player that only plays never loads or holds them.
    function made(loader) {
        loader.active = true
        return loader.item
    }
    // A dialog that has started to close no longer counts as open: its exit
    // transition still shows, but the screen's keys work again from then on.
    function shown(loader) { return loader.item !== null && loader.item.visible && !loader.item.closing }

    AdjustKeys { id: adjustKeys; adjust: model.adjust }

    // F6 and the keys over the bar's and the panel's controls.
    ControlKeys {
        id: controlKeys
        screenItem: screen
        screenModel: model
        groups: [bodyLoader.item ? bodyLoader.item.bar : null,
                 playlistPanel.item && model.chrome.showPlaylist ? playlistPanel.item : null].filter(g => g)
    }

    Keys.onPressed: (event) => {
        var mods = event.modifiers & (Qt.ControlModifier | Qt.ShiftModifier | Qt.AltModifier | Qt.MetaModifier)
        if (!model.dialogOpen && adjustKeys.handle(event, mods)) { event.accepted = true; return }
        if (mods === Qt.ControlModifier) {
            if (event.key === Qt.Key_Q) { model.quit(); event.accepted = true; return }
            if (model.dialogOpen) return
            switch (event.key) {
            case Qt.Key_O: model.openFile(); break
            case Qt.Key_L: model.openUrl(); break
            case Qt.Key_S: model.saveQueue(); break
            case Qt.Key_Left: model.timeline.previousChapter(); break
            case Qt.Key_Right: model.timeline.nextChapter(); break
            default: return
            }
            event.accepted = true
            return
        }
        // "#" is Shift+3 on most layouts: it is known by its text.
        if (event.text === "#" && !(mods & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
            if (model.dialogOpen) return
            if (!event.isAutoRepeat) model.cycleAudioTrack()
            event.accepted = true
            return
        }
        if (mods !== 0) return
        switch (event.key) {
        case Qt.Key_F6: controlKeys.cycle(); break
        case Qt.Key_Tab: model.toggleDebugInfo(); break
        case Qt.Key_Escape:
            // A control of the bar or the panel hands the keys back to the screen first.
            if (controlKeys.inControls(screen.Window.activeFocusItem)) { model.leaveControls(); break }
            if (!model.chrome.fullscreen && !model.stream.connecting) return
            model.escapePressed(); break
        case Qt.Key_Left: model.seekStep(-10); break
        case Qt.Key_Right: model.seekStep(10); break
        default:
            if (model.dialogOpen || !screenKey(event)) return
        }
        event.accepted = true
    }

    // The keys people reach for. Toggles act once per press, not on auto-repeat.
    function screenKey(event) {
        switch (event.key) {
        case Qt.Key_Space: if (!event.isAutoRepeat) model.playPauseClicked(); return true
        case Qt.Key_F: if (!event.isAutoRepeat) model.toggleFullscreen(); return true
        case Qt.Key_M: if (!event.isAutoRepeat) model.toggleMute(); return true
        case Qt.Key_Up: model.volumeStep(5); return true
        case Qt.Key_Down: model.volumeStep(-5); return true
        case Qt.Key_PageDown: model.playNextInQueue(); return true
        case Qt.Key_PageUp: model.playPreviousInQueue(); return true
        case Qt.Key_BracketLeft: model.stepSpeed(-1); return true
        case Qt.Key_BracketRight: model.stepSpeed(1); return true
        case Qt.Key_Backspace: model.resetSpeed(); return true
        case Qt.Key_L: if (!event.isAutoRepeat) model.cycleLoop(); return true
        case Qt.Key_N: if (!event.isAutoRepeat) model.toggleNormalize(); return true
        case Qt.Key_R: if (!event.isAutoRepeat) model.toggleShuffle(); return true
        case Qt.Key_S: if (!event.isAutoRepeat) model.takeScreenshot(); return true
        case Qt.Key_P: if (!event.isAutoRepeat) model.togglePlaylist(); return true
        case Qt.Key_J: if (!event.isAutoRepeat) model.cycleSubtitleTrack(); return true
        case Qt.Key_Period: model.frameStep(true); return true
        case Qt.Key_Comma: model.frameStep(false); return true
        case Qt.Key_B: if (!event.isAutoRepeat) model.timeline.stepLoop(); return true
        }
        return false
    }

    DropArea {
        anchors.fill: parent
        onEntered: (drag) => { drag.accept(Qt.CopyAction); model.dragEntered() }
        onExited: model.dragExited()
        onDropped: (drop) => { model.dropped(drop.urls); drop.accept(Qt.CopyAction) }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"

        BusyIndicator {
            objectName: "busyIndicator"
            visible: !model.chrome.hasError && !model.chrome.initialized
            running: visible
            anchors.centerIn: parent
        }
        // Once the screen is up the layouts stay through an error, the control bar
        // included: the error text stands where the video is.
        Loader {
            id: bodyLoader
            anchors.fill: parent
            active: model.chrome.initialized
            sourceComponent: layouts
        }
        Text {
            objectName: "errorText"
            visible: model.chrome.hasError
            readonly property real areaHeight: bodyLoader.item ? bodyLoader.item.videoAreaHeight : parent.height
            x: (parent.width - width) / 2
            y: Math.max(0, (areaHeight - height) / 2)
            width: Math.min(implicitWidth, parent.width - 40)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: "Error: " + model.chrome.error
            color: "white"
        }
    }

    Component {
        id: layouts
        Item {
            id: body
            readonly property alias bar: controlBar
            // One layout pass per change of the size or of what else the layout reads
            // (the video's aspect, fullscreen, the controls, the backend, the panel).
            readonly property var lay: { model.video.layoutRevision; return model.layout(width, height) }
            readonly property bool nativeMode: model.video.renderBackend === 2
            readonly property bool barFloats: model.chrome.fullscreen && !nativeMode
            readonly property bool barShown: !model.chrome.fullscreen || model.chrome.showControls
            readonly property real videoAreaHeight: videoArea.height

            // Qt re-sends hover at the same place on every redraw: only real moves count.
            HoverHandler {
                property point last: Qt.point(-1, -1)
                onPointChanged: {
                    var p = point.scenePosition
                    if (p.x === last.x && p.y === last.y) return
                    last = p
                    model.mouseMoved()
                }
            }

            Rectangle {
                id: videoArea
                objectName: "videoArea"
                width: parent.width
                height: body.barFloats ? parent.height : Math.max(0, parent.height - Theme.barHeight)
                color: "black"
                Item {
                    width: body.lay.areaWidth
                    height: parent.height
                    VideoBox {
                        objectName: "videoBox"
                        model: screen.model
                        width: body.lay.boxWidth
                        height: body.lay.boxHeight
                        x: body.lay.left
                        y: (parent.height - height) / 2
                    }
                }
                // A click on the picture also gives the keys back to the screen's shortcuts.
                TapHandler { onTapped: model.leaveControls(); onDoubleTapped: model.togglePlayPause() }
                TapHandler {
                    objectName: "videoAreaRightTap"
                    acceptedButtons: Qt.RightButton
                    onTapped: (eventPoint) => made(contextMenu).popup(videoArea, eventPoint.position.x, eventPoint.position.y)
                }
                // The wheel changes the volume as Up and Down do, one step per notch;
                // fine-grained wheels add up to a notch first.
                WheelHandler {
                    objectName: "videoAreaWheel"
                    property real pending: 0
                    onWheel: (event) => {
                        pending += event.angleDelta.y
                        while (pending >= 120) { model.volumeStep(5); pending -= 120 }
                        while (pending <= -120) { model.volumeStep(-5); pending += 120 }
                    }
                }

                StreamOverlay {
                    anchors.fill: parent
                    model: screen.model
                }

                // Media without a picture: its cover, title and artists, not a black box.
                SoundOnlyView {
                    objectName: "audioOnlyDisplay"
                    visible: model.nowPlaying.audioOnly && !model.chrome.hasError
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 40, 600)
                    nowPlaying: model.nowPlaying
                    coverSide: Math.max(96, Math.min(480, width, parent.height - 160))
                }

                // A notice over the playing video; in native mode the core draws it instead,
                // since the video host window covers this area.
                Rectangle {
                    objectName: "notice"
                    visible: model.chrome.hasNotice && !body.nativeMode
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 24
                    width: Math.min(noticeText.implicitWidth + 32 + noticeButton.width, parent.width - 40)
                    height: noticeText.implicitHeight + 16
                    radius: height / 2
                    color: "#CC1C1C1F"
                    Text {
                        id: noticeText
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        width: Math.min(implicitWidth, parent.parent.width - 72 - noticeButton.width)
                        elide: Text.ElideMiddle
                        text: model.chrome.notice
                        color: Theme.text
                        font.family: Theme.uiFont
                    }
                    NoticeAction {
                        id: noticeButton
                        objectName: "noticeAction"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        model: screen.model
                    }
                }
            }

            ControlBar {
                id: controlBar
                objectName: "controlBar"
                model: screen.model
                width: parent.width
                anchors.bottom: parent.bottom
                opacity: body.barShown ? 1 : 0
                enabled: body.barShown
                Behavior on opacity { enabled: model.chrome.fullscreen; NumberAnimation { duration: 250 } }
            }
            // In native mode the core draws the notice over the video; its button
            // sits over the bar, the one part of the view the video does not cover.
            NoticeAction {
                objectName: "noticeActionNative"
                visible: model.chrome.hasNotice && body.nativeMode && model.chrome.noticeAction !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                model: screen.model
            }
        }
    }

    Loader {
        id: playlistPanel
        active: false
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        visible: model.chrome.showPlaylist
        sourceComponent: PlaylistPanel {
            objectName: "playlistPanel"
            visible: model.chrome.showPlaylist
            model: screen.model
        }
    }

    Loader {
        id: contextMenu
        active: false
        sourceComponent: ContextMenu { model: screen.model }
    }

    // A dialog no longer counts as shown once it starts to close: the keyboard goes
    // back to the screen's shortcuts then, not after its exit transition, so keys
    // typed right after a click on its button are not lost.
    Loader {
        id: urlDialog
        active: false
        sourceComponent: UrlDialog { model: screen.model }
    }
    Loader {
        id: settingsDialog
        active: false
        sourceComponent: SettingsDialog { model: screen.model }
    }
    // The desktop's own file dialog where the platform theme offers one, else ours.
    // By file name, so that the dialogs' module too loads only when a file is picked.
    Loader {
        id: fileDialog
        active: false
        source: FilePicker.nativeDialog ? "VideoFileDialog.qml" : "PlayerFileDialog.qml"
    }
    Connections {
        target: fileDialog.item
        function onFinished() { model.requestFocus() }
    }
    Connections {
        target: FilePicker
        function onOpenRequested(nameFilter, patterns, folder) {
            var dialog = made(fileDialog)
            // Resolved at component completion the parent window is still null:
            // name the view's window for the desktop's dialog to sit over.
            if (FilePicker.nativeDialog) dialog.parentWindow = screen.Window.window
            dialog.openWith(nameFilter, patterns, folder)
        }
        function onSaveRequested(nameFilter, patterns, folder, name) {
            var dialog = made(fileDialog)
            if (FilePicker.nativeDialog) dialog.parentWindow = screen.Window.window
            dialog.saveWith(nameFilter, patterns, folder, name)
        }
    }
}
