// SPDX-License-Identifier: GPL-3.0-or-later
// The probe app's view: records keys, clicks and drops that reach the UI.
import QtQuick

Rectangle {
    id: root
    color: "#203040"
    focus: true
    Keys.onPressed: (event) => probe.record("key " + event.key)

    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => probe.record("click " + Math.round(mouse.x) + " " + Math.round(mouse.y))
    }
    DropArea {
        anchors.fill: parent
        onDropped: (drop) => {
            probe.record("drop " + drop.urls.join(" "))
            drop.accept(Qt.CopyAction)
        }
    }
}
