// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The keys of the timing, subtitle and picture adjustments: `handle` takes a key
// press with its modifiers (Ctrl, Shift, Alt, Meta only) and says whether it was one.
QtObject {
    property var adjust: null

    function handle(event, mods) {
        if (!adjust) return false
        const ctrl = mods === Qt.ControlModifier || mods === (Qt.ControlModifier | Qt.ShiftModifier)
        if (ctrl) {
            switch (event.key) {
            case Qt.Key_Minus: adjust.stepAudioDelay(-1); return true
            case Qt.Key_Plus:
            case Qt.Key_Equal: adjust.stepAudioDelay(1); return true
            case Qt.Key_0: adjust.resetAudioDelay(); return true
            }
            if (event.key !== Qt.Key_R || mods !== Qt.ControlModifier) return false
            if (!event.isAutoRepeat) adjust.rotate()
            return true
        }
        if (mods === Qt.ShiftModifier) {
            switch (event.key) {
            case Qt.Key_Z: adjust.resetSubtitleDelay(); return true
            case Qt.Key_G: adjust.resetSubtitleScale(); return true
            case Qt.Key_Up: adjust.stepSubtitlePosition(-1); return true
            case Qt.Key_Down: adjust.stepSubtitlePosition(1); return true
            }
            return false
        }
        if (mods !== 0) return false
        switch (event.key) {
        case Qt.Key_Z: adjust.stepSubtitleDelay(-1); return true
        case Qt.Key_X: adjust.stepSubtitleDelay(1); return true
        case Qt.Key_G: adjust.stepSubtitleScale(-1); return true
        case Qt.Key_H: adjust.stepSubtitleScale(1); return true
        case Qt.Key_1: adjust.stepPicture(1, -1); return true
        case Qt.Key_2: adjust.stepPicture(1, 1); return true
        case Qt.Key_3: adjust.stepPicture(0, -1); return true
        case Qt.Key_4: adjust.stepPicture(0, 1); return true
        case Qt.Key_5: adjust.stepPicture(3, -1); return true
        case Qt.Key_6: adjust.stepPicture(3, 1); return true
        case Qt.Key_7: adjust.stepPicture(2, -1); return true
        case Qt.Key_8: adjust.stepPicture(2, 1); return true
        case Qt.Key_0: adjust.resetPicture(); return true
        case Qt.Key_A: if (!event.isAutoRepeat) adjust.cycleAspect(); return true
        case Qt.Key_D: if (!event.isAutoRepeat) adjust.toggleDeinterlace(); return true
        }
        return false
    }
}
