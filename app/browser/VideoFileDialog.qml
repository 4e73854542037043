// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Dialogs
import Morvelo.Platform

// "Open file" where the platform theme offers the desktop's own dialog: several
// files at once, or one file to save; the answer to FilePicker.
FileDialog {
    objectName: "fileDialog"
    fileMode: FileDialog.OpenFiles
    signal finished()
    // The desktop's dialog has no exit transition of ours: it is never half closed.
    readonly property bool closing: false
    function openWith(nameFilter, patterns, folder) {
        fileMode = FileDialog.OpenFiles
        nameFilters = [nameFilter]
        if (folder.toString() !== "") currentFolder = folder
        open()
    }
    // Where to write a file: the desktop's dialog in its save mode, offering `name`.
    function saveWith(nameFilter, patterns, folder, name) {
        fileMode = FileDialog.SaveFile
        nameFilters = [nameFilter]
        if (folder.toString() !== "") currentFolder = folder
        selectedFile = folder.toString() !== "" ? folder + "/" + encodeURIComponent(name) : name
        open()
    }
    onAccepted: { FilePicker.accept(fileMode === FileDialog.SaveFile ? [selectedFile] : selectedFiles); finished() }
    onRejected: { FilePicker.cancel(); finished() }
}
