// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A submenu of the right-click menu for the adjustments, dark as its siblings:
// it tells the screen when it opens (the focus owner, the native video host's
// hole around it) and when it closes.
Menu {
    id: sub
    property var model: null
    readonly property var adjust: model ? model.adjust : null
    component Entry: MenuItem { implicitHeight: 36 }
    // A row ticked while it is what applies now; a click leaves the tick to `current`.
    component ChoiceItem: Entry {
        property bool current: false
        checkable: true
        checked: current
        onToggled: checked = Qt.binding(() => current)
    }
    delegate: Component { Entry {} }
    onAboutToShow: if (model) model.menuOpening(objectName)
    onOpened: if (model) model.setMenuArea(objectName, background.mapToItem(null, 0, 0, background.width, background.height))
    onAboutToHide: if (model) model.menuClosing(objectName)
    onClosed: if (model) {
        model.setMenuArea(objectName, Qt.rect(0, 0, 0, 0))
        const screen = model
        Qt.callLater(() => screen.menuClosing(objectName))
    }
    Material.theme: Material.Dark
    Material.accent: Theme.accent
    Material.background: Theme.panelLight
    Material.elevation: 0
    font.family: Theme.uiFont
    margins: 0
    bottomMargin: Theme.barHeight
}
