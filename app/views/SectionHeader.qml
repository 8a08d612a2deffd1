pragma ComponentBehavior: Bound

import QtQuick

// An emphasised heading in the primary colour that opens a section of a page.
TitleText {
    topPadding: Theme.spacing
    bottomPadding: 4
    font.weight: Font.DemiBold
    color: Theme.primary
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
