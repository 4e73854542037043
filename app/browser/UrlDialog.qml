// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// "Play network video": a multi-line field (Enter adds a line break), Cancel and Play.
Dialog {
    id: dialog
    objectName: "urlDialog"
    // Not shown (the header is drawn apart): the dialog's name to screen readers.
    title: qsTr("播放网络视频")
    property var model
    property bool played: false
    // Laying out the wrapped field costs about a millisecond per kilobyte at every
    // key: a longer address (a megabyte pasted by mistake) would stall the screen.
    // Text that would make the field longer is refused whole, and the line under
    // the field says so; what the field held stays.
    readonly property int maxLength: 32768
    property string keptText: ""
    property bool refusedLong: false
    // Why the text is no address and no path, after a Play that was refused ("" for none).
    property string problem: ""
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
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function openWith(prefill) {
        refusedLong = false
        problem = ""
        keptText = ""
        field.text = prefill
        played = false
        open()
    }
    // The field holds the focus from the moment the dialog opens, not only once its
    // enter transition has run: keys typed right after the click are not lost.
    focus: true
    // The address shown is selected, so what the user types or pastes replaces it.
    onOpened: { field.forceActiveFocus(); field.selectAll() }
    // Text that is no address and no path is refused before anything loads; the
    // dialog stays, saying why.
    function play() {
        problem = model.addressProblem(field.text)
        if (problem !== "") {
            field.forceActiveFocus()
            return
        }
        played = true
        close()
    }
    // The answer goes out as the dialog starts to close, not after its exit
    // transition: the media starts loading at the click on Play.
    onAboutToHide: { closing = true; modal = false; model.urlDialogClosed(played, field.text) }

    header: RowLayout {
        spacing: 8
        Item { Layout.preferredWidth: 12 }
        Image {
            Layout.topMargin: 16
            Layout.preferredWidth: 24; Layout.preferredHeight: 24
            sourceSize: Qt.size(48, 48)
            source: "icons/public_accent.svg"
        }
        Text {
            Layout.topMargin: 16
            text: qsTr("播放网络视频")
            color: "white"
            font.family: Theme.uiFont
            font.pixelSize: 18
        }
    }

    contentItem: ColumnLayout {
        width: 480
        spacing: 10
        ScrollView {
            Layout.preferredWidth: 480
            Layout.preferredHeight: 3 * 20 + 16
            TextArea {
                id: field
                objectName: "urlField"
                Accessible.name: qsTr("视频 URL")
                focus: true
                wrapMode: TextArea.WrapAnywhere
                // Inner padding inside the filled box, so the hint and the text
                // start clear of the border (3 lines of 20 fit the 76 px box).
                leftPadding: 10
                rightPadding: 10
                topPadding: 8
                bottomPadding: 8
                color: "white"
                font.family: Theme.uiFont
                font.pixelSize: 14
                placeholderText: qsTr("输入视频 URL\n支持 http/https/rtsp/rtmp/m3u8 等")
                placeholderTextColor: "#8A8A8A"
                onTextChanged: {
                    dialog.problem = ""
                    if (length <= dialog.maxLength) {
                        dialog.keptText = text
                        return
                    }
                    dialog.refusedLong = true
                    text = dialog.keptText
                    cursorPosition = length
                }
                // Enter adds a line break; Ctrl+Enter plays; Tab goes to the buttons.
                // (The field would take Tab as text before KeyNavigation sees it.)
                Keys.onPressed: (event) => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                            && (event.modifiers & Qt.ControlModifier)) {
                        dialog.play()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Tab) {
                        cancelButton.forceActiveFocus(Qt.TabFocusReason)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Backtab) {
                        playButton.forceActiveFocus(Qt.BacktabFocusReason)
                        event.accepted = true
                    }
                }
                background: Rectangle {
                    color: "#2B2B30"
                    radius: 4
                    border.width: field.activeFocus ? 2 : 1
                    border.color: field.activeFocus ? Theme.accent : "#444449"
                }
            }
        }
        Text {
            objectName: "urlHint"
            Layout.preferredWidth: 480
            wrapMode: Text.Wrap
            text: dialog.problem !== "" ? dialog.problem
                : dialog.refusedLong ? qsTr("地址太长：最多 %1 个字符，没有放进输入框").arg(dialog.maxLength)
                                     : qsTr("提示：粘贴链接后点击\"播放\"即可开始")
            color: dialog.refusedLong || dialog.problem !== "" ? "#FF6B6B" : Theme.dimText
            font.family: Theme.uiFont
            font.pixelSize: 12
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            id: cancelButton
            objectName: "urlCancelButton"
            Accessible.name: qsTr("取消")
            KeyNavigation.tab: playButton
            flat: true
            contentItem: Text { text: qsTr("取消"); color: "white"; font.family: Theme.uiFont; font.pixelSize: 14 }
            onClicked: dialog.reject()
        }
        Button {
            id: playButton
            objectName: "urlPlayButton"
            Accessible.name: qsTr("播放")
            KeyNavigation.tab: field
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            background: Rectangle { color: Theme.accent; radius: 4 }
            contentItem: Row {
                spacing: 4
                Image {
                    width: 18; height: 18
                    sourceSize: Qt.size(36, 36)
                    source: "icons/play_black.svg"
                }
                Text { text: qsTr("播放"); color: "black"; font.family: Theme.uiFont; font.pixelSize: 14 }
            }
            onClicked: dialog.play()
        }
    }
}
