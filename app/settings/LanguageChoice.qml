// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Morvelo

// The screen's language: the session's, Chinese or English, shown at once and
// remembered. The heading is in both languages and each language is named in
// itself, so a user who cannot read the screen's language still finds their own;
// only "the session's" is in the screen's language, as it names no language.
Column {
    id: root
    objectName: "languageChoice"
    spacing: 8
    Text {
        objectName: "languageHeading"
        text: "语言 / Language"
        color: "white"
        font.family: Theme.uiFont
        font.pixelSize: 13
    }
    Row {
        spacing: 8
        Repeater {
            // A count, not a list of the labels: a list with qsTr() in it would be
            // new on every change of language and make the buttons anew under
            // the pointer and the keyboard focus.
            model: 3
            Button {
                id: option
                objectName: "languageOption" + index
                readonly property bool current: Language.choice === index
                flat: true
                padding: 6
                leftPadding: 12
                rightPadding: 12
                onClicked: Language.choose(index)
                background: Rectangle {
                    radius: 4
                    color: option.current ? Qt.rgba(1, 0.83, 0, 0.08) : "transparent"
                    border.width: option.current ? 2 : 1
                    border.color: option.current ? Theme.accent : "#8A8A8A"
                }
                contentItem: Text {
                    text: index === 0 ? qsTr("跟随系统") : index === 1 ? "中文" : "English"
                    color: option.current ? Theme.accent : "white"
                    font.family: Theme.uiFont
                    font.pixelSize: 14
                }
            }
        }
    }
}
