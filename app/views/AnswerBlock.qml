import QtQuick
import QtQuick.Layouts

// One answer block drawn by its kind. `inTile` leaves out the title when the block sits in a
// section whose header already shows it. A headline ends with a larger gap than other blocks.
// Positioners rather than layouts: wrapped texts change their height with the width.
Column {
    id: root

    property var block: null
    property bool inTile
    readonly property string kind: block ? block.kind : ""
    readonly property bool headline: kind === "headline"

    spacing: Theme.spacing
    Layout.bottomMargin: headline ? Theme.pagePadding : inTile ? 0 : Theme.gap

    component Body: Text {
        width: parent.width
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodyMedium
        color: Theme.onSurface
    }

    // Headline: label, value, sub-line.
    Column {
        width: parent.width
        visible: root.headline
        spacing: 4

        Text {
            width: parent.width
            text: root.headline ? root.block.label : ""
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelMedium
            font.weight: Font.Medium
            font.letterSpacing: 0.5
            color: Theme.primary
        }
        Text {
            width: parent.width
            text: root.headline ? root.block.value : ""
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.displaySmall
            font.bold: true
            color: Theme.primary
        }
        Body {
            visible: text !== ""
            text: root.headline && root.block.subline !== undefined ? root.block.subline : ""
        }
    }

    Text {
        width: parent.width
        visible: !root.headline && !root.inTile && text !== ""
        text: root.block && root.block.title !== undefined ? root.block.title : ""
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.titleSmall
        font.bold: true
        color: Theme.primary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: root.kind === "rows" ? root.block.rows : []

        Item {
            required property var modelData
            width: root.width
            implicitHeight: Math.max(rowLabel.implicitHeight, rowValue.implicitHeight)
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.label + ": " + modelData.value

            Text {
                id: rowLabel
                width: (parent.width - Theme.gap) * 2 / 5
                text: parent.modelData.label
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
            Text {
                id: rowValue
                x: rowLabel.width + Theme.gap
                width: parent.width - x
                text: parent.modelData.value
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyMedium
                font.weight: Font.Medium
                color: Theme.onSurface
            }
        }
    }

    Repeater {
        model: root.kind === "items" ? root.block.items : []

        Column {
            required property var modelData
            width: root.width
            spacing: 2

            Body {
                text: parent.modelData.text
            }
            Text {
                width: parent.width
                visible: parent.modelData.detail !== undefined
                text: parent.modelData.detail !== undefined ? parent.modelData.detail : ""
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
        }
    }

    Body {
        visible: root.kind === "note"
        text: root.kind === "note" ? root.block.text : ""
    }
}
