// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The application root: the one player screen.
VideoPlayerScreen {
    objectName: "root"
    readonly property string applicationTitle: "mpv Vextro Player"
}
