pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// Employees from a spreadsheet's CSV text, read by the server: how many were created and why rows
// were rejected. The text stays, so rows can be corrected and imported again.
BookPage {
    id: page

    required property ImportEmployeesScreenState state

    title: "Import employees"
    bookState: state
    Component.onCompleted: csvField.forceActiveFocus()

    ScrollColumn {
        anchors.fill: parent

        BodyText {
            Layout.fillWidth: true
            text: "Paste a CSV export from your spreadsheet. The first row names the columns: name, pay_basis (salary or hourly), annual_salary, hourly_rate, region, email, start_date, plus opening figures like opening_gross and opening_federal_tax."
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
        CsvTextArea {
            id: csvField
            objectName: "csvField"
            Layout.fillWidth: true
            label: "CSV"
            minimumLines: 12
            maximumLines: 12
            text: page.state.csvText
            focus: true
            onTextEdited: (text) => page.state.csvText = text
        }
        FilledButton {
            objectName: "importButton"
            text: page.state.busy ? "Importing…" : "Import"
            iconName: "upload"
            enabled: !page.state.busy
            onClicked: page.state.startImport()
        }
        BodyText {
            objectName: "importResult"
            Layout.fillWidth: true
            visible: page.state.result !== ""
            text: page.state.result
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
        OutlinedButton {
            objectName: "doneButton"
            visible: page.state.result !== ""
            text: "Done"
            onClicked: page.state.done()
        }
    }
}
