// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvelo
import Morvelo.Platform

// "Open file" where the desktop offers no dialog of its own: the folder's
// subfolders and matching files in natural order, several files at once
// (Ctrl/Shift-click), a path field that takes a typed folder or file, and the
// answer to FilePicker. In its save mode ("保存播放列表") the path field holds the
// file to write: a name in the folder shown, a file row's click takes its name.
Dialog {
    id: dialog
    objectName: "playerFileDialog"
    // Not shown (the header is drawn apart): the dialog's name to screen readers.
    title: qsTr("打开文件")
    signal finished()
    property bool answered: false
    property string filterLabel: ""
    property bool saving: false
    // In the save mode: the name offered, kept while moving between folders.
    property string saveName: ""
    property double enteredAt: 0
    readonly property alias folderModel: folderModel
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(680, Overlay.overlay ? Overlay.overlay.width - 40 : 680)
    height: Math.min(480, Overlay.overlay ? Overlay.overlay.height - 40 : 480)
    padding: 16
    topPadding: 8
    background: Rectangle { color: Theme.panel; radius: 8; border.color: "#3A3A40"; border.width: 1 }
    // True from the moment the dialog starts to close until it opens again. While it
    // fades out it no longer holds the pointer (a modal dialog would swallow the
    // clicks that follow its button's); its shade still fades with it.
    property bool closing: false
    onAboutToShow: { closing = false; modal = true }
    dim: true
    closePolicy: Popup.CloseOnEscape
    focus: true

    FileDialogModel { id: folderModel; objectName: "fileDialogModel" }

    // The path field shows the folder whenever it changes.
    Connections {
        target: folderModel
        function onFolderChanged() {
            pathField.text = dialog.saving ? dialog.inFolder(dialog.saveName) : folderModel.currentPath
        }
    }

    function inFolder(name) {
        var folder = folderModel.currentPath
        return folder.endsWith("/") ? folder + name : folder + "/" + name
    }
    function openWith(nameFilter, patterns, folder) {
        saving = false
        filterLabel = nameFilter.replace(/ \(.*\)$/, "")
        answered = false
        folderModel.setPatterns(patterns)
        folderModel.openFolder(folder)
        open()
    }
    function saveWith(nameFilter, patterns, folder, name) {
        openWith(nameFilter, patterns, folder)
        saving = true
        saveName = name
        pathField.text = inFolder(name)
    }
    onOpened: { pathField.forceActiveFocus(); pathField.selectAll() }
    function accept(files) {
        if (answered || files.length === 0) return
        answered = true
        FilePicker.accept(files)
        close()
    }
    function enterTypedPath() {
        if (saving) {
            var target = folderModel.saveTarget(pathField.text, ".m3u8")
            if (target.toString() !== "" && folderModel.confirmReplace(target)) accept([target])
            return
        }
        var files = folderModel.enterPath(pathField.text)
        if (files.length > 0) accept(files)
    }
    // Escape, and any other way of closing without files, cancels. The answer and
    // the keys go back as the dialog starts to close, not after its exit transition.
    onAboutToHide: {
        closing = true
        modal = false
        if (!answered) { answered = true; FilePicker.cancel() }
        finished()
    }

    header: Text {
        leftPadding: 16
        topPadding: 14
        bottomPadding: 4
        text: dialog.saving ? qsTr("保存播放列表") : qsTr("打开文件")
        color: "white"
        font.family: Theme.uiFont
        font.pixelSize: 18
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            spacing: 8
            Button {
                id: upButton
                objectName: "fileDialogUp"
                Accessible.name: qsTr("上一级")
                focusPolicy: Qt.NoFocus
                flat: true
                Layout.preferredHeight: pathField.height
                topInset: 0
                bottomInset: 0
                contentItem: Text {
                    text: qsTr("上一级"); color: "white"; font.family: Theme.uiFont; font.pixelSize: 13
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { radius: 4; color: upButton.hovered ? "#3A3A40" : Theme.panelLight }
                onClicked: folderModel.goUp()
            }
            TextField {
                id: pathField
                objectName: "fileDialogPath"
                Accessible.name: qsTr("路径")
                Layout.fillWidth: true
                leftPadding: 10
                rightPadding: 10
                color: "white"
                selectByMouse: true
                selectionColor: Theme.accent
                selectedTextColor: "black"
                font.family: Theme.uiFont
                font.pixelSize: 13
                placeholderText: qsTr("输入路径")
                placeholderTextColor: "#8A8A8A"
                background: Rectangle {
                    color: "#2B2B30"
                    radius: 4
                    border.width: pathField.activeFocus ? 2 : 1
                    border.color: pathField.activeFocus ? Theme.accent : "#444449"
                }
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        dialog.enterTypedPath()
                        event.accepted = true
                    } else if (event.key === Qt.Key_L && event.modifiers === Qt.ControlModifier) {
                        selectAll()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Down) {
                        // Into the list, its current row chosen (a file is selected).
                        list.forceActiveFocus()
                        list.moveTo(Math.max(list.currentIndex, 0), 0)
                        event.accepted = true
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "#1F1F25"  // the list's own shade: the e2e tests find the dialog by it
            radius: 4
            ListView {
                id: list
                objectName: "fileDialogList"
                anchors.fill: parent
                anchors.margins: 2
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: folderModel
                ScrollBar.vertical: ScrollBar { focusPolicy: Qt.NoFocus }
                Accessible.role: Accessible.List
                Accessible.name: qsTr("文件列表")
                // The keys: Up and Down move and select a file (Shift extends the
                // selection), Enter enters the folder under the cursor or opens the
                // selected files, Backspace goes up.
                function moveTo(index, modifiers) {
                    if (index < 0 || index >= count) return
                    currentIndex = index
                    positionViewAtIndex(index, ListView.Contain)
                    folderModel.select(index, modifiers & Qt.ShiftModifier)
                }
                onCountChanged: if (currentIndex >= count) currentIndex = -1
                Connections {
                    target: folderModel
                    function onFolderChanged() { list.currentIndex = -1 }
                }
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                        const step = event.key === Qt.Key_Down ? 1 : -1
                        list.moveTo(currentIndex < 0 ? 0 : currentIndex + step, event.modifiers)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Backspace) {
                        folderModel.goUp()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        const row = currentIndex >= 0 ? itemAtIndex(currentIndex) : null
                        if (row && row.isFolder) folderModel.activate(currentIndex)
                        else if (dialog.saving) dialog.enterTypedPath()
                        else dialog.accept(folderModel.selectedFiles())
                        event.accepted = true
                    } else if (event.key === Qt.Key_L && event.modifiers === Qt.ControlModifier) {
                        pathField.forceActiveFocus()
                        pathField.selectAll()
                        event.accepted = true
                    }
                }
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string name
                    required property bool isFolder
                    required property bool selected
                    width: ListView.view.width
                    height: 28
                    radius: 3
                    color: row.selected ? Qt.rgba(1, 0.83, 0, 0.22) : rowHover.hovered ? "#2E2E34" : "transparent"
                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.name
                    Accessible.description: row.isFolder ? qsTr("文件夹") : ""
                    Accessible.selectable: !row.isFolder
                    Accessible.selected: row.selected
                    // The keyboard's place in the list.
                    Rectangle {
                        objectName: "focusRing"
                        anchors.fill: parent
                        radius: 3
                        visible: row.ListView.isCurrentItem && list.activeFocus
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.accent
                    }
                    Image {
                        id: icon
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        sourceSize: Qt.size(32, 32)
                        opacity: 0.75
                        source: "icons/" + (row.isFolder ? "folder" : "movie") + ".svg"
                    }
                    Text {
                        anchors.left: icon.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.name
                        elide: Text.ElideMiddle
                        font.family: Theme.uiFont
                        font.pixelSize: 13
                        color: row.selected ? Theme.accent : row.isFolder ? "#CFCFCF" : "white"
                    }
                    HoverHandler { id: rowHover }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: (mouse) => {
                            list.forceActiveFocus()
                            // The second click of a double click on a folder lands in the
                            // folder just entered: it does nothing more.
                            var now = Date.now()
                            if (now - dialog.enteredAt < Qt.styleHints.mouseDoubleClickInterval) return
                            if (row.isFolder) {
                                dialog.enteredAt = now
                                folderModel.activate(row.index)
                            } else if (dialog.saving) {
                                dialog.saveName = row.name
                                pathField.text = dialog.inFolder(row.name)
                            } else {
                                folderModel.select(row.index, mouse.modifiers)
                            }
                        }
                        // A double click opens this one file (a folder was entered at the first click).
                        onDoubleClicked: {
                            if (row.isFolder) return
                            if (dialog.saving) dialog.enterTypedPath()
                            else dialog.accept([folderModel.fileUrl(row.index)])
                        }
                    }
                }
            }
            Text {
                anchors.centerIn: parent
                visible: list.count === 0 && !folderModel.loading && folderModel.errorText === ""
                text: qsTr("此文件夹中没有可打开的文件")
                color: Theme.dimText
                font.family: Theme.uiFont
                font.pixelSize: 13
            }
        }
        Text {
            objectName: "fileDialogError"
            visible: folderModel.errorText !== ""
            Layout.fillWidth: true
            text: folderModel.errorText
            wrapMode: Text.Wrap
            color: "#FF8A80"
            font.family: Theme.uiFont
            font.pixelSize: 12
        }
    }

    footer: RowLayout {
        spacing: 8
        Text {
            Layout.leftMargin: 16
            Layout.bottomMargin: 12
            text: dialog.filterLabel + (folderModel.selectedCount > 1 ? "  ·  " + qsTr("已选 %n 个", "", folderModel.selectedCount) : "")
            color: Theme.dimText
            font.family: Theme.uiFont
            font.pixelSize: 12
        }
        Item { Layout.fillWidth: true }
        Button {
            id: cancelButton
            objectName: "fileDialogCancel"
            Accessible.name: qsTr("取消")
            Layout.bottomMargin: 12
            flat: true
            contentItem: Text {
                text: qsTr("取消"); color: "white"; font.family: Theme.uiFont; font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle { implicitWidth: 72; implicitHeight: 32; radius: 4; color: cancelButton.hovered ? "#3A3A40" : Theme.panelLight }
            onClicked: dialog.close()
        }
        Button {
            id: openButton
            objectName: "fileDialogOpen"
            Accessible.name: qsTr("打开")
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            enabled: dialog.saving ? pathField.text.trim() !== "" : folderModel.selectedCount > 0
            contentItem: Text {
                text: dialog.saving ? qsTr("保存") : qsTr("打开"); color: "black"; font.family: Theme.uiFont; font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: 72; implicitHeight: 32; radius: 4
                color: Theme.accent
                opacity: openButton.enabled ? 1 : 0.45
            }
            onClicked: dialog.saving ? dialog.enterTypedPath() : dialog.accept(folderModel.selectedFiles())
        }
    }
}
