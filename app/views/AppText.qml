pragma ComponentBehavior: Bound

import QtQuick

// The base of the app's texts: the app's font, body size, on the surface colour. The role texts
// (BodyText, TitleText, HeadlineText, LabelText) start from it; a text of its own kind sets size
// and colour here.
Text {
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodyMedium
    color: Theme.onSurface
}
