// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Morvelo

// The picture of the hovered time, above the seek bar at the pointer: placed by
// hoverX (in the bar's coordinates), kept inside the bar's width, asked for
// whenever hoverTime changes while the pointer is over the bar.
Item {
    id: root
    property var preview: null      // the screen's SeekPreviewState
    property bool hovered: false
    property real hoverX: 0
    property real hoverTime: 0
    property real barWidth: 0
    property real gap: 12           // between the picture and the bar
    // Told the picture's rectangle in the scene while it shows (an empty one when
    // hidden), so a video host drawn over the scene leaves it uncovered.
    property var holes: null

    readonly property bool shown: hovered && preview !== null && preview.available && preview.hasFrame
    visible: shown
    width: frame.width + 4
    height: frame.height + 4
    x: Math.max(0, Math.min(hoverX - width / 2, barWidth - width))
    y: -height - gap

    function ask() { if (hovered && preview !== null) preview.hover(hoverTime) }
    onHoverTimeChanged: ask()
    onHoveredChanged: {
        if (hovered) ask()
        else if (preview !== null) preview.hoverEnded()
    }

    function tellArea() {
        if (holes === null) return
        holes.setPreviewArea(shown ? mapToItem(null, 0, 0, width, height) : Qt.rect(0, 0, 0, 0))
    }
    onShownChanged: tellArea()
    onXChanged: if (shown) tellArea()
    onHeightChanged: if (shown) tellArea()
    Component.onDestruction: if (holes !== null) holes.setPreviewArea(Qt.rect(0, 0, 0, 0))

    Rectangle {
        anchors.fill: parent
        color: "black"
        border.color: Theme.thumb
        border.width: 2
    }
    PreviewFrame {
        id: frame
        objectName: "seekPreviewFrame"
        x: 2; y: 2
        preview: root.preview
        width: 192
        height: root.preview !== null && root.preview.frameWidth > 0
                ? Math.round(width * root.preview.frameHeight / root.preview.frameWidth) : 108
    }
}
