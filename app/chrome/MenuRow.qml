// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// One row of the screen's popups: a label, the current choice in the accent
// colour with a check mark. A menu item to screen readers (a header is a label);
// a popup opened by keys moves the focus over its rows, shown by an accent ring,
// and Enter or Space picks one. A row with a `lead` shows it whole before the
// label and elides the label alone (a track's language before its title); `tip`
// is the whole text, shown in a tooltip while the row is hovered and cut.
ItemDelegate {
    id: row
    property bool current: false
    property bool header: false
    property string lead: ""
    property string tip: ""
    implicitWidth: Math.max(200, (lead === "" ? 0 : leadText.implicitWidth + 8) + label.implicitWidth + 44)
    implicitHeight: header ? 26 : 32
    enabled: !header
    focusPolicy: Qt.NoFocus
    Accessible.role: header ? Accessible.StaticText : Accessible.MenuItem
    Accessible.name: tip !== "" ? tip : text  // a track row: its language too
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
            id: leadText
            objectName: "rowLead"
            readonly property real shownWidth: row.lead === "" ? 0 : width + 8
            visible: row.lead !== ""
            x: row.header ? 4 : 22
            // A language's name is short; an unknown code as long as a title is cut too.
            width: Math.min(implicitWidth, (parent.width - x) / 2)
            anchors.verticalCenter: parent.verticalCenter
            text: row.lead
            elide: Text.ElideRight
            color: label.color
            font: label.font
        }
        Text {
            id: label
            objectName: "rowLabel"
            x: (row.header ? 4 : 22) + leadText.shownWidth
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            elide: row.lead === "" ? Text.ElideRight : Text.ElideMiddle
            color: row.header ? Theme.dimText : (row.current ? Theme.accent : Theme.text)
            font.family: Theme.uiFont
            font.pixelSize: row.header ? 12 : 13
        }
    }
    ToolTip.visible: row.tip !== "" && row.hovered && (label.truncated || leadText.truncated)
    ToolTip.text: row.tip
    ToolTip.delay: 500
}
