// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Media without a picture of its own: its cover fitted (a music glyph where it
// has none), its title (else its name), artists and album under it. The
// picture is decoded off the UI thread and at the size it is shown.
Column {
    id: view
    property var nowPlaying
    spacing: 12
    readonly property bool hasCover: nowPlaying.coverUrl !== "" && cover.status !== Image.Error
    // The cover as large as the area leaves room for, beside the three lines of text.
    property real coverSide: 240
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.hasCover ? view.coverSide : 96
        height: view.hasCover ? view.coverSide : 96
        Image {
            id: cover
            objectName: "coverPicture"
            anchors.fill: parent
            visible: view.hasCover && status === Image.Ready
            source: view.nowPlaying.coverUrl
            asynchronous: true
            // The file for one source may be drawn again with another picture.
            cache: false
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(Math.ceil(view.coverSide * 2), Math.ceil(view.coverSide * 2))
        }
        Image {
            anchors.fill: parent
            visible: !view.hasCover
            sourceSize: Qt.size(192, 192)
            source: "icons/music_note.svg"
            opacity: 0.8
        }
    }
    Text {
        objectName: "soundTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
        text: view.nowPlaying.title
        color: Theme.text
        font.family: Theme.uiFont
        font.pixelSize: 18
    }
    Text {
        objectName: "soundArtist"
        visible: text !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: view.nowPlaying.artist
        color: Theme.text
        font.family: Theme.uiFont
        font.pixelSize: 15
    }
    Text {
        objectName: "soundAlbum"
        visible: text !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: view.nowPlaying.album
        color: Theme.dimText
        font.family: Theme.uiFont
        font.pixelSize: 14
    }
}
