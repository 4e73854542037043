import QtQuick

// The button a notice may offer ("从头播放"); hidden when the notice has none.
Rectangle {
    id: root
    property var model
    visible: model.chrome.noticeAction !== ""
    width: visible ? label.implicitWidth + 24 : 0
    height: label.implicitHeight + 8
    radius: height / 2
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: root.model.noticeActionClicked()
    color: area.containsMouse ? "#FF3A3A40" : "#FF2A2A2F"
    border.color: Theme.text
    border.width: 1
    Text {
        id: label
        anchors.centerIn: parent
        text: root.model.chrome.noticeAction
        color: Theme.text
        font.family: Theme.uiFont
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.model.noticeActionClicked()
    }
}
