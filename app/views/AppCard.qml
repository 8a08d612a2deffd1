pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A Material card: surfaceContainerLow with a 12 px radius (secondaryContainer when `tinted`).
// Its content is laid out in a column (use Layout.fillWidth on wide children). A `clickable`
// card shows hover and focus, and reports taps, Enter and Space as `clicked`.
T.Control {
    id: card

    property bool clickable
    property bool tinted
    default property alias content: body.data

    signal clicked()

    padding: 16
    hoverEnabled: clickable
    focusPolicy: clickable ? Qt.StrongFocus : Qt.NoFocus
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.role: clickable ? Accessible.Button : Accessible.Grouping
    Accessible.onPressAction: if (clickable) card.clicked()

    Keys.onReturnPressed: if (clickable) card.clicked()
    Keys.onEnterPressed: if (clickable) card.clicked()
    Keys.onSpacePressed: if (clickable) card.clicked()

    // Declared outside the deferred background and contentItem, which may hold no ids.
    background: frame
    contentItem: body

    Rectangle {
        id: frame
        radius: Theme.cardRadius
        color: card.tinted ? Theme.secondaryContainer : Theme.surfaceContainerLow

        Behavior on color { ColorAnimation { duration: Theme.animationMs } }

        StateLayer {
            radius: parent.radius
            tint: Theme.onSurface
            hovered: card.clickable && card.hovered
            pressed: tap.pressed
        }
        FocusRing {
            cornerRadius: parent.radius
            visible: card.visualFocus
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            enabled: card.clickable
            cursorShape: Qt.PointingHandCursor
            onClicked: card.clicked()
        }
    }

    ColumnLayout {
        id: body
        spacing: Theme.spacing
    }
}
