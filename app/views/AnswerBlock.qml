pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// One answer block drawn by its kind. `inTile` leaves out the title when the block sits in a
// section whose header already shows it. A headline ends with a larger gap than other blocks.
// Positioners rather than layouts: wrapped texts change their height with the width.
Column {
    id: root

    property answerBlock block
    property bool inTile
    readonly property string kind: block.kind
    readonly property bool headline: kind === "headline"

    spacing: Theme.spacing
    Layout.bottomMargin: headline ? Theme.pagePadding : inTile ? 0 : Theme.gap

    component Body: BodyText {
        width: parent.width
        color: Theme.onSurface
    }

    // Headline: label, value, sub-line.
    Column {
        width: parent.width
        visible: root.headline
        spacing: 4

        LabelText {
            width: parent.width
            text: root.block.label
            wrapMode: Text.Wrap
            font.pixelSize: Theme.labelMedium
            font.weight: Font.Medium
            font.letterSpacing: 0.5
            color: Theme.primary
        }
        AppText {
            width: parent.width
            text: root.block.value
            wrapMode: Text.Wrap
            font.pixelSize: Theme.displaySmall
            font.bold: true
            color: Theme.primary
        }
        Body {
            visible: text !== ""
            text: root.block.subline
        }
    }

    AppText {
        width: parent.width
        visible: !root.headline && !root.inTile && text !== ""
        text: root.block.title
        wrapMode: Text.Wrap
        font.pixelSize: Theme.titleSmall
        font.bold: true
        color: Theme.primary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: root.block.rows

        Item {
            id: row
            required property answerRow modelData
            width: root.width
            implicitHeight: Math.max(rowLabel.implicitHeight, rowValue.implicitHeight)
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.label + ": " + modelData.value

            BodyText {
                id: rowLabel
                width: (parent.width - Theme.gap) * 2 / 5
                text: row.modelData.label
            }
            BodyText {
                id: rowValue
                x: rowLabel.width + Theme.gap
                width: parent.width - x
                text: row.modelData.value
                font.weight: Font.Medium
                color: Theme.onSurface
            }
        }
    }

    Repeater {
        model: root.block.items

        Column {
            id: item
            required property answerItem modelData
            width: root.width
            spacing: 2

            Body {
                text: item.modelData.text
            }
            BodyText {
                width: parent.width
                visible: item.modelData.hasDetail
                text: item.modelData.detail
                font.pixelSize: Theme.bodySmall
            }
        }
    }

    Body {
        visible: root.kind === "note"
        text: root.block.text
    }
}
