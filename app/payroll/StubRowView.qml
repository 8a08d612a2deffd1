pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// One row of a pay stub or of the run totals: the name, a caption, a small heading, or a label on
// the left taking the free width with its amount or text on the right.
Item {
    id: root

    required property string kind
    required property string label
    required property string value
    required property bool bold
    /** Amounts of the run totals are semi-bold. */
    property bool strongValues

    implicitHeight: kind === "name" ? nameText.implicitHeight + 4
                  : kind === "heading" ? headingText.implicitHeight
                  : kind === "caption" ? captionText.implicitHeight
                  : row.implicitHeight

    TitleText {
        id: nameText
        visible: root.kind === "name"
        width: root.width
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.titleLarge
        font.weight: Font.Bold
        color: Theme.onSurface
    }

    BodyText {
        id: captionText
        visible: root.kind === "caption"
        width: root.width
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySmall
    }

    LabelText {
        id: headingText
        visible: root.kind === "heading"
        width: root.width
        topPadding: Theme.spacing
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.labelMedium
        font.weight: Font.Bold
        color: Theme.onSurface
    }

    RowLayout {
        id: row
        visible: root.kind === "amount" || root.kind === "text"
        width: root.width
        spacing: Theme.gap

        BodyText {
            Layout.fillWidth: true
            topPadding: 3
            bottomPadding: 3
            text: root.label
            textFormat: Text.PlainText
            color: Theme.onSurface
            font.weight: root.bold ? Font.Bold : Font.Normal
        }
        AppText {
            Layout.alignment: Qt.AlignTop
            topPadding: 3
            text: root.value
            textFormat: Text.PlainText
            color: Theme.onSurface
            font.weight: root.bold ? Font.Bold : root.strongValues ? Font.DemiBold : Font.Normal
        }
    }
}
