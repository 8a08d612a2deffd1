pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T

// The Material 3 bottom navigation bar: destinations of equal width, the active one with a pill
// indicator behind its icon and its label under it. `model` is a list of {label, iconName}.
// Choosing a destination reports `selected`; the owner sets `currentIndex`.
Rectangle {
    id: bar

    property var model: []
    property int currentIndex: 0

    signal selected(int index)

    implicitHeight: 80
    color: Theme.surfaceContainer
    Accessible.role: Accessible.PageTabList

    Row {
        anchors.fill: parent

        Repeater {
            id: destinations
            model: bar.model

            T.AbstractButton {
                id: destination

                required property int index
                required property var modelData
                readonly property bool current: index === bar.currentIndex

                width: bar.width / Math.max(1, destinations.count)
                height: bar.height
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                text: modelData.label
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selected: current
                onClicked: bar.selected(index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                contentItem: Item {
                    // The pill behind the icon; the label sits 4 px under it.
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 12
                        width: destination.current ? 64 : 32
                        height: 32
                        radius: 16
                        color: destination.current ? Theme.secondaryContainer : "transparent"

                        Behavior on width { NumberAnimation { duration: Theme.animationMs; easing.type: Easing.OutCubic } }
                        Behavior on color { ColorAnimation { duration: Theme.animationMs } }

                        StateLayer {
                            radius: parent.radius
                            width: 64
                            anchors.fill: undefined
                            anchors.centerIn: parent
                            height: parent.height
                            tint: Theme.onSurface
                            hovered: destination.hovered
                            pressed: destination.pressed
                        }
                        FocusRing {
                            anchors.fill: undefined
                            anchors.centerIn: parent
                            width: 70
                            height: 38
                            cornerRadius: 16
                            visible: destination.visualFocus
                        }
                        Icon {
                            anchors.centerIn: parent
                            name: destination.modelData.iconName
                            color: destination.current ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                        }
                    }
                    LabelText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 12 + 32 + 4
                        text: destination.modelData.label
                        font.pixelSize: Theme.labelMedium
                        font.weight: destination.current ? Font.Bold : Font.Medium
                        color: destination.current ? Theme.onSurface : Theme.onSurfaceVariant

                        Behavior on color { ColorAnimation { duration: Theme.animationMs } }
                    }
                }
            }
        }
    }
}
