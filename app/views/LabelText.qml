pragma ComponentBehavior: Bound

import QtQuick

// A short label beside or inside a control: label size in the muted on-surface colour, one line.
AppText {
    font.pixelSize: Theme.labelLarge
    color: Theme.onSurfaceVariant
}
