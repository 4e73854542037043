// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Over the seek slider: a mark at each chapter's start, the A-B loop's range and
// the tip with what lies under the pointer. It takes no presses: the slider
// beneath gets them. `hovered`, `hoverX` and `hoverTime` say where the pointer
// is, for anything else shown with the tip.
Item {
    id: root
    property var timeline: null
    // The slider's track: its thumb travels 10 px in from each end.
    readonly property real trackLeft: 10
    readonly property real trackWidth: Math.max(0, width - 20)
    readonly property real duration: timeline ? timeline.duration : 0
    readonly property bool hovered: hover.hovered && duration > 0
    readonly property real hoverX: Math.min(Math.max(hover.point.position.x, trackLeft), trackLeft + trackWidth)
    readonly property real hoverTime: trackWidth > 0 ? (hoverX - trackLeft) / trackWidth * duration : 0

    // Where the tip stands: above the bar, or below its seek line where the native
    // video host covers what lies above.
    readonly property bool tipAbove: !(timeline && timeline.videoCoversAbove)
    readonly property real tipHeight: tip.height

    function xOf(seconds) { return trackLeft + (duration > 0 ? Math.min(seconds / duration, 1) * trackWidth : 0) }

    HoverHandler { id: hover }

    Rectangle {
        objectName: "loopRange"
        readonly property bool shown: root.timeline !== null && root.timeline.loopA >= 0 && root.timeline.loopB >= 0
        visible: shown && root.duration > 0
        x: shown ? root.xOf(root.timeline.loopA) : 0
        width: shown ? Math.max(2, root.xOf(root.timeline.loopB) - x) : 0
        height: 10
        anchors.verticalCenter: parent.verticalCenter
        color: "#5540C4FF"
        border.color: "#40C4FF"
        radius: 2
    }

    Repeater {
        model: {
            if (!root.timeline) return []
            // The marks follow the chapters and the duration.
            root.timeline.chapterStarts
            root.duration
            return root.timeline.marks(root.trackWidth)
        }
        delegate: Rectangle {
            objectName: "chapterMark"
            x: Math.round(root.trackLeft + modelData * root.trackWidth) - 1
            anchors.verticalCenter: parent.verticalCenter
            width: 2
            height: 10
            color: "white"
        }
    }

    SeekTip {
        id: tip
        objectName: "seekTip"
        visible: root.hovered
        y: root.tipAbove ? -height - 12 : root.height + 4
        // Centred on the pointer, kept within the window.
        x: {
            const left = root.mapToItem(null, 0, 0).x
            const windowWidth = root.Window.width > 0 ? root.Window.width : root.width
            return Math.max(-left, Math.min(root.hoverX - width / 2, windowWidth - left - width))
        }
        timeText: root.timeline ? root.timeline.timeAt(root.hoverTime) : ""
        title: {
            if (!root.timeline) return ""
            root.timeline.chapterStarts
            return root.timeline.titleAt(root.hoverTime)
        }
    }
}
