// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo
import Morvelo.Platform

// The "此电脑" tab: shortcuts to the standard folders, the current path, and the
// folder's subfolders and videos. A click enters a folder, a double click plays
// a video. A click takes no keyboard: the screen's shortcuts keep it; the panel's
// keyboard navigation brings the keys to the list (Up/Down, Enter enters a folder
// or plays a video, Backspace goes up).
Column {
    id: browser
    property var screenModel
    readonly property alias browserModel: browserModel
    readonly property alias keyList: list
    spacing: 8

    FileBrowserModel {
        id: browserModel
        objectName: "fileBrowserModel"
        screen: browser.screenModel
        Component.onCompleted: openFolder(StandardFolders.path("home"))
    }

    // The second click of a double click on a folder lands in the folder just
    // entered: it enters nothing more.
    property double lastEnteredAt: 0
    function enter(row) {
        var now = Date.now()
        if (now - lastEnteredAt < Qt.styleHints.mouseDoubleClickInterval) return
        lastEnteredAt = now
        browserModel.activate(row)
        browser.screenModel.requestFocus()
    }

    Text { text: qsTr("文件浏览"); font.family: Theme.uiFont; font.pixelSize: 13; color: "#CFCFCF" }

    // The shortcuts go on a second line where their names need it (English).
    Flow {
        objectName: "folderShortcuts"
        width: parent.width
        spacing: 4
        Repeater {
            model: [{ label: qsTr("主目录"), name: "home" }, { label: qsTr("视频"), name: "movies" },
                    { label: qsTr("下载"), name: "downloads" }, { label: qsTr("桌面"), name: "desktop" }]
            Rectangle {
                objectName: "folderShortcut_" + modelData.name
                width: label.implicitWidth + 12; height: 22; radius: 3
                color: hover.hovered ? "#3A3A40" : Theme.panelLight
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: modelData.label
                    font.family: Theme.uiFont
                    font.pixelSize: 12
                    color: "#CFCFCF"
                }
                HoverHandler { id: hover }
                TapHandler {
                    gesturePolicy: TapHandler.WithinBounds  // the press is ours alone: nothing below sees a tap
                    onTapped: {
                        browserModel.openFolder(StandardFolders.path(modelData.name))
                        browser.screenModel.requestFocus()
                    }
                }
            }
        }
    }

    Text {
        objectName: "browserPath"
        width: parent.width
        text: browserModel.currentPath
        elide: Text.ElideLeft
        font.family: Theme.uiFont
        font.pixelSize: 11
        color: Theme.dimText
    }

    Text {
        objectName: "browserError"
        visible: browserModel.errorText !== ""
        width: parent.width
        text: browserModel.errorText
        wrapMode: Text.Wrap
        font.family: Theme.uiFont
        font.pixelSize: 12
        color: "white"
    }

    ListView {
        id: list
        objectName: "browserList"
        width: parent.width
        height: browser.height - y
        clip: true
        focus: false
        activeFocusOnTab: false
        boundsBehavior: Flickable.StopAtBounds
        model: browserModel
        ScrollBar.vertical: ScrollBar { focusPolicy: Qt.NoFocus; activeFocusOnTab: false }
        Accessible.role: Accessible.List
        Accessible.name: qsTr("文件浏览")
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        onCountChanged: if (activeFocus && currentIndex >= count) currentIndex = count - 1
        Keys.onPressed: (event) => {
            if (event.modifiers !== Qt.NoModifier) return
            if (event.key === Qt.Key_Backspace) {
                // Row 0 is the way up everywhere but at the root.
                if (browserModel.currentPath !== "/") { browserModel.activate(0); currentIndex = 0 }
            } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && currentIndex >= 0 && currentIndex < count) {
                var row = itemAtIndex(currentIndex)
                if (row && row.isFolder) { browserModel.activate(currentIndex); currentIndex = 0 }
                else browserModel.play(currentIndex)
            } else return
            event.accepted = true
        }

        delegate: Rectangle {
            id: row
            required property int index
            required property string name
            required property bool isFolder
            required property bool isUp
            width: ListView.view.width
            height: 26
            color: rowHover.hovered ? "#2C2C31" : "transparent"
            Accessible.role: Accessible.ListItem
            Accessible.name: row.name
            Accessible.description: row.isUp ? qsTr("上一级") : row.isFolder ? qsTr("文件夹") : qsTr("视频")
            Accessible.selectable: true
            Accessible.selected: row.ListView.isCurrentItem && list.activeFocus
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                visible: row.ListView.isCurrentItem && list.activeFocus
                color: "transparent"
                border.width: 2
                border.color: Theme.accent
            }
            Image {
                id: icon
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16
                sourceSize: Qt.size(32, 32)
                opacity: 0.7
                source: "icons/" + (row.isUp ? "arrow_upward" : row.isFolder ? "folder" : "movie") + ".svg"
            }
            Text {
                anchors.left: icon.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                elide: Text.ElideMiddle
                font.family: Theme.uiFont
                font.pixelSize: 12
                color: row.isFolder ? "#CFCFCF" : "white"
            }
            HoverHandler { id: rowHover }
            TapHandler {
                gesturePolicy: TapHandler.WithinBounds  // the video area below never sees these taps
                onTapped: if (row.isFolder) browser.enter(row.index)
                onDoubleTapped: {
                    if (row.isFolder) return
                    browserModel.play(row.index)
                    browser.screenModel.requestFocus()
                }
            }
        }

        Text {
            objectName: "browserEmpty"
            visible: !browserModel.loading && list.count <= (browserModel.currentPath === "/" ? 0 : 1)
            anchors.centerIn: parent
            text: qsTr("此文件夹中没有视频")
            font.family: Theme.uiFont
            font.pixelSize: 12
            color: "#757575"
        }
    }
}
