pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// A business's payroll figures for one year, each table copied or saved as CSV, and gross and
// net per month as a chart below them.
BookPage {
    id: page

    required property ReportsScreenState state

    title: "Reports"
    bookState: state

    BookYearColumn {
        anchors.fill: parent
        yearState: page.state
        rows: page.state.rows
        onCopyTableRequested: (table) => page.state.copyTable(table)
        onSaveTableRequested: (table) => {
            saveDialog.table = table
            saveDialog.suggestedName = page.state.tableFileName(table)
            saveDialog.open()
        }

        SectionHeader {
            Layout.fillWidth: true
            Layout.topMargin: Theme.gap
            visible: page.state.months.length > 0
            text: "Gross and net by month"
        }
        MonthChart {
            objectName: "monthChart"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.gap
            visible: page.state.months.length > 0
            months: page.state.months
            largest: page.state.largestMonth
        }
    }

    SaveCsvDialog {
        id: saveDialog
        objectName: "saveCsvDialog"
        property int table: -1
        onFileChosen: (file) => page.state.saveTable(table, file)
    }
}
