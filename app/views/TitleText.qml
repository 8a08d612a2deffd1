pragma ComponentBehavior: Bound

import QtQuick

// The title of a card or a section: title size, medium weight, wrapped at its width.
AppText {
    wrapMode: Text.Wrap
    font.pixelSize: Theme.titleMedium
    font.weight: Font.Medium
}
