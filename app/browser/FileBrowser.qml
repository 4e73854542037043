// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo
import Morvelo.Platform

// The "此电脑" tab: shortcuts to the standard folders, the current path, and the
// folder's subfolders and videos. A click enters a folder, a double click plays
// a video. Nothing here takes the keyboard: the screen's shortcuts keep it.
Column {
    id: browser
    property var screenModel
    readonly property alias browserModel: browserModel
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

        delegate: Rectangle {
            id: row
            required property int index
            required property string name
            required property bool isFolder
            required property bool isUp
            width: ListView.view.width
            height: 26
            color: rowHover.hovered ? "#2C2C31" : "transparent"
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
