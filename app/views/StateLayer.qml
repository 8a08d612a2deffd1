pragma ComponentBehavior: Bound

import QtQuick

// The translucent layer over a control that shows hover, keyboard focus and press in the
// control's content colour.
Rectangle {
    property bool hovered
    property bool pressed
    property bool focused
    property color tint: Theme.onSurface

    anchors.fill: parent
    color: tint
    opacity: pressed ? 0.12 : focused ? 0.12 : hovered ? 0.08 : 0

    Behavior on opacity { NumberAnimation { duration: 100 } }
}
