// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

Window {
    visible: true
    width: 1920
    height: 1188
    color: "black"
    Row {
        anchors.fill: parent
        Repeater {
            model: ["#ff0000", "#00ff00", "#0000ff"]
            Rectangle { width: parent.width / 3; height: parent.height; color: modelData }
        }
    }
}
