// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// Over the video area while a network stream shows no moving picture: its
// address being reached, or playback waiting for the cache. In native mode the
// host is cut away while connecting, and leaves a hole for the badge.
Item {
    id: overlay
    property var model
    readonly property var stream: model.stream
    readonly property bool nativeMode: model.video.renderBackend === 2

    Column {
        objectName: "connectingDisplay"
        visible: overlay.stream.connecting
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 600)
        spacing: 12
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
        }
        Text {
            objectName: "connectingText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("正在连接…")
            color: Theme.text
            font.family: Theme.uiFont
            font.pixelSize: 18
        }
        Text {
            objectName: "connectingAddress"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            text: overlay.stream.address
            color: Theme.dimText
            font.family: Theme.uiFont
            font.pixelSize: 13
        }
    }

    Rectangle {
        id: badge
        objectName: "bufferingBadge"
        visible: overlay.stream.buffering
        anchors.centerIn: parent
        width: badgeRow.implicitWidth + 32
        height: 52
        radius: 8
        color: "#CC1C1C1F"
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 10
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                width: 32; height: 32
                running: badge.visible
            }
            Text {
                objectName: "bufferingText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("正在缓冲 %1%").arg(overlay.stream.bufferingPercent)
                color: Theme.text
                font.family: Theme.uiFont
                font.pixelSize: 16
            }
        }
        // Where the native host must leave the badge uncovered (the overlay's size
        // is read so that the place follows the window's).
        readonly property rect sceneArea: {
            overlay.width; overlay.height; x; y; width; height
            return visible && overlay.nativeMode ? mapToItem(null, 0, 0, width, height) : Qt.rect(0, 0, 0, 0)
        }
        onSceneAreaChanged: overlay.model.setBadgeArea(sceneArea)
        Component.onDestruction: overlay.model.setBadgeArea(Qt.rect(0, 0, 0, 0))
    }
}
