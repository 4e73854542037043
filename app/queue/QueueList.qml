// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo

// The "默认专辑" tab: everything opened in this session, in order. The playing
// row is in the accent colour, a row that could not be opened is struck out. A
// double click plays a row; each row has a remove button, the header buttons
// that shuffle the order, save the queue as a playlist file, bring the playing
// row into view and clear the queue. A click takes no keyboard: the screen's
// shortcuts keep it; the panel's keyboard navigation brings the keys to the list
// (Up/Down, Enter plays, Delete removes).
// The list keeps its place when rows change. When the next row starts it follows
// it, as long as the row that played before was in view and the user has not
// scrolled for a while: someone who scrolled away to look for something keeps
// what they found.
Item {
    id: queue
    property var screenModel
    readonly property var rows: screenModel.queueRows
    // How long a scroll by the user holds the list where they put it.
    property int scrollHoldMs: 4000
    readonly property alias keyList: list

    Text {
        objectName: "queueEmpty"
        visible: queue.rows.count === 0
        anchors.centerIn: parent
        text: qsTr("暂无播放列表")
        font.family: Theme.uiFont
        font.pixelSize: 13
        color: Theme.dimText
    }

    Item {
        id: header
        visible: queue.rows.count > 0
        width: parent.width; height: 30
        Text {
            anchors.left: parent.left; anchors.leftMargin: 8
            anchors.right: headerButtons.left; anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: qsTr("%n 个视频", "", queue.rows.count)
            font.family: Theme.uiFont
            font.pixelSize: 12
            color: Theme.dimText
        }
        Row {
            id: headerButtons
            anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            HeaderButton {
                objectName: "queueShuffle"
                text: qsTr("随机")
                lit: queue.screenModel.options.shuffle
                onTapped: queue.screenModel.toggleShuffle()
            }
            HeaderButton {
                objectName: "queueSave"
                text: qsTr("保存")
                onTapped: queue.screenModel.saveQueue()
            }
            HeaderButton {
                objectName: "queueLocate"
                visible: queue.rows.currentIndex >= 0
                text: qsTr("定位")
                onTapped: list.showPlaying(ListView.Center)
            }
            HeaderButton {
                objectName: "queueClear"
                text: qsTr("清空")
                onTapped: queue.screenModel.clearQueue()
            }
        }
    }

    // A small text button of the header; `lit` shows a mode that is on. A tap
    // leaves the keys with the screen.
    component HeaderButton: Rectangle {
        id: button
        property alias text: label.text
        property bool lit: false
        signal tapped()
        width: label.implicitWidth + 12; height: 22; radius: 3
        color: hover.hovered ? "#3A3A40" : Theme.panelLight
        Text {
            id: label
            anchors.centerIn: parent
            font.family: Theme.uiFont
            font.pixelSize: 12
            color: button.lit ? Theme.accent : "#CFCFCF"
        }
        HoverHandler { id: hover }
        TapHandler {
            gesturePolicy: TapHandler.WithinBounds
            onTapped: { button.tapped(); queue.screenModel.requestFocus() }
        }
    }

    ListView {
        id: list
        objectName: "queueList"
        visible: queue.rows.count > 0
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        focus: false
        activeFocusOnTab: false
        boundsBehavior: Flickable.StopAtBounds
        model: queue.rows
        Accessible.role: Accessible.List
        Accessible.name: qsTr("默认专辑")
        // The keys start on the playing row.
        onActiveFocusChanged: if (activeFocus && queue.rows.currentIndex >= 0) currentIndex = queue.rows.currentIndex
        Keys.onPressed: (event) => {
            if (event.modifiers !== Qt.NoModifier || currentIndex < 0 || currentIndex >= count) return
            const screenModel = queue.screenModel, index = currentIndex
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) screenModel.playQueueRow(index)
            else if (event.key === Qt.Key_Delete) screenModel.removeQueueRow(index)
            else return
            event.accepted = true
        }
        // Where the playing row was when it last changed, for the rule above.
        property int shownPlaying: -1
        property bool placing: false
        function rowInView(index) {
            const item = index >= 0 ? itemAtIndex(index) : null
            return item !== null && item.y + item.height > contentY && item.y < contentY + height
        }
        function showPlaying(mode) {
            if (queue.rows.currentIndex < 0) return
            placing = true
            positionViewAtIndex(queue.rows.currentIndex, mode)
            placing = false
        }
        onContentYChanged: if (!placing) scrollHold.restart()
        Timer { id: scrollHold; interval: queue.scrollHoldMs }
        Connections {
            target: queue.rows
            function onCurrentIndexChanged() {
                const follow = !scrollHold.running && (list.shownPlaying < 0 || list.rowInView(list.shownPlaying))
                list.shownPlaying = queue.rows.currentIndex
                if (follow) list.showPlaying(ListView.Contain)
            }
        }
        // Only there when the rows do not fit, and then beside them: the bar takes
        // the pointer in its whole width, so over the rows it would swallow
        // the clicks on their remove buttons.
        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            policy: list.contentHeight > list.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            focusPolicy: Qt.NoFocus
            activeFocusOnTab: false
        }
        delegate: Rectangle {
            id: row
            required property int index
            required property string name
            required property string duration
            required property bool playing
            required property bool failed
            width: list.width - (scrollBar.visible ? scrollBar.width : 0)
            height: 28
            color: rowHover.hovered ? "#2C2C31" : "transparent"
            Accessible.role: Accessible.ListItem
            Accessible.name: row.name
            Accessible.description: row.playing ? qsTr("正在播放") : row.failed ? qsTr("无法打开") : row.duration
            Accessible.selectable: true
            Accessible.selected: row.ListView.isCurrentItem && list.activeFocus
            Accessible.onPressAction: queue.screenModel.playQueueRow(row.index)
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                visible: row.ListView.isCurrentItem && list.activeFocus
                color: "transparent"
                border.width: 2
                border.color: Theme.accent
            }
            Rectangle {
                visible: row.playing
                width: 3; height: parent.height
                color: Theme.accent
            }
            Text {
                anchors.left: parent.left; anchors.leftMargin: 10
                anchors.right: durationText.left; anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                elide: Text.ElideMiddle
                font.family: Theme.uiFont
                font.pixelSize: 12
                font.strikeout: row.failed
                color: row.playing ? Theme.accent : row.failed ? "#757575" : "white"
            }
            Text {
                id: durationText
                anchors.right: remove.left; anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: row.failed ? qsTr("无法打开") : row.duration
                font.family: Theme.uiFont
                font.pixelSize: 11
                color: row.playing ? Theme.accent : Theme.dimText
            }
            HoverHandler { id: rowHover }
            TapHandler {
                gesturePolicy: TapHandler.WithinBounds  // the video area below never sees these taps
                // Removing the row destroys this delegate: nothing of it is looked up after the call.
                onDoubleTapped: {
                    const screenModel = queue.screenModel
                    screenModel.requestFocus()
                    screenModel.playQueueRow(row.index)
                }
            }
            Item {
                id: remove
                objectName: "queueRemove" + row.index
                anchors.right: parent.right
                width: 26; height: parent.height
                Text {
                    anchors.centerIn: parent
                    text: "✕"
                    font.pixelSize: 12
                    color: removeHover.hovered ? "white" : Theme.dimText
                }
                HoverHandler { id: removeHover }
                TapHandler {
                    gesturePolicy: TapHandler.WithinBounds
                    onTapped: {
                        const screenModel = queue.screenModel
                        screenModel.requestFocus()
                        screenModel.removeQueueRow(row.index)
                    }
                }
            }
        }
    }
}
