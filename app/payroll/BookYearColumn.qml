pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// The body of a page of one year's figures: the year drop-down, the load's error or "Loading…",
// then the rows, then whatever the page adds below them.
ScrollColumn {
    id: column

    required property BookYearState yearState
    required property FigureRowModel rows
    property string yearLabel: "Year"
    default property alias extra: after.data

    signal copyTableRequested(int table)
    signal saveTableRequested(int table)

    spacing: 0

    SelectField {
        objectName: "yearField"
        Layout.preferredWidth: Math.min(280, column.width)
        Layout.bottomMargin: Theme.gap
        label: column.yearLabel
        model: column.yearState.yearOptions
        currentValue: String(column.yearState.year)
        onActivatedValue: (value) => column.yearState.chooseYear(value)
    }

    BodyText {
        objectName: "loadError"
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.gap
        visible: column.yearState.error !== ""
        text: column.yearState.error
        textFormat: Text.PlainText
        color: Theme.error
    }

    BodyText {
        objectName: "loadingText"
        Layout.fillWidth: true
        visible: column.yearState.loading
        text: "Loading…"
    }

    Repeater {
        model: column.rows
        delegate: FigureRow {
            Layout.fillWidth: true
            onCopyTableRequested: (table) => column.copyTableRequested(table)
            onSaveTableRequested: (table) => column.saveTableRequested(table)
        }
    }

    ColumnLayout {
        id: after
        Layout.fillWidth: true
        spacing: Theme.spacing
    }
}
