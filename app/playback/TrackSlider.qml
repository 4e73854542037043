// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo

// A slider with the uniform-height track, a round 4 px thumb and a 6 px press overlay.
Slider {
    id: slider
    padding: 0
    implicitHeight: 16
    focusPolicy: Qt.NoFocus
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
