pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// One row of a payroll book page as FigureRowModel gives it: a note, a heading (with copy and save
// buttons when it heads a report table), an employee's name, a label with money or text at the
// right, a titled entry, or a gap.
Item {
    id: row

    required property int kind
    required property string label
    required property string value
    required property bool bold
    required property int table

    signal copyTableRequested(int table)
    signal saveTableRequested(int table)

    implicitHeight: kind === FigureRowModel.Gap ? Theme.gap : content.implicitHeight

    // Only the kind's own part is visible; a layout gives the hidden ones no room.
    ColumnLayout {
        id: content
        width: row.width
        spacing: 0
        visible: row.kind !== FigureRowModel.Gap

        BodyText {
            Layout.fillWidth: true
            visible: row.kind === FigureRowModel.Note
            text: row.label
            textFormat: Text.PlainText
            bottomPadding: Theme.spacing
        }

        RowLayout {
            Layout.fillWidth: true
            visible: row.kind === FigureRowModel.Heading
            spacing: Theme.spacing
            SectionHeader {
                Layout.fillWidth: true
                text: row.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
            TextButton {
                visible: row.table >= 0
                text: "Copy as CSV"
                iconName: "content_copy"
                onClicked: row.copyTableRequested(row.table)
            }
            TextButton {
                visible: row.table >= 0
                text: "Save as CSV…"
                iconName: "save"
                onClicked: row.saveTableRequested(row.table)
            }
        }

        AppText {
            Layout.fillWidth: true
            visible: row.kind === FigureRowModel.Name
            text: row.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyLarge
            font.weight: Font.Bold
            topPadding: 4
            bottomPadding: 4
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: row.kind === FigureRowModel.Entry
            spacing: 2
            AppText {
                Layout.fillWidth: true
                topPadding: 6
                text: row.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyLarge
            }
            BodyText {
                Layout.fillWidth: true
                bottomPadding: 6
                text: row.value
                textFormat: Text.PlainText
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: row.kind === FigureRowModel.Amount || row.kind === FigureRowModel.Text
            spacing: Theme.gap
            AppText {
                Layout.fillWidth: true
                topPadding: 4
                bottomPadding: 4
                text: row.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyLarge
                font.bold: row.bold
            }
            AppText {
                Layout.maximumWidth: row.width * 0.6
                text: row.value
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                font.pixelSize: Theme.bodyLarge
                font.bold: row.bold
            }
        }
    }
}
