// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// The picture: brightness, contrast, saturation and gamma on sliders with a
// reset, the aspect it is shown at, a quarter turn and deinterlacing.
AdjustSubMenu {
    id: picture
    objectName: "menuPicture"
    title: qsTr("画面")
    // Room for the sliders (the style sizes a menu for its text rows only).
    implicitWidth: 360

    // One value of the equaliser (0 brightness, 1 contrast, 2 saturation, 3 gamma),
    // -100..100 in steps of 5.
    component ValueRow: Item {
        id: row
        required property int which
        required property string label
        required property string keys
        readonly property int level: !picture.adjust ? 0
            : [picture.adjust.brightness, picture.adjust.contrast, picture.adjust.saturation, picture.adjust.gamma][which]
        implicitWidth: 320
        implicitHeight: 40
        Text {
            x: 16
            // Room for the longest label in either language: the sliders line up.
            width: 112
            anchors.verticalCenter: parent.verticalCenter
            text: row.label + " " + row.keys
            color: Theme.text
            font.family: Theme.uiFont
            font.pixelSize: 13
        }
        Slider {
            objectName: "pictureSlider" + row.which
            x: 128
            width: parent.width - x - 52
            anchors.verticalCenter: parent.verticalCenter
            from: -100
            to: 100
            stepSize: 5
            snapMode: Slider.SnapAlways
            focusPolicy: Qt.NoFocus
            value: row.level
            onMoved: if (picture.adjust) picture.adjust.setPicture(row.which, Math.round(value))
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: (row.level > 0 ? "+" : "") + row.level
            color: Theme.text
            font.family: Theme.uiFont
            font.pixelSize: 13
        }
    }
    ValueRow { which: 0; label: qsTr("亮度"); keys: "(3 4)" }
    ValueRow { which: 1; label: qsTr("对比度"); keys: "(1 2)" }
    ValueRow { which: 2; label: qsTr("饱和度"); keys: "(7 8)" }
    ValueRow { which: 3; label: qsTr("伽马"); keys: "(5 6)" }
    AdjustSubMenu.Entry { objectName: "menuPictureReset"; text: qsTr("重置画面 (0)"); onTriggered: picture.adjust.resetPicture() }
    MenuSeparator {}
    component AspectItem: AdjustSubMenu.ChoiceItem {
        required property int choice
        objectName: "menuAspect" + choice
        readonly property string name: picture.adjust ? picture.adjust.aspectNames[choice] : ""
        text: choice === 0 ? qsTr("画面比例：%1 (A)").arg(name) : qsTr("画面比例：%1").arg(name)
        current: picture.adjust !== null && picture.adjust.aspect === choice
        onTriggered: picture.adjust.setAspect(choice)
    }
    AspectItem { choice: 0 }
    AspectItem { choice: 1 }
    AspectItem { choice: 2 }
    AspectItem { choice: 3 }
    AspectItem { choice: 4 }
    MenuSeparator {}
    AdjustSubMenu.Entry {
        objectName: "menuRotate"
        text: qsTr("旋转 90° (Ctrl+R)：现在 %1°").arg(picture.adjust ? picture.adjust.rotation : 0)
        onTriggered: picture.adjust.rotate()
    }
    AdjustSubMenu.ChoiceItem {
        objectName: "menuDeinterlace"
        text: qsTr("去隔行 (D)")
        current: picture.adjust !== null && picture.adjust.deinterlace
        onTriggered: picture.adjust.toggleDeinterlace()
    }
}
