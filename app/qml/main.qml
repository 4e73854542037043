import QtQuick
import QtQuick.Controls.Material

// The application root: the one player screen. The Material style's accent is the
// screen's own yellow, so the controls the style draws (busy indicator, text cursor
// and selection, focus rings, dialog buttons) match what the screen paints.
VideoPlayerScreen {
    objectName: "root"
    readonly property string applicationTitle: "mpv Vextro Player"
    Material.accent: Theme.accent
}
