// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Vextro.Engine

// The video box: the texture (or nothing in native-window mode), the debug
// overlay and the drop indicator.
Item {
    id: box
    property var model
    readonly property bool nativeMode: model.video.renderBackend === 2
    readonly property var textureId: model.video.renderBackend === 0 ? model.video.rgbaTextureId : model.video.gpuTextureId

    Text {
        visible: !box.nativeMode && box.textureId <= 0
        anchors.centerIn: parent
        text: "Texture not ready"
        color: "white"
    }
    // After Stop nothing is loaded: the box is black, not the last picture; nor
    // is one shown under an error text or while an address is being reached.
    TextureView {
        objectName: "videoTexture"
        visible: !box.nativeMode && box.textureId > 0 && !box.model.transport.stopped
                 && !box.model.chrome.hasError && !box.model.stream.connecting
        anchors.fill: parent
        textureId: visible ? box.textureId : 0
    }
    DebugOverlay {
        objectName: "debugOverlay"
        visible: box.model.chrome.showDebugInfo
        model: box.model
        x: 10; y: 10
    }
    Rectangle {
        visible: box.model.chrome.dragging
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.54)
        Image {
            anchors.centerIn: parent
            width: 64; height: 64
            sourceSize: Qt.size(128, 128)
            source: "icons/download.svg"
            opacity: 0.7
        }
    }
}
