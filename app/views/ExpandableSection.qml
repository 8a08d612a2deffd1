pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A collapsible section: a header row with the title (and an optional subtitle below it) and an
// expand icon, then its content, which folds away with an animated height. Hidden content takes no
// room and no keyboard focus.
Item {
    id: section

    property string title
    property string subtitle
    property bool expanded: false
    default property alias content: body.data

    implicitWidth: Math.max(header.implicitWidth, body.implicitWidth + 24)
    implicitHeight: header.height + fold.height

    T.AbstractButton {
        id: header
        width: parent.width
        implicitHeight: section.subtitle !== "" ? 64 : 48
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: section.title
        Accessible.description: section.expanded ? "Expanded" : (section.subtitle !== "" ? section.subtitle : "Collapsed")
        onClicked: section.expanded = !section.expanded

        background: Rectangle {
            radius: 8
            color: "transparent"

            StateLayer {
                radius: parent.radius
                hovered: header.hovered
                pressed: header.pressed
            }
            FocusRing {
                cornerRadius: parent.radius
                visible: header.visualFocus
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }
        }

        contentItem: Item {
            Column {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 12 + 24 + 8 // clear of the chevron
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                TitleText {
                    width: parent.width
                    text: section.title
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    font.pixelSize: Theme.titleSmall
                }
                BodyText {
                    width: parent.width
                    visible: section.subtitle !== ""
                    text: section.subtitle
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                }
            }
            Icon {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "expand_more"
                rotation: section.expanded ? 180 : 0

                Behavior on rotation { NumberAnimation { duration: Theme.animationMs; easing.type: Easing.InOutQuad } }
            }
        }
    }

    Item {
        id: fold
        y: header.height
        width: parent.width
        height: section.expanded ? body.implicitHeight + 2 * Theme.spacing : 0
        clip: true
        visible: height > 0

        Behavior on height { NumberAnimation { duration: Theme.animationMs; easing.type: Easing.InOutQuad } }

        ColumnLayout {
            id: body
            y: Theme.spacing
            x: 12
            width: parent.width - 24
            spacing: Theme.spacing
        }
    }
}
