// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// The control bar's chapter popup: every chapter with its start, the one playing
// ticked; a click jumps to its start.
Popup {
    id: menu
    objectName: "chapterMenu"
    property var model
    readonly property var timeline: model ? model.timeline : null
    padding: 6
    margins: 8
    width: 320
    modal: false
    // The open popup holds the keys: Escape closes it (and only it).
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Theme.panelLight; radius: 6; border.color: Theme.line }
    onAboutToShow: model.menuOpening(objectName)
    // Opened by keys (Enter on the focused chapter button): the focus goes to the
    // current chapter and Up and Down move it.
    property bool byKeys: false
    function focusRow(index) {
        if (list.count === 0) return
        list.currentIndex = Math.min(Math.max(index, 0), list.count - 1)
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
        if (list.currentItem) list.currentItem.forceActiveFocus(Qt.TabFocusReason)
    }
    onOpened: {
        model.setMenuArea(objectName, background.mapToItem(null, 0, 0, background.width, background.height))
        if (timeline.currentChapter >= 0) list.positionViewAtIndex(timeline.currentChapter, ListView.Contain)
        if (byKeys) focusRow(timeline.currentChapter)
    }
    // The keys go back to the screen as the popup starts to close (see TrackMenu).
    onAboutToHide: model.menuClosing(objectName)
    onClosed: {
        model.setMenuArea(objectName, Qt.rect(0, 0, 0, 0))
        Qt.callLater(() => model.menuClosing(objectName))
    }

    contentItem: ListView {
        id: list
        implicitHeight: Math.min(contentHeight, 12 * 32)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: menu.timeline ? menu.timeline.chapters : null
        ScrollBar.vertical: ScrollBar {}
        Keys.onUpPressed: menu.focusRow(currentIndex - 1)
        Keys.onDownPressed: menu.focusRow(currentIndex + 1)
        delegate: MenuRow {
            objectName: "chapterRow" + index
            width: ListView.view.width
            text: model.startText + "  " + model.title
            current: model.current
            onClicked: { const t = menu.timeline, i = index; menu.close(); t.jumpToChapter(i) }
        }
    }
}
