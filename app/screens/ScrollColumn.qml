pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// A page body that scrolls vertically: one column centred across the width, at most `maxWidth`
// wide. Children are laid out by a ColumnLayout (use Layout.fillWidth on wide ones).
Flickable {
    id: root

    property real maxWidth: Theme.contentMaxWidth
    property real padding: Theme.pagePadding
    property real topPadding: padding
    property bool centreVertically
    property alias spacing: column.spacing
    default property alias content: column.data

    contentWidth: width
    contentHeight: column.implicitHeight + topPadding + padding
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: Math.max(0, Math.min(root.maxWidth, root.width - 2 * root.padding))
        x: (root.width - width) / 2
        y: root.centreVertically ? Math.max(root.topPadding, (root.height - implicitHeight) / 2) : root.topPadding
        spacing: Theme.gap
    }
}
