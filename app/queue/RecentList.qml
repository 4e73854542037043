import QtQuick

// "最近播放": the last items played, newest first, with where each resumes. A
// double click plays a row (from its point), × removes it, 清空 clears the list.
// Its height stays the same whatever it holds (it scrolls): the browser below
// never moves under the pointer when an item joins the list.
Column {
    id: recent
    property var screenModel
    readonly property var rows: screenModel.recentRows
    readonly property int shownRows: 4
    readonly property alias keyList: rowsView
    spacing: 4

    Item {
        width: parent.width; height: 18
        Text {
            text: qsTr("最近播放")
            font.family: Theme.uiFont; font.pixelSize: 13; color: "#CFCFCF"
        }
        Text {
            objectName: "recentClear"
            visible: recent.rows.count > 0
            anchors.right: parent.right
            text: qsTr("清空")
            font.family: Theme.uiFont; font.pixelSize: 12
            color: clearHover.hovered ? "white" : Theme.dimText
            HoverHandler { id: clearHover }
            TapHandler {
                gesturePolicy: TapHandler.WithinBounds
                onTapped: { recent.screenModel.clearRecent(); recent.screenModel.requestFocus() }
            }
        }
    }

    ListView {
        id: rowsView
        objectName: "recentRows"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("最近播放")
        // The panel's keyboard navigation: Up/Down, Enter plays, Delete removes.
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        Keys.onPressed: (event) => {
            if (event.modifiers !== Qt.NoModifier || currentIndex < 0 || currentIndex >= count) return
            const m = recent.screenModel, index = currentIndex
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) m.playRecent(index)
            else if (event.key === Qt.Key_Delete) m.removeRecent(index)
            else return
            event.accepted = true
        }
        width: parent.width
        height: 26 * recent.shownRows
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: recent.rows
        Text {
            visible: recent.rows.count === 0
            anchors.left: parent.left; anchors.leftMargin: 4
            y: 5
            text: qsTr("暂无")
            font.family: Theme.uiFont; font.pixelSize: 12
            color: Theme.dimText
        }
        delegate: Rectangle {
            id: recentRow
            required property int index
            required property string name
            required property string position
            required property bool watched
            objectName: "recentRow" + index
            width: ListView.view.width
            height: 26
            color: rowHover.hovered ? "#2E2E33" : "transparent"
            Accessible.role: Accessible.ListItem
            Accessible.name: recentRow.name
            Accessible.description: recentRow.watched ? qsTr("已看完") : recentRow.position
            Accessible.selectable: true
            Accessible.selected: recentRow.ListView.isCurrentItem && rowsView.activeFocus
            Accessible.onPressAction: recent.screenModel.playRecent(recentRow.index)
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                visible: recentRow.ListView.isCurrentItem && rowsView.activeFocus
                color: "transparent"
                border.width: 2
                border.color: Theme.accent
            }
            HoverHandler { id: rowHover }
            Text {
                anchors.left: parent.left; anchors.leftMargin: 4
                anchors.right: positionText.left; anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: recentRow.name
                elide: Text.ElideMiddle
                font.family: Theme.uiFont; font.pixelSize: 12
                color: recentRow.watched ? Theme.dimText : "#E0E0E0"
            }
            Text {
                id: positionText
                anchors.right: remove.left; anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: recentRow.position
                font.family: Theme.uiFont; font.pixelSize: 11
                color: Theme.dimText
            }
            Text {
                id: remove
                objectName: "recentRemove" + recentRow.index
                anchors.right: parent.right; anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: "×"
                font.pixelSize: 14
                color: removeHover.hovered ? "white" : Theme.dimText
                HoverHandler { id: removeHover }
                TapHandler {
                    gesturePolicy: TapHandler.WithinBounds
                    onTapped: { const m = recent.screenModel; m.requestFocus(); m.removeRecent(recentRow.index) }
                }
            }
            TapHandler {
                gesturePolicy: TapHandler.WithinBounds
                onDoubleTapped: { const m = recent.screenModel; m.requestFocus(); m.playRecent(recentRow.index) }
            }
        }
    }
}
