// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo

// A slider with the uniform-height track, a round 4 px thumb and a 6 px press overlay.
// A click leaves the keyboard where it is; the bar's keyboard navigation gives it
// the focus, shown by an accent ring. Screen readers read its value, range and
// step (Qt's accessibility reads them by these names).
Slider {
    id: slider
    padding: 0
    implicitHeight: 16
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Slider
    readonly property real minimumValue: from
    readonly property real maximumValue: to
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -2
        radius: height / 2
        visible: slider.activeFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
    }
    readonly property real thumbX: 10 + visualPosition * (width - 20)
    background: SliderTrack {
        anchors.fill: parent
        thumbCenterX: slider.thumbX
        activeColor: Theme.accent
        inactiveColor: Theme.trackInactive
    }
    handle: Item {
        x: slider.thumbX - 6
        y: (slider.height - 12) / 2
        width: 12; height: 12
        Rectangle {
            anchors.centerIn: parent
            width: 12; height: 12; radius: 6
            color: Theme.accent
            opacity: slider.pressed ? 0.25 : 0
        }
        Rectangle {
            anchors.centerIn: parent
            width: 8; height: 8; radius: 4
            color: Theme.thumb
        }
    }
}
