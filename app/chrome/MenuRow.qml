// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// One row of the screen's popups: a label, the current choice in the accent
// colour with a check mark. A menu item to screen readers (a header is a label);
// a popup opened by keys moves the focus over its rows, shown by an accent ring,
// and Enter or Space picks one.
ItemDelegate {
    id: row
    property bool current: false
    property bool header: false
    implicitWidth: Math.max(200, label.implicitWidth + 44)
    implicitHeight: header ? 26 : 32
    enabled: !header
    focusPolicy: Qt.NoFocus
    Accessible.role: header ? Accessible.StaticText : Accessible.MenuItem
    Accessible.name: text
    Accessible.checkable: !header
    Accessible.checked: current
    Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) row.clicked(); event.accepted = true }
    Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) row.clicked(); event.accepted = true }
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        visible: row.activeFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
    }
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
