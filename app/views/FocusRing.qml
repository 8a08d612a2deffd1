pragma ComponentBehavior: Bound

import QtQuick

// The keyboard focus indicator drawn just outside a control's shape.
Rectangle {
    property real cornerRadius: 4

    anchors.fill: parent
    anchors.margins: -3
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.secondary
}
