// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// One row of the screen's popups: a label, the current choice in the accent
// colour with a check mark.
ItemDelegate {
    id: row
    property bool current: false
    property bool header: false
    implicitWidth: Math.max(200, label.implicitWidth + 44)
    implicitHeight: header ? 26 : 32
    enabled: !header
    focusPolicy: Qt.NoFocus
    background: Rectangle { color: row.hovered && !row.header ? "#33FFFFFF" : "transparent" }
    contentItem: Item {
        Text {
            visible: row.current
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "✓"
            color: Theme.accent
            font.family: Theme.uiFont
            font.pixelSize: 13
        }
        Text {
            id: label
            x: row.header ? 4 : 22
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            elide: Text.ElideRight
            color: row.header ? Theme.dimText : (row.current ? Theme.accent : Theme.text)
            font.family: Theme.uiFont
            font.pixelSize: row.header ? 12 : 13
        }
    }
}
