pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T

// A Material 3 segmented button without check marks: outlined pill segments of equal width, the
// chosen one on the secondary container colour. Choosing a segment reports `selected`; the owner
// sets `currentIndex`.
Item {
    id: root

    property var model: []
    property int currentIndex: 0
    readonly property real segmentWidth: {
        let widest = 0
        for (let i = 0; i < segments.count; ++i)
            widest = Math.max(widest, segments.itemAt(i) ? segments.itemAt(i).implicitWidth : 0)
        return widest
    }

    signal selected(int index)

    // A segment's area: the pill's ends are rounded, the sides between segments straight. One
    // rounded rectangle reaches past the inner side and is clipped there, so a translucent colour
    // is drawn once everywhere.
    component SegmentShape: Item {
        id: shape
        property bool first
        property bool last
        property color color

        readonly property bool rounded: first || last
        readonly property real overhang: rounded && first !== last ? height / 2 : 0

        anchors.fill: parent
        clip: overhang > 0

        Rectangle {
            x: shape.last && !shape.first ? -shape.overhang : 0
            width: shape.width + shape.overhang
            height: shape.height
            radius: shape.rounded ? height / 2 : 0
            color: shape.color
        }
    }

    implicitWidth: segmentWidth * segments.count
    implicitHeight: 40

    Row {
        anchors.fill: parent

        Repeater {
            id: segments
            model: root.model

            T.AbstractButton {
                id: segment

                required property int index
                required property string modelData
                readonly property bool current: index === root.currentIndex
                readonly property bool first: index === 0
                readonly property bool last: index === segments.count - 1

                width: root.width / Math.max(1, segments.count)
                height: root.height
                implicitWidth: implicitContentWidth + 48
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                text: modelData
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData
                Accessible.checkable: true
                Accessible.checked: current
                onClicked: root.selected(index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Keys.onLeftPressed: if (index > 0) root.selected(index - 1)
                Keys.onRightPressed: if (!last) root.selected(index + 1)

                background: Item {
                    SegmentShape {
                        first: segment.first
                        last: segment.last
                        color: segment.current ? Theme.secondaryContainer : "transparent"

                        Behavior on color { ColorAnimation { duration: Theme.animationMs } }
                    }
                    SegmentShape {
                        first: segment.first
                        last: segment.last
                        color: segment.current ? Theme.onSecondaryContainer : Theme.onSurface
                        opacity: segment.pressed ? 0.12 : segment.hovered || segment.visualFocus ? 0.08 : 0
                    }
                    Rectangle {
                        visible: !segment.first
                        width: 1
                        height: parent.height
                        color: Theme.outline
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 3
                        visible: segment.visualFocus
                        radius: segment.first || segment.last ? height / 2 : 4
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.secondary
                    }
                }

                contentItem: Text {
                    text: segment.modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge
                    font.weight: Font.Medium
                    color: segment.current ? Theme.onSecondaryContainer : Theme.onSurface

                    Behavior on color { ColorAnimation { duration: Theme.animationMs } }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
    }
}
