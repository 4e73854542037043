// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// The bar's way to the chapter list, shown while the file has chapters: the
// number of the one playing, and above it the popup of them all.
Item {
    id: root
    property var model
    readonly property var timeline: model ? model.timeline : null
    readonly property int count: timeline ? timeline.chapters.count : 0
    visible: count > 0
    implicitWidth: label.implicitWidth + 16
    implicitHeight: 24
    // A button to screen readers and to the bar's keyboard navigation.
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.description: ToolTip.text
    Accessible.onPressAction: openMenu()
    Keys.onPressed: (event) => {
        if (event.modifiers !== Qt.NoModifier) return
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) return
        if (!event.isAutoRepeat) openMenu()
        event.accepted = true
    }
    function openMenu() {
        if (!popup.active) popup.active = true
        const menu = popup.item
        menu.byKeys = root.activeFocus
        menu.x = Math.min(0, root.width - menu.width)
        menu.y = -menu.implicitHeight - 6
        menu.open()
    }
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        radius: 4
        visible: root.activeFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: qsTr("章节 %1/%2").arg(root.timeline ? Math.max(root.timeline.currentChapter + 1, 0) : 0).arg(root.count)
        color: area.containsMouse ? Theme.accent : Theme.text
        font.pixelSize: 11
        font.family: Theme.uiFont
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.openMenu()
    }
    ToolTip.visible: area.containsMouse
    ToolTip.delay: 600
    ToolTip.text: qsTr("章节 (Ctrl+←/→)")
    Loader {
        id: popup
        active: false
        sourceComponent: ChapterMenu { parent: root; model: root.model }
    }
}
