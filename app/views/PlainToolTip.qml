pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T

// The Material 3 plain tooltip: a short label in the inverse colours with small rounded corners,
// centred above its parent, or below it when `below`.
T.ToolTip {
    id: tip

    property bool below

    x: parent ? (parent.width - width) / 2 : 0
    y: below ? (parent ? parent.height : 0) + 4 : -height - 4

    implicitWidth: Math.min(contentWidth + leftPadding + rightPadding, 320)
    implicitHeight: Math.max(24, contentHeight + topPadding + bottomPadding)

    margins: 8
    topPadding: 4
    bottomPadding: 4
    leftPadding: 8
    rightPadding: 8
    delay: 500
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75; easing.type: Easing.InCubic }
    }

    contentItem: Text {
        text: tip.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySmall
        lineHeight: 16
        lineHeightMode: Text.FixedHeight
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        color: Theme.inverseOnSurface
    }

    background: Rectangle {
        radius: 4
        color: Theme.inverseSurface
    }
}
