pragma ComponentBehavior: Bound

import QtQuick

// An emphasised heading in the primary colour that opens a section of a page.
Text {
    topPadding: Theme.spacing
    bottomPadding: 4
    wrapMode: Text.Wrap
    font.family: Theme.fontFamily
    font.pixelSize: Theme.titleMedium
    font.weight: Font.DemiBold
    color: Theme.primary
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
