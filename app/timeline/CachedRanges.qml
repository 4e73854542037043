// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The times a stream's cache holds, as a lighter band on the seek line ahead of
// the playhead. Takes no input: the slider beneath gets it.
Item {
    id: root
    property var ranges: []
    property real duration: 0
    property real playheadX: 0
    // The slider's track: its thumb travels 10 px in from each end.
    readonly property real trackLeft: 10
    readonly property real trackWidth: Math.max(0, width - 20)

    function xOf(seconds) { return trackLeft + Math.min(Math.max(seconds / duration, 0), 1) * trackWidth }

    // By count: a reading that only moves the ends (several a second while the
    // cache fills) moves the bands instead of making them anew.
    Repeater {
        model: root.duration > 0 ? root.ranges.length : 0
        delegate: Rectangle {
            objectName: "cachedRange"
            required property int index
            readonly property var range: root.ranges[index]
            // Clear of the thumb, which is drawn under the band.
            readonly property real from: range ? Math.max(root.xOf(range.start), root.playheadX + 5) : 0
            x: from
            width: range ? Math.max(0, root.xOf(range.end) - from) : 0
            visible: width > 0
            height: 2
            y: Math.floor((root.height - height) / 2)
            color: "#A8A8A8"
        }
    }
}
