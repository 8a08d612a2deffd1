pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// Export files of the payroll book: what, in which format, for which year; "Download" fetches
// the file and asks where to save it.
BookPage {
    id: page

    required property ExportsScreenState state

    title: "Exports"
    bookState: state

    ScrollColumn {
        id: body
        anchors.fill: parent

        SelectField {
            objectName: "kindField"
            Layout.preferredWidth: Math.min(360, body.width)
            label: "What to export"
            model: page.state.kindOptions
            currentValue: page.state.exportType
            onActivatedValue: (value) => page.state.chooseKind(value)
        }
        SelectField {
            objectName: "formatField"
            Layout.preferredWidth: Math.min(360, body.width)
            label: "Format"
            model: page.state.formatOptions
            currentValue: page.state.format
            onActivatedValue: (value) => page.state.chooseFormat(value)
        }
        SelectField {
            objectName: "yearField"
            Layout.preferredWidth: Math.min(360, body.width)
            label: "Year"
            model: page.state.yearOptions
            currentValue: String(page.state.year)
            onActivatedValue: (value) => page.state.chooseYear(value)
        }
        FilledButton {
            objectName: "downloadButton"
            text: page.state.busy ? "Preparing…" : "Download"
            iconName: "download"
            enabled: !page.state.busy
            onClicked: page.state.startDownload()
        }
    }

    Connections {
        target: page.state
        function onSaveRequested(fileName) {
            saveDialog.suggestedName = fileName
            saveDialog.open()
        }
    }

    SaveFileDialog {
        id: saveDialog
        objectName: "saveExportDialog"
        title: "Save export"
        defaultSuffix: page.state.format === "quickbooks" ? "iif" : "csv"
        nameFilters: page.state.format === "quickbooks" ? ["QuickBooks journal (*.iif)"] : ["CSV files (*.csv)"]
        onFileChosen: (file) => page.state.saveTo(file)
        onShowingChanged: if (!showing) closedCheck.restart()
    }

    // Closed without a file: the export is dropped and "Download" works again. A file chosen (or
    // the question about replacing one) is settled by the time this runs.
    Timer {
        id: closedCheck
        interval: 0
        onTriggered: if (!saveDialog.showing) page.state.cancelSave()
    }
}
