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
    readonly property var audioTracks: model ? model.audioTracks : null
    readonly property var subtitleTracks: model ? model.subtitleTracks : null
    readonly property var speedSteps: model ? model.options.speedSteps : []
    readonly property bool hasMedia: model ? model.nowPlaying.hasMedia : false
    readonly property real speed: model ? model.options.speed : 1
    readonly property int loopMode: model ? model.options.loopMode : 0
    readonly property var timeline: model ? model.timeline : null
    Material.theme: Material.Dark
    Material.accent: Theme.accent
    Material.background: Theme.panelLight
    // Flat: the shadow's layer draws the whole background black on the software
    // scene graph.
    Material.elevation: 0
    font.family: Theme.uiFont
    // Wholly inside the window and above the control bar (also where it floats
    // over the picture in fullscreen): a menu that would cross an edge opens
    // upwards or to the left of the pointer instead.
    margins: 0
    bottomMargin: Theme.barHeight
    // As wide as the widest row (the style's width cuts longer labels, English ones).
    width: Math.max(implicitWidth, widestRow(menu))
    function widestRow(m) {
        let widest = 0
        for (let i = 0; i < m.count; ++i) {
            const row = m.itemAt(i)
            if (row) widest = Math.max(widest, row.implicitWidth)
        }
        return widest + m.leftPadding + m.rightPadding
    }
    onAboutToShow: { model.menuOpening(objectName); model.refreshTracks() }
    // Over the native video host the picture stays around the open menu.
    onOpened: model.setMenuArea(objectName, background.mapToItem(null, 0, 0, background.width, background.height))
    // The keys go back to the screen as the menu starts to close, not after its exit
    // transition (a key typed right after a choice is not lost), and again once it
    // has closed, when the toolkit hands them to the window; the focus owner keeps
    // them where a dialog or another popup holds them.
    onAboutToHide: model.menuClosing(objectName)
    onClosed: {
        model.setMenuArea(objectName, Qt.rect(0, 0, 0, 0))
        Qt.callLater(() => model.menuClosing(objectName))
    }

    Entry { objectName: "menuOpenFile"; text: qsTr("打开文件… (Ctrl+O)"); onTriggered: menu.model.openFile() }
    Entry { objectName: "menuOpenUrl"; text: qsTr("打开网址… (Ctrl+L)"); onTriggered: menu.model.openUrl() }
    MenuSeparator {}
    // Rows of 36 px rather than the style's 48: the whole menu fits over the video
    // of a small window. Submenus' own entries are made by `delegate`.
    component Entry: MenuItem { implicitHeight: 36 }
    delegate: Component { Entry {} }
    component DarkMenu: Menu {
        delegate: Component { Entry {} }
        // The screen's model for the rows an Instantiator makes: in those `menu`
        // names the item's own menu (MenuItem.menu), not this file's root.
        readonly property var screen: menu.model
        onAboutToShow: if (menu.model) menu.model.menuOpening(objectName)
        onOpened: if (menu.model) menu.model.setMenuArea(objectName, background.mapToItem(null, 0, 0, background.width, background.height))
        // A submenu that closes while its parent stays open leaves the keys to the
        // parent (the focus owner sees the parent still shown).
        onAboutToHide: if (menu.model) menu.model.menuClosing(objectName)
        onClosed: if (menu.model) {
            menu.model.setMenuArea(objectName, Qt.rect(0, 0, 0, 0))
            Qt.callLater(() => { if (menu.model) menu.model.menuClosing(objectName) })
        }
        Material.theme: Material.Dark
        Material.accent: Theme.accent
        Material.background: Theme.panelLight
        Material.elevation: 0
        font.family: Theme.uiFont
        margins: 0
        bottomMargin: Theme.barHeight
        width: Math.max(implicitWidth, menu.widestRow(this))
    }
    // One row of a group of choices (a track, a speed, a loop mode): ticked while it
    // is what plays. A click toggles a checkable item's own tick; it goes straight
    // back to following `current`, which moves once the choice took effect.
    component ChoiceItem: Entry {
        property bool current: false
        checkable: true
        checked: current
        onToggled: checked = Qt.binding(() => current)
    }
    DarkMenu {
        id: audioMenu
        objectName: "menuAudio"
        width: 360  // a track's language and some of its title
        title: qsTr("音轨 (#)")
        enabled: menu.audioTracks !== null && menu.audioTracks.count > 0
        Instantiator {
            model: menu.audioTracks
            delegate: TrackMenuItem {
                required property int index
                required property var trackId
                required property string label
                required property string language
                required property string detail
                required property bool selected
                objectName: "menuAudioTrack" + index
                fullName: label
                lead: language
                rest: detail
                current: selected
                onTriggered: audioMenu.screen.selectAudioTrack(trackId)
            }
            onObjectAdded: (index, object) => audioMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => audioMenu.removeItem(object)
        }
        MenuSeparator {}
        ChoiceItem {
            objectName: "menuNormalize"
            text: qsTr("音量均衡 (N)")
            current: menu.model ? menu.model.options.normalize : false
            onTriggered: menu.model.toggleNormalize()
        }
    }
    DarkMenu {
        id: subtitleMenu
        objectName: "menuSubtitle"
        width: 360  // a track's language and some of its title
        title: qsTr("字幕 (J)")
        enabled: menu.hasMedia
        ChoiceItem {
            objectName: "menuSubtitleOff"
            text: qsTr("关闭")
            current: menu.subtitleTracks !== null && menu.subtitleTracks.selectedIndex < 0
            onTriggered: menu.model.selectSubtitleTrack(0)
        }
        Instantiator {
            model: menu.subtitleTracks
            delegate: TrackMenuItem {
                required property int index
                required property var trackId
                required property string label
                required property string language
                required property string detail
                required property bool selected
                objectName: "menuSubtitleTrack" + index
                fullName: label
                lead: language
                rest: detail
                current: selected
                onTriggered: subtitleMenu.screen.selectSubtitleTrack(trackId)
            }
            onObjectAdded: (index, object) => subtitleMenu.insertItem(index + 1, object)
            onObjectRemoved: (index, object) => subtitleMenu.removeItem(object)
        }
        MenuSeparator {}
        Entry { objectName: "menuLoadSubtitle"; text: qsTr("加载字幕文件…"); onTriggered: menu.model.loadSubtitleFile() }
    }
    DarkMenu {
        id: speedMenu
        objectName: "menuSpeed"
        title: qsTr("速度 ([ ])")
        Instantiator {
            model: menu.speedSteps
            delegate: ChoiceItem {
                required property real modelData
                objectName: "menuSpeed" + modelData
                text: modelData + "×"
                current: speedMenu.screen !== null && Math.abs(speedMenu.screen.options.speed - modelData) < 0.001
                onTriggered: speedMenu.screen.setSpeed(modelData)
            }
            onObjectAdded: (index, object) => speedMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => speedMenu.removeItem(object)
        }
    }
    DarkMenu {
        objectName: "menuLoop"
        title: qsTr("循环 (L)")
        ChoiceItem { objectName: "menuLoop0"; text: qsTr("不循环"); current: menu.loopMode === 0; onTriggered: menu.model.setLoopMode(0) }
        ChoiceItem { objectName: "menuLoop1"; text: qsTr("单个循环"); current: menu.loopMode === 1; onTriggered: menu.model.setLoopMode(1) }
        ChoiceItem { objectName: "menuLoop2"; text: qsTr("列表循环"); current: menu.loopMode === 2; onTriggered: menu.model.setLoopMode(2) }
    }
    ChoiceItem { objectName: "menuShuffle"; text: qsTr("随机播放 (R)"); current: menu.model ? menu.model.options.shuffle : false; onTriggered: menu.model.toggleShuffle() }
    DarkMenu {
        id: chapterMenu
        objectName: "menuChapters"
        readonly property var timeline: menu.timeline
        title: qsTr("章节 (Ctrl+←/→)")
        enabled: timeline !== null && timeline.hasChapters
        // A file may list hundreds of chapters: rows are made as they scroll into view.
        contentItem: ListView {
            implicitWidth: 320
            implicitHeight: Math.min(contentHeight, 10 * 48)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: chapterMenu.timeline ? chapterMenu.timeline.chapters : null
            ScrollIndicator.vertical: ScrollIndicator {}
            delegate: Entry {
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
    Entry {
        objectName: "menuAbLoop"
        text: menu.timeline ? menu.timeline.loopStepText : ""
        enabled: menu.hasMedia
        onTriggered: menu.timeline.stepLoop()
    }
    TimingMenu { model: menu.model }
    PictureMenu { model: menu.model }
    MenuSeparator {}
    Entry { objectName: "menuScreenshot"; text: qsTr("截图 (S)"); enabled: menu.hasMedia; onTriggered: menu.model.takeScreenshot() }
    DarkMenu {
        objectName: "menuFrameStep"
        title: qsTr("逐帧 (, .)")
        enabled: menu.hasMedia
        Entry { objectName: "menuFrameForward"; text: qsTr("下一帧 (.)"); onTriggered: menu.model.frameStep(true) }
        Entry { objectName: "menuFrameBack"; text: qsTr("上一帧 (,)"); onTriggered: menu.model.frameStep(false) }
    }
    Entry {
        objectName: "menuFullscreen"
        text: (menu.model && menu.model.chrome.fullscreen) ? qsTr("退出全屏 (F)") : qsTr("全屏 (F)")
        onTriggered: menu.model.toggleFullscreen()
    }
    Entry {
        objectName: "menuPanel"
        text: (menu.model && menu.model.chrome.showPlaylist) ? qsTr("隐藏列表 (P)") : qsTr("显示列表 (P)")
        onTriggered: menu.model.togglePlaylist()
    }
    Entry { objectName: "menuSettings"; text: qsTr("设置"); onTriggered: menu.model.openSettings() }
}
