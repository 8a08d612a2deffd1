pragma ComponentBehavior: Bound

import QtQuick

// A small outlined chip that labels something (a country, a group); not interactive.
Rectangle {
    id: chip

    property string text

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 32
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: Theme.outlineVariant
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    LabelText {
        id: label
        anchors.centerIn: parent
        text: chip.text
        font.weight: Font.Medium
    }
}
