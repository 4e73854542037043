// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvelo

// "Settings": the render backend, switched live while the dialog stays open, the
// seek bar's previews and the screen's language.
Dialog {
    id: dialog
    objectName: "settingsDialog"
    // Not shown (the header is drawn apart): the dialog's name to screen readers.
    title: qsTr("设置")
    property var model
    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 20
    background: Rectangle { color: Theme.panel; radius: 8 }
    // True from the moment the dialog starts to close until it opens again. While it
    // fades out it no longer holds the pointer (a modal dialog would swallow the
    // clicks that follow its button's); its shade still fades with it.
    property bool closing: false
    onAboutToShow: { closing = false; modal = true }
    dim: true
    // The answer goes out as the dialog starts to close, not after its exit
    // transition: the keys and the video go back to the screen at once.
    onAboutToHide: { closing = true; modal = false; model.settingsDialogClosed() }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: Text {
        topPadding: 18; leftPadding: 20
        text: qsTr("设置")
        color: "white"
        font.family: Theme.uiFont
        font.pixelSize: 18
    }

    // The rows scroll where the window is too short for them (a small window, the
    // longer English).
    height: Math.min(implicitHeight, Overlay.overlay ? Overlay.overlay.height - 16 : implicitHeight)
    contentItem: Flickable {
        id: content
        objectName: "settingsContent"
        implicitWidth: rows.implicitWidth
        implicitHeight: rows.implicitHeight
        contentWidth: rows.implicitWidth
        contentHeight: rows.implicitHeight
        clip: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: content.contentHeight > content.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        flickableData: [rows]
    }
    readonly property Item rows: ColumnLayout {
        width: 420
        spacing: 0
        Text { text: qsTr("渲染后端"); color: "white"; font.family: Theme.uiFont; font.pixelSize: 13 }
        Item { Layout.preferredHeight: 8 }
        Repeater {
            model: [
                { title: qsTr("SW RGBA（当前）"), subtitle: qsTr("Route A：mpv SW → RGBA → Vextro Texture") },
                { title: qsTr("GPU 外部纹理（最终方案）"),
                  subtitle: qsTr("Route B：mpv GPU → Shared Texture → Vextro GPU Texture（开发中）") },
                { title: qsTr("Native GPU（wid 嵌入，推荐）"),
                  subtitle: qsTr("Route C：mpv vo=gpu-next → HWND(wid)（真·GPU，非 Vextro Texture）") }
            ]
            RadioDelegate {
                objectName: "backendOption" + index
                Accessible.name: modelData.title
                Accessible.description: unavailable ? qsTr("不可用：需要 OpenGL 场景图（界面当前以软件渲染运行）") : modelData.subtitle
                // The GPU texture backend draws through a GL scene graph; under the
                // software one it is dimmed with the reason and cannot be picked.
                readonly property bool unavailable: index === 1 && !dialog.model.video.gpuTextureAvailable
                Layout.preferredWidth: 420
                checked: dialog.model.video.renderBackend === index
                enabled: !dialog.model.video.switchInProgress && !unavailable
                padding: 4
                onClicked: dialog.model.selectBackend(index)
                indicator: Rectangle {
                    x: parent.width - width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18; height: 18; radius: 9
                    color: "transparent"
                    border.width: 2
                    border.color: parent.checked ? Theme.accent : "#8A8A8A"
                    Rectangle {
                        anchors.centerIn: parent
                        width: 8; height: 8; radius: 4
                        color: Theme.accent
                        visible: parent.parent.checked
                    }
                }
                background: Rectangle { color: parent.checked ? Qt.rgba(1, 0.83, 0, 0.08) : "transparent"; radius: 4 }
                contentItem: Column {
                    rightPadding: 30
                    Text {
                        text: modelData.title
                        color: parent.parent.unavailable ? Theme.dimText : "white"
                        font.family: Theme.uiFont
                        font.pixelSize: 14
                    }
                    Text {
                        width: 380
                        text: modelData.subtitle
                        color: Theme.dimText
                        wrapMode: Text.Wrap
                        font.family: Theme.uiFont
                        font.pixelSize: 12
                    }
                    Text {
                        objectName: "backendUnavailableReason" + index
                        visible: parent.parent.unavailable
                        width: 380
                        text: qsTr("不可用：需要 OpenGL 场景图（界面当前以软件渲染运行）")
                        color: Theme.dimText
                        wrapMode: Text.Wrap
                        font.family: Theme.uiFont
                        font.pixelSize: 12
                    }
                }
            }
        }
        Item { Layout.preferredHeight: 8 }
        Text {
            Layout.preferredWidth: 420
            wrapMode: Text.Wrap
            text: qsTr("说明：Route A / Route B 维持现状；新增 Route C（wid 嵌入）用于真·GPU 输出，不经过 Vextro Texture。")
            color: Theme.dimText
            font.family: Theme.uiFont
            font.pixelSize: 12
        }
        Item { Layout.preferredHeight: 16 }
        // Pictures above the seek bar where the pointer rests (remembered).
        CheckDelegate {
            id: previewOption
            objectName: "seekPreviewOption"
            Accessible.name: qsTr("进度条预览（指针停在进度条上时显示该处画面）")
            Layout.preferredWidth: 420
            padding: 4
            checked: dialog.model.preview.enabled
            onToggled: dialog.model.preview.enabled = checked
            // A box at the start of the row, apart from the backends' rings at its end.
            indicator: Rectangle {
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16; radius: 3
                color: previewOption.checked ? Theme.accent : "transparent"
                border.width: 2
                border.color: previewOption.checked ? Theme.accent : "#8A8A8A"
            }
            background: Item {}
            contentItem: Text {
                leftPadding: 26
                text: qsTr("进度条预览（指针停在进度条上时显示该处画面）")
                color: "white"
                font.family: Theme.uiFont
                font.pixelSize: 14
            }
        }
        Item { Layout.preferredHeight: 16 }
        LanguageChoice { Layout.preferredWidth: 420 }
    }

    footer: RowLayout {
        Item { Layout.fillWidth: true }
        Button {
            objectName: "settingsCloseButton"
            Accessible.name: qsTr("关闭")
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            flat: true
            contentItem: Text { text: qsTr("关闭"); color: Theme.accent; font.family: Theme.uiFont; font.pixelSize: 14 }
            onClicked: dialog.close()
        }
    }
}
