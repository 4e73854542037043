// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A 30 x 30 icon button with an 18 px white icon; `tip` names it and its key
// in a tooltip that stays inside the control bar (the native video host would
// cover one drawn over the video). Its `text` is the name screen readers say
// (the tip, with the key, describes it). A click leaves the keyboard where it
// is; the bar's keyboard navigation gives it the focus, shown by an accent ring,
// and then Space or Enter presses it.
AbstractButton {
    id: button
    property string iconName: ""
    property string tip: ""
    implicitWidth: 30
    implicitHeight: 30
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    // Set here, not left to the style: it names the button also when assistive
    // technology starts after the button was made.
    Accessible.name: text
    Accessible.description: tip
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) button.clicked(); event.accepted = true }
    Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) button.clicked(); event.accepted = true }
    background: Item {
        anchors.centerIn: parent
        width: 36; height: 36
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "white"
            opacity: button.pressed ? 0.18 : (button.hovered ? 0.08 : 0)
        }
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: 18
            visible: button.activeFocus
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
        }
    }
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            width: 18; height: 18
            sourceSize: Qt.size(36, 36)
            source: "icons/" + button.iconName + ".svg"
        }
    }
    ToolTip {
        objectName: "tooltip"
        visible: button.hovered && button.tip !== "" && !button.pressed
        delay: 500
        text: button.tip
        y: -implicitHeight - 1
        x: (button.width - implicitWidth) / 2
        margins: 2
        topPadding: 3; bottomPadding: 3; leftPadding: 8; rightPadding: 8
        contentItem: Text {
            text: button.tip
            color: Theme.text
            font.family: Theme.uiFont
            font.pixelSize: 12
        }
        background: Rectangle { color: "#E6303036"; radius: 4 }
    }
}
