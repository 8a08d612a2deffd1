pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import CorvantaApi

// One row of a payroll book list (a BookRowModel row): the icon, the title over its subtitle,
// and at the end a text action, an icon action named by its tooltip, or an arrow when the row opens
// a page. Enter or Space on a focused row opens it.
T.AbstractButton {
    id: row

    required property string iconName
    required property bool alert
    required property string title
    required property string subtitle
    required property string actionText
    required property string actionIcon
    required property string actionTooltip
    required property bool opens

    signal actionClicked()

    implicitHeight: Math.max(56, implicitContentHeight + 16)
    hoverEnabled: opens
    enabled: true
    focusPolicy: opens ? Qt.StrongFocus : Qt.NoFocus
    Accessible.role: opens ? Accessible.Button : Accessible.StaticText
    Accessible.name: row.subtitle !== "" ? row.title + ", " + row.subtitle : row.title
    Keys.onReturnPressed: if (row.opens) row.clicked()
    Keys.onEnterPressed: if (row.opens) row.clicked()

    background: Rectangle {
        radius: 12
        color: "transparent"

        StateLayer {
            radius: parent.radius
            hovered: row.opens && row.hovered
            pressed: row.opens && row.pressed
        }
        FocusRing {
            cornerRadius: parent.radius
            visible: row.visualFocus
        }
    }

    contentItem: RowLayout {
        spacing: Theme.gap

        Icon {
            visible: row.iconName !== ""
            name: row.iconName
            color: row.alert ? Theme.error : Theme.onSurfaceVariant
            Layout.leftMargin: 8
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: row.iconName === "" ? 8 : 0
            spacing: 2

            BodyText {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            BodyText {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                textFormat: Text.PlainText
            }
        }

        TextButton {
            visible: row.actionText !== ""
            text: row.actionText
            onClicked: row.actionClicked()
        }
        IconButton {
            visible: row.actionIcon !== ""
            iconName: row.actionIcon
            tooltip: row.actionTooltip
            onClicked: row.actionClicked()
        }
        Icon {
            visible: row.opens && row.actionIcon === "" && row.actionText === ""
            name: "chevron_right"
            Layout.rightMargin: 8
        }
    }
}
