// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo

// The "默认专辑" tab: everything opened in this session, in order. The playing
// row is in the accent colour, a row that could not be opened is struck out. A
// double click plays a row; each row has a remove button, the header a clear
// button. Nothing here takes the keyboard: the screen's shortcuts keep it.
Item {
    id: queue
    property var screenModel
    readonly property var rows: screenModel.queueRows

    Text {
        objectName: "queueEmpty"
        visible: queue.rows.length === 0
        anchors.centerIn: parent
        text: "暂无播放列表"
        font.family: Theme.uiFont
        font.pixelSize: 13
        color: Theme.dimText
    }

    Item {
        id: header
        visible: queue.rows.length > 0
        width: parent.width; height: 30
        Text {
            anchors.left: parent.left; anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: queue.rows.length + " 个视频"
            font.family: Theme.uiFont
            font.pixelSize: 12
            color: Theme.dimText
        }
        Rectangle {
            objectName: "queueClear"
            anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: clearLabel.implicitWidth + 12; height: 22; radius: 3
            color: clearHover.hovered ? "#3A3A40" : Theme.panelLight
            Text {
                id: clearLabel
                anchors.centerIn: parent
                text: "清空"
                font.family: Theme.uiFont
                font.pixelSize: 12
                color: "#CFCFCF"
            }
            HoverHandler { id: clearHover }
            TapHandler {
                gesturePolicy: TapHandler.WithinBounds
                onTapped: { queue.screenModel.clearQueue(); queue.screenModel.requestFocus() }
            }
        }
    }

    ListView {
        id: list
        objectName: "queueList"
        visible: queue.rows.length > 0
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        focus: false
        activeFocusOnTab: false
        boundsBehavior: Flickable.StopAtBounds
        model: queue.rows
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
            required property var modelData
            width: list.width - (scrollBar.visible ? scrollBar.width : 0)
            height: 28
            color: rowHover.hovered ? "#2C2C31" : "transparent"
            Rectangle {
                visible: row.modelData.playing
                width: 3; height: parent.height
                color: Theme.accent
            }
            Text {
                anchors.left: parent.left; anchors.leftMargin: 10
                anchors.right: duration.left; anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.name
                elide: Text.ElideMiddle
                font.family: Theme.uiFont
                font.pixelSize: 12
                font.strikeout: row.modelData.failed
                color: row.modelData.playing ? Theme.accent : row.modelData.failed ? "#757575" : "white"
            }
            Text {
                id: duration
                anchors.right: remove.left; anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.failed ? "无法打开" : row.modelData.duration
                font.family: Theme.uiFont
                font.pixelSize: 11
                color: row.modelData.playing ? Theme.accent : Theme.dimText
            }
            HoverHandler { id: rowHover }
            TapHandler {
                gesturePolicy: TapHandler.WithinBounds  // the video area below never sees these taps
                // The rows are made again as soon as the row plays: nothing of this
                // delegate may be looked up after the call.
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
