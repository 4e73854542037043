// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The view's side of keyboard navigation over the screen's controls: F6 moves the
// keys from the screen into the first group (the control bar), then into the
// next (the side panel, where it shows), then back to the screen. The focus owner
// (the model's side) knows while a control has the keys and says where they go;
// this finds where they are and moves them. Each group offers focusFirst().
QtObject {
    id: keys
    required property Item screenItem
    required property var screenModel
    property var groups: []
    // The control that had the keys last: they go back to it after its menu.
    property Item lastControl: null

    function holds(group, item) {
        for (var i = item; i; i = i.parent)
            if (i === group) return true
        return false
    }
    function inControls(item) { return groups.some(g => holds(g, item)) }
    // F6: into the group after the one that has the keys, or back to the screen.
    function cycle() {
        var at = groups.findIndex(g => holds(g, screenItem.Window.activeFocusItem))
        for (var next = at + 1; next < groups.length; ++next)
            if (screenModel.enterControls() && groups[next].focusFirst()) return
        screenModel.leaveControls()
    }
    // The control and the focus scopes around it (loaders, lists) let go: within
    // the screen's focus scope the keys would otherwise go back to them.
    function letGo(item) {
        for (var i = item; i && i !== screenItem; i = i.parent) i.focus = false
    }
    // The screen's shortcuts get the keys.
    function toScreen() {
        letGo(lastControl)
        screenItem.forceActiveFocus()
    }
    // Back to the control that had them, or the first one where it went.
    function toControl() {
        var item = lastControl
        if (item && item.visible && item.enabled && inControls(item))
            item.forceActiveFocus(Qt.TabFocusReason)
        else if (!(groups.length > 0 && groups[0].focusFirst()))
            screenModel.leaveControls()
    }

    // A control that goes (a narrow window hides it) keeps the keys in the toolkit:
    // the screen takes them.
    function checkGone() {
        if (lastControl && lastControl.activeFocus && !(lastControl.visible && lastControl.enabled))
            screenModel.leaveControls()
    }
    readonly property bool lastShown: lastControl !== null && lastControl.visible && lastControl.enabled
    onLastShownChanged: checkGone()
    property Connections follow: Connections {
        target: keys.screenItem.Window.window
        function onActiveFocusItemChanged() {
            var item = keys.screenItem.Window.activeFocusItem
            if (item && keys.inControls(item)) keys.lastControl = item
            // The control that had the keys went (hidden, disabled): the screen has
            // them. (An open popup or dialog is not part of the screen.)
            else if (item && keys.holds(keys.screenItem, item)) keys.screenModel.leaveControls()
        }
    }
}
