import QtQuick
import QtQuick.Controls

// The root of the app: the one player screen on black.
Rectangle {
    id: root
    color: "black"
    readonly property string title: "mpv Vextro Player"

    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
