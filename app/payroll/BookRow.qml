pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// One row of a payroll book page as BookRowModel gives it: a note, a heading (with copy and save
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

    implicitHeight: kind === BookRowModel.Gap ? Theme.gap : content.implicitHeight

    Loader {
        id: content
        width: row.width
        active: row.kind !== BookRowModel.Gap
        sourceComponent: {
            switch (row.kind) {
            case BookRowModel.Note: return noteRow
            case BookRowModel.Heading: return headingRow
            case BookRowModel.Name: return nameRow
            case BookRowModel.Entry: return entryRow
            default: return valueRow
            }
        }
    }

    Component {
        id: noteRow
        BodyText {
            text: row.label
            textFormat: Text.PlainText
            bottomPadding: Theme.spacing
        }
    }

    Component {
        id: headingRow
        RowLayout {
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
    }

    Component {
        id: nameRow
        AppText {
            text: row.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyLarge
            font.weight: Font.Bold
            topPadding: 4
            bottomPadding: 4
        }
    }

    Component {
        id: entryRow
        ColumnLayout {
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
    }

    Component {
        id: valueRow
        RowLayout {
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
