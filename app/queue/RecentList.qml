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
        objectName: "recentRows"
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
