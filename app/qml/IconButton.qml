// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A 30 x 30 icon button with an 18 px white icon; no tooltip, no label.
AbstractButton {
    id: button
    property string iconName: ""
    implicitWidth: 30
    implicitHeight: 30
    focusPolicy: Qt.NoFocus
    background: Rectangle {
        anchors.centerIn: parent
        width: 36; height: 36; radius: 18
        color: "white"
        opacity: button.pressed ? 0.18 : (button.hovered ? 0.08 : 0)
    }
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            width: 18; height: 18
            sourceSize: Qt.size(36, 36)
            source: "icons/" + button.iconName + ".svg"
        }
    }
}
