// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Live playback facts over the top-left corner of the video box.
Rectangle {
    id: overlay
    property var model
    readonly property string mono: Qt.fontFamilies().indexOf("Consolas") >= 0 ? "Consolas" : "monospace"
    width: Math.min(560, column.implicitWidth + 20)
    height: column.implicitHeight + 20
    color: Qt.rgba(0, 0, 0, 0.54)
    border.color: "black"
    border.width: 1
    radius: 8
    clip: true

    Column {
        id: column
        x: 10; y: 10
        width: Math.min(540, implicitWidth)
        spacing: 0
        component Line: Text {
            color: "white"
            font.family: overlay.mono
            font.pixelSize: 12
            lineHeight: 1.25
            width: Math.min(540, implicitWidth)
            elide: Text.ElideRight
        }
        Line { text: "Debug (Tab): mpv info" }
        Item { width: 1; height: 6 }
        Line { text: "Aspect: " + overlay.model.video.videoAspect.toFixed(2) }
        Line {
            text: "Display: " + Math.round(overlay.model.video.videoLogicalWidth) + " x "
                  + Math.round(overlay.model.video.videoLogicalHeight)
        }
        // The divider follows the column's width without feeding it: as a direct
        // child it would keep the column as wide as the widest line ever shown.
        Item {
            width: 1; height: 1
            Rectangle { width: column.width; height: 1; color: Qt.rgba(1, 1, 1, 0.24) }
        }
        Repeater {
            model: overlay.model.chrome.debugInfo
            Line { text: modelData }
        }
        Repeater {
            model: overlay.model.adjust.overlayLines
            Line { text: modelData }
        }
    }
}
