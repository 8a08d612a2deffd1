pragma ComponentBehavior: Bound

import QtQuick

// The heading of a page or a dialog, wrapped at its width; read out as a heading.
AppText {
    wrapMode: Text.Wrap
    font.pixelSize: Theme.headlineSmall
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
