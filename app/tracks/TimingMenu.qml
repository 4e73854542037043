// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// Subtitle and audio timing, the subtitle's size and place: steps with their
// keys, and the resets with the current value.
AdjustSubMenu {
    id: timing
    objectName: "menuTiming"
    title: qsTr("同步与字幕")
    enabled: model !== null && model.nowPlaying.hasMedia

    AdjustSubMenu.Entry { objectName: "menuSubDelayLess"; text: qsTr("字幕延迟 -0.1 s (Z)"); onTriggered: timing.adjust.stepSubtitleDelay(-1) }
    AdjustSubMenu.Entry { objectName: "menuSubDelayMore"; text: qsTr("字幕延迟 +0.1 s (X)"); onTriggered: timing.adjust.stepSubtitleDelay(1) }
    AdjustSubMenu.Entry {
        objectName: "menuSubDelayReset"
        text: qsTr("重置字幕延迟 (Shift+Z)：%1").arg(timing.adjust ? timing.adjust.subtitleDelayText : "")
        onTriggered: timing.adjust.resetSubtitleDelay()
    }
    MenuSeparator {}
    AdjustSubMenu.Entry { objectName: "menuAudioDelayLess"; text: qsTr("音频延迟 -0.1 s (Ctrl+-)"); onTriggered: timing.adjust.stepAudioDelay(-1) }
    AdjustSubMenu.Entry { objectName: "menuAudioDelayMore"; text: qsTr("音频延迟 +0.1 s (Ctrl++)"); onTriggered: timing.adjust.stepAudioDelay(1) }
    AdjustSubMenu.Entry {
        objectName: "menuAudioDelayReset"
        text: qsTr("重置音频延迟 (Ctrl+0)：%1").arg(timing.adjust ? timing.adjust.audioDelayText : "")
        onTriggered: timing.adjust.resetAudioDelay()
    }
    MenuSeparator {}
    AdjustSubMenu.Entry { objectName: "menuSubSmaller"; text: qsTr("字幕缩小 (G)"); onTriggered: timing.adjust.stepSubtitleScale(-1) }
    AdjustSubMenu.Entry { objectName: "menuSubLarger"; text: qsTr("字幕放大 (H)"); onTriggered: timing.adjust.stepSubtitleScale(1) }
    AdjustSubMenu.Entry {
        objectName: "menuSubScaleReset"
        text: qsTr("重置字幕大小 (Shift+G)：%1%").arg(timing.adjust ? timing.adjust.subtitleScale : 100)
        onTriggered: timing.adjust.resetSubtitleScale()
    }
    AdjustSubMenu.Entry { objectName: "menuSubUp"; text: qsTr("字幕上移 (Shift+↑)"); onTriggered: timing.adjust.stepSubtitlePosition(-1) }
    AdjustSubMenu.Entry { objectName: "menuSubDown"; text: qsTr("字幕下移 (Shift+↓)"); onTriggered: timing.adjust.stepSubtitlePosition(1) }
}
