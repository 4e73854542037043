// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The 240 px side panel with its two tabs: the default album and the file browser.
Rectangle {
    id: panel
    property var model
    width: Theme.panelWidth
    color: Theme.panel

    // Keyboard navigation (F6 brings the keys here): the selected tab, then the
    // lists of its page; Tab and Shift+Tab go round them, Left and Right on a tab
    // switch tabs, Up and Down move in a list and Enter plays its row.
    function controls() {
        var shown = [tabs.itemAt(panel.model.chrome.playlistTabIndex)]
        if (panel.model.chrome.playlistTabIndex === 0) shown.push(queueTab.keyList)
        else shown.push(recentList.keyList, fileBrowser.keyList)
        return shown.filter(c => c && c.visible)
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
        shown[at < 0 ? 0 : (at + step + shown.length) % shown.length].forceActiveFocus(Qt.TabFocusReason)
    }
    function switchTab(index) {
        panel.model.selectPlaylistTab(index)
        tabs.itemAt(index).forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Tab && event.modifiers === Qt.NoModifier) moveFocus(1)
        else if (event.key === Qt.Key_Backtab) moveFocus(-1)
        else return
        event.accepted = true
    }

    // The panel takes the pointer: clicks and double clicks on it reach nothing
    // beneath (the seek slider, the video area's double tap). Only the tabs react.
    // The wheel too ends here: a list at its end passes it on, and beneath lies
    // the video area, where it would change the volume.
    MouseArea {
        objectName: "playlistPanelPointerBlocker"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => { wheel.accepted = true }
    }

    Rectangle { width: 1; height: parent.height; color: Theme.line }

    Column {
        anchors.fill: parent
        Rectangle {
            width: parent.width; height: 40
            color: Theme.panelLight
            // Under the tabs, so the selected tab's underline is drawn over it.
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }
            Row {
                anchors.fill: parent
                Accessible.role: Accessible.PageTabList
                Repeater {
                    id: tabs
                    model: [qsTr("默认专辑"), qsTr("此电脑")]
                    Rectangle {
                        readonly property bool selected: panel.model.chrome.playlistTabIndex === index
                        objectName: "playlistTab" + index
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData
                        Accessible.selectable: true
                        Accessible.selected: selected
                        Accessible.onPressAction: panel.model.selectPlaylistTab(index)
                        Keys.onLeftPressed: panel.switchTab(0)
                        Keys.onRightPressed: panel.switchTab(1)
                        Rectangle {
                            objectName: "focusRing"
                            anchors.fill: parent
                            anchors.margins: 2
                            visible: parent.activeFocus
                            color: "transparent"
                            border.width: 2
                            border.color: Theme.accent
                        }
                        width: panel.width / 2; height: 40
                        color: selected ? Theme.panel : "transparent"
                        Text {
                            anchors.centerIn: parent
                            text: modelData
                            font.family: Theme.uiFont
                            font.pixelSize: 13
                            font.weight: parent.selected ? 600 : 400
                            color: parent.selected ? "white" : Theme.dimText
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width; height: 2
                            color: parent.selected ? Theme.accent : "transparent"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: panel.model.selectPlaylistTab(index)
                        }
                    }
                }
            }
        }
        Item {
            width: parent.width; height: parent.height - 40
            QueueList {
                id: queueTab
                objectName: "queueTab"
                visible: panel.model.chrome.playlistTabIndex === 0
                anchors.fill: parent
                screenModel: panel.model
            }
            Column {
                visible: panel.model.chrome.playlistTabIndex !== 0
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                RecentList {
                    id: recentList
                    objectName: "recentList"
                    width: parent.width
                    screenModel: panel.model
                }
                FileBrowser {
                    id: fileBrowser
                    objectName: "fileBrowser"
                    width: parent.width
                    height: parent.height - recentList.height - parent.spacing
                    screenModel: panel.model
                }
            }
        }
    }
}
