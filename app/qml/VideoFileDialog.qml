// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Dialogs
import Morvelo.Platform

// The file dialog of "open file": several files at once, the answer to FilePicker.
FileDialog {
    objectName: "fileDialog"
    fileMode: FileDialog.OpenFiles
    signal finished()
    onAccepted: { FilePicker.accept(selectedFiles); finished() }
    onRejected: { FilePicker.cancel(); finished() }
}
