// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick

// Colours and sizes shared by the screen.
QtObject {
    // Also the controls' accent (shell/controls_style.h), so the style draws the same yellow.
    readonly property color accent: "#FFD400"
    readonly property color panel: "#1C1C1F"
    readonly property color panelLight: "#26262A"
    readonly property color line: "#0C0C0E"
    readonly property color text: "white"
    readonly property color dimText: "#9E9E9E"
    readonly property color trackInactive: "#555555"
    readonly property color thumb: "#E0E0E0"
    readonly property real barHeight: 62
    readonly property real panelWidth: 240
    readonly property string uiFont: "Noto Sans CJK SC"
}
