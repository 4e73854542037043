// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The right-click menu of the video area: everything the bar offers, also where
// the bar is too narrow to show it.
Menu {
    id: menu
    objectName: "contextMenu"
    // Set when the loader makes the menu; its items are made before that.
    property var model: null
    readonly property var audioTracks: model ? model.audioTracks : []
    readonly property var subtitleTracks: model ? model.subtitleTracks : []
    readonly property var speedSteps: model ? model.speedSteps : []
    readonly property bool hasMedia: model ? model.hasMedia : false
    readonly property real speed: model ? model.speed : 1
    readonly property int loopMode: model ? model.loopMode : 0
    readonly property var timeline: model ? model.timeline : null
    Material.theme: Material.Dark
    Material.accent: Theme.accent
    Material.background: Theme.panelLight
    font.family: Theme.uiFont
    onAboutToShow: model.refreshTracks()
    // Over the native video host the picture stays around the open menu.
    onOpened: model.setMenuArea(objectName, background.mapToItem(null, 0, 0, background.width, background.height))
    // The keys go back to the screen as the popup starts to close, not after its
    // exit transition: a key typed right after a choice is not lost. The popup
    // hands its focus to the window once it has closed: the screen takes it again,
    // unless a dialog opened meanwhile holds it.
    onAboutToHide: model.requestFocus()
    onClosed: {
        model.setMenuArea(objectName, Qt.rect(0, 0, 0, 0))
        Qt.callLater(() => { if (!model.dialogOpen) model.requestFocus() })
    }

    MenuItem { objectName: "menuOpenFile"; text: "打开文件… (Ctrl+O)"; onTriggered: menu.model.openFile() }
    MenuItem { objectName: "menuOpenUrl"; text: "打开网址… (Ctrl+L)"; onTriggered: menu.model.openUrl() }
    MenuSeparator {}
    component DarkMenu: Menu {
        onOpened: if (menu.model) menu.model.setMenuArea(objectName, background.mapToItem(null, 0, 0, background.width, background.height))
        // A submenu that closes with its parent gives the keys to the screen again (it
        // may close after the parent did); one that closes while the parent stays open
        // leaves them to the parent.
        onAboutToHide: if (menu.model && !menu.opened) menu.model.requestFocus()
        onClosed: if (menu.model) {
            menu.model.setMenuArea(objectName, Qt.rect(0, 0, 0, 0))
            Qt.callLater(() => {
                if (menu.model && !menu.opened && !menu.model.dialogOpen) menu.model.requestFocus()
            })
        }
        Material.theme: Material.Dark
        Material.accent: Theme.accent
        Material.background: Theme.panelLight
        font.family: Theme.uiFont
    }
    DarkMenu {
        id: audioMenu
        objectName: "menuAudio"
        title: "音轨 (#)"
        enabled: menu.audioTracks.length > 0
        Instantiator {
            model: menu.audioTracks
            delegate: MenuItem {
                objectName: "menuAudioTrack" + index
                text: modelData.label
                checkable: true
                checked: modelData.selected
                onTriggered: menu.model.selectAudioTrack(modelData.id)
            }
            onObjectAdded: (index, object) => audioMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => audioMenu.removeItem(object)
        }
    }
    DarkMenu {
        id: subtitleMenu
        objectName: "menuSubtitle"
        title: "字幕 (J)"
        enabled: menu.hasMedia
        MenuItem {
            objectName: "menuSubtitleOff"
            text: "关闭"
            checkable: true
            checked: !menu.subtitleTracks.some(t => t.selected)
            onTriggered: menu.model.selectSubtitleTrack(0)
        }
        Instantiator {
            model: menu.subtitleTracks
            delegate: MenuItem {
                objectName: "menuSubtitleTrack" + index
                text: modelData.label
                checkable: true
                checked: modelData.selected
                onTriggered: menu.model.selectSubtitleTrack(modelData.id)
            }
            onObjectAdded: (index, object) => subtitleMenu.insertItem(index + 1, object)
            onObjectRemoved: (index, object) => subtitleMenu.removeItem(object)
        }
        MenuSeparator {}
        MenuItem { objectName: "menuLoadSubtitle"; text: "加载字幕文件…"; onTriggered: menu.model.loadSubtitleFile() }
    }
    DarkMenu {
        id: speedMenu
        objectName: "menuSpeed"
        title: "速度 ([ ])"
        Instantiator {
            model: menu.speedSteps
            delegate: MenuItem {
                objectName: "menuSpeed" + modelData
                text: modelData + "×"
                checkable: true
                checked: Math.abs(menu.speed - modelData) < 0.001
                onTriggered: menu.model.setSpeed(modelData)
            }
            onObjectAdded: (index, object) => speedMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => speedMenu.removeItem(object)
        }
    }
    DarkMenu {
        objectName: "menuLoop"
        title: "循环 (L)"
        MenuItem { objectName: "menuLoop0"; text: "不循环"; checkable: true; checked: menu.loopMode === 0; onTriggered: menu.model.setLoopMode(0) }
        MenuItem { objectName: "menuLoop1"; text: "单个循环"; checkable: true; checked: menu.loopMode === 1; onTriggered: menu.model.setLoopMode(1) }
        MenuItem { objectName: "menuLoop2"; text: "列表循环"; checkable: true; checked: menu.loopMode === 2; onTriggered: menu.model.setLoopMode(2) }
    }
    DarkMenu {
        id: chapterMenu
        objectName: "menuChapters"
        readonly property var timeline: menu.timeline
        title: "章节 (Ctrl+←/→)"
        enabled: timeline !== null && timeline.hasChapters
        // A file may list hundreds of chapters: rows are made as they scroll into view.
        contentItem: ListView {
            implicitWidth: 320
            implicitHeight: Math.min(contentHeight, 10 * 48)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: chapterMenu.timeline ? chapterMenu.timeline.chapters : null
            ScrollIndicator.vertical: ScrollIndicator {}
            delegate: MenuItem {
                objectName: "menuChapter" + index
                width: ListView.view.width
                text: model.startText + "  " + model.title
                checkable: true
                checked: model.current
                highlighted: hovered
                onTriggered: {
                    const timeline = chapterMenu.timeline, chapter = index
                    chapterMenu.dismiss()
                    timeline.jumpToChapter(chapter)
                }
            }
        }
    }
    MenuItem {
        objectName: "menuAbLoop"
        text: menu.timeline ? menu.timeline.loopStepText : ""
        enabled: menu.hasMedia
        onTriggered: menu.timeline.stepLoop()
    }
    MenuSeparator {}
    MenuItem { objectName: "menuScreenshot"; text: "截图 (S)"; enabled: menu.hasMedia; onTriggered: menu.model.takeScreenshot() }
    MenuItem {
        objectName: "menuFullscreen"
        text: (menu.model && menu.model.isFullscreen) ? "退出全屏 (F)" : "全屏 (F)"
        onTriggered: menu.model.toggleFullscreen()
    }
    MenuItem {
        objectName: "menuPanel"
        text: (menu.model && menu.model.showPlaylist) ? "隐藏列表 (P)" : "显示列表 (P)"
        onTriggered: menu.model.togglePlaylist()
    }
    MenuItem { objectName: "menuSettings"; text: "设置"; onTriggered: menu.model.openSettings() }
}
