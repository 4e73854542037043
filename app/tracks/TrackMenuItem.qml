// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A track in the right-click menu: ticked while it plays, its language shown
// whole and the rest (title, codec) elided in the middle, so a long title never
// pushes the language out; the whole name is in a tooltip.
MenuItem {
    id: item
    property bool current: false
    property string lead: ""
    property string rest: ""
    property string fullName: ""
    // The tick's place at the start, as the style's own label leaves it.
    readonly property real tickWidth: indicator ? indicator.width + spacing : 0
    implicitHeight: 36
    implicitWidth: Math.min(440, leftPadding + rightPadding + tickWidth
                                 + (lead === "" ? 0 : leadText.implicitWidth + 8) + detailText.implicitWidth)
    checkable: true
    checked: current
    // A click toggles the tick; it goes straight back to following `current`,
    // which moves once the choice took effect.
    onToggled: checked = Qt.binding(() => current)
    text: fullName
    contentItem: Item {
        implicitHeight: detailText.implicitHeight
        Text {
            id: leadText
            objectName: "trackLanguage"
            readonly property real shownWidth: item.lead === "" ? 0 : width + 8
            x: item.tickWidth
            visible: item.lead !== ""
            width: Math.min(implicitWidth, (parent.width - x) / 2)
            anchors.verticalCenter: parent.verticalCenter
            text: item.lead
            elide: Text.ElideRight
            color: detailText.color
            font: item.font
        }
        Text {
            id: detailText
            objectName: "trackDetail"
            x: item.tickWidth + leadText.shownWidth
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            text: item.rest
            elide: Text.ElideMiddle
            color: item.enabled ? item.Material.foreground : item.Material.hintTextColor
            font: item.font
        }
    }
    ToolTip.visible: item.hovered && (leadText.truncated || detailText.truncated)
    ToolTip.text: item.fullName
    ToolTip.delay: 500
}
