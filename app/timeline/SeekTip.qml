// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The tip over the seek bar: the time under the pointer and the chapter there.
// Placed by the item that follows the pointer.
Rectangle {
    id: tip
    property string timeText: ""
    property string title: ""
    width: row.implicitWidth + 16
    height: row.implicitHeight + 8
    radius: 4
    color: "#E61C1C1F"
    border.color: Theme.line
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Text {
            objectName: "seekTipTime"
            text: tip.timeText
            color: Theme.text
            font.family: Theme.uiFont
            font.pixelSize: 12
        }
        Text {
            objectName: "seekTipTitle"
            visible: text !== ""
            width: Math.min(implicitWidth, 280)
            elide: Text.ElideRight
            text: tip.title
            color: Theme.accent
            font.family: Theme.uiFont
            font.pixelSize: 12
        }
    }
}
