// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Dialogs
import Morvelo.Platform

// "Open file" where the platform theme offers the desktop's own dialog: several
// files at once, the answer to FilePicker.
FileDialog {
    objectName: "fileDialog"
    fileMode: FileDialog.OpenFiles
    signal finished()
    // The desktop's dialog has no exit transition of ours: it is never half closed.
    readonly property bool closing: false
    function openWith(nameFilter, patterns, folder) {
        nameFilters = [nameFilter]
        if (folder.toString() !== "") currentFolder = folder
        open()
    }
    onAccepted: { FilePicker.accept(selectedFiles); finished() }
    onRejected: { FilePicker.cancel(); finished() }
}
