// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// The control bar's track popup: the audio tracks and the subtitle tracks as
// the core lists them now (read afresh when it opens), "关闭" and "加载字幕文件…".
Popup {
    id: menu
    objectName: "trackMenu"
    property var model
    padding: 6
    margins: 8
    width: 280
    modal: false
    // The open popup holds the keys: Escape closes it (and only it) instead of
    // reaching the screen, where it would leave fullscreen.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Theme.panelLight; radius: 6; border.color: Theme.line }
    onAboutToShow: { model.menuOpening(objectName); model.refreshTracks() }
    // Over the native video host the picture stays around the open menu.
    onOpened: {
        model.setMenuArea(objectName, background.mapToItem(null, 0, 0, background.width, background.height))
        if (byKeys) moveFocus(0)
    }
    // The keys go back to the screen as the popup starts to close and again once it
    // has closed (the toolkit hands them to the window then), unless a dialog or
    // another popup holds them: the focus owner decides.
    onAboutToHide: model.menuClosing(objectName)
    onClosed: {
        model.setMenuArea(objectName, Qt.rect(0, 0, 0, 0))
        Qt.callLater(() => model.menuClosing(objectName))
    }

    // Opened by keys (Enter on the focused tracks button): the focus goes to the
    // current row and Up and Down move it over the rows that can be picked.
    property bool byKeys: false
    function rows() {
        var shown = []
        for (var i = 0; i < rowColumn.children.length; ++i) {
            var r = rowColumn.children[i]
            if (r.header === false && r.visible && r.enabled) shown.push(r)
        }
        return shown
    }
    function moveFocus(step) {
        var shown = rows()
        if (shown.length === 0) return
        var at = shown.findIndex(r => r.activeFocus)
        if (at < 0) at = Math.max(shown.findIndex(r => r.current), 0)
        else at = Math.min(Math.max(at + step, 0), shown.length - 1)
        shown[at].forceActiveFocus(Qt.TabFocusReason)
    }

    contentItem: Column {
        id: rowColumn
        width: menu.availableWidth
        Keys.onUpPressed: menu.moveFocus(-1)
        Keys.onDownPressed: menu.moveFocus(1)
        MenuRow { header: true; width: parent.width; text: qsTr("音轨") }
        MenuRow {
            visible: menu.model.audioTracks.count === 0
            width: parent.width
            enabled: false
            text: qsTr("无")
        }
        Repeater {
            model: menu.model.audioTracks
            MenuRow {
                required property int index
                required property var trackId
                required property string label
                required property bool selected
                objectName: "audioTrackRow" + index
                width: parent.width
                text: label
                current: selected
                onClicked: { menu.close(); menu.model.selectAudioTrack(trackId) }
            }
        }
        MenuRow { header: true; width: parent.width; text: qsTr("字幕") }
        MenuRow {
            objectName: "subtitleOffRow"
            width: parent.width
            text: qsTr("关闭")
            current: menu.model.subtitleTracks.selectedIndex < 0
            onClicked: { menu.close(); menu.model.selectSubtitleTrack(0) }
        }
        Repeater {
            model: menu.model.subtitleTracks
            MenuRow {
                required property int index
                required property var trackId
                required property string label
                required property bool selected
                objectName: "subtitleTrackRow" + index
                width: parent.width
                text: label
                current: selected
                onClicked: { menu.close(); menu.model.selectSubtitleTrack(trackId) }
            }
        }
        MenuRow {
            objectName: "loadSubtitleRow"
            width: parent.width
            text: qsTr("加载字幕文件…")
            enabled: menu.model.nowPlaying.hasMedia
            onClicked: { menu.close(); menu.model.loadSubtitleFile() }
        }
    }
}
