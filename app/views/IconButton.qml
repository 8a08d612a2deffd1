pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T

// An icon-only button. Its tooltip is also its accessible name.
T.AbstractButton {
    id: control

    property string iconName
    property string tooltip
    property color iconColor: Theme.onSurfaceVariant
    property int iconSize: 24
    /** The tooltip shows under the button instead of over it, to keep clear of what is above. */
    property bool tooltipBelow

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    background: Rectangle {
        radius: width / 2
        color: "transparent"

        StateLayer {
            radius: parent.radius
            tint: control.iconColor
            hovered: control.enabled && control.hovered
            pressed: control.pressed
        }
        FocusRing {
            cornerRadius: parent.radius
            visible: control.visualFocus
        }
    }

    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
            opacity: control.enabled ? 1 : 0.38
        }
    }

    PlainToolTip {
        objectName: "tooltip"
        visible: control.hovered && control.tooltip !== ""
        text: control.tooltip
        below: control.tooltipBelow
    }
}
