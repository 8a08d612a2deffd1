pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// The home page of one business: employees, what is coming up, what is owed to government, past
// runs and the book tools. Controls only the owner may use are shown to the owner alone.
BookPage {
    id: page

    required property BusinessScreenState state

    title: state.title
    bookState: state

    BusyIndicator {
        objectName: "businessProgress"
        anchors.centerIn: parent
        running: page.state.loading
        visible: running
    }

    ScrollColumn {
        objectName: "businessBody"
        anchors.fill: parent
        visible: !page.state.loading
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true

            SectionHeader {
                Layout.fillWidth: true
                text: "Employees"
            }
            TextButton {
                objectName: "addEmployeeButton"
                text: "Add"
                iconName: "person_add"
                onClicked: page.state.addEmployee()
            }
        }

        BodyText {
            objectName: "sharedLine"
            Layout.fillWidth: true
            visible: text !== ""
            text: page.state.sharedLine
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySmall
        }

        ColumnLayout {
            objectName: "comingUp"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spacing
            visible: page.state.reminders.count > 0
            spacing: 0

            SectionHeader { text: "Coming up" }
            Repeater {
                model: page.state.reminders
                delegate: BookRow { Layout.fillWidth: true }
            }
        }

        Repeater {
            objectName: "employeeRows"
            model: page.state.employees
            delegate: BookRow {
                required property int index
                Layout.fillWidth: true
                onClicked: page.state.openEmployee(index)
                onActionClicked: page.state.deleteEmployee(index)
            }
        }
        BodyText {
            objectName: "noEmployees"
            visible: page.state.employees.count === 0
            text: "No employees yet."
        }

        Flow {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            spacing: Theme.spacing

            OutlinedButton {
                objectName: "importButton"
                visible: page.state.isOwner
                text: "Import employees from a spreadsheet (CSV)"
                iconName: "upload"
                onClicked: page.state.importEmployees()
            }
            FilledButton {
                objectName: "runPayrollButton"
                text: "Run payroll"
                iconName: "payments"
                enabled: page.state.canRunPayroll
                onClicked: page.state.runPayroll()
            }
        }

        SectionHeader {
            Layout.topMargin: Theme.gap
            text: "Owed to government"
        }
        BodyText {
            Layout.fillWidth: true
            text: "Due dates follow this business's remittance schedule and move off weekends. Public holidays are not shifted."
            font.pixelSize: Theme.bodySmall
        }
        BodyText {
            objectName: "nothingOwed"
            Layout.fillWidth: true
            visible: page.state.ledger.count === 0
            text: "Nothing owed yet. Runs add their amounts here."
        }
        Repeater {
            objectName: "owedLines"
            model: page.state.owedLines
            delegate: BodyText {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                font.weight: Font.Bold
                color: Theme.onSurface
            }
        }
        Repeater {
            objectName: "ledgerRows"
            model: page.state.ledger
            delegate: BookRow {
                required property int index
                Layout.fillWidth: true
                onActionClicked: page.state.togglePaid(index)
            }
        }

        ExpandableSection {
            objectName: "pastRuns"
            Layout.fillWidth: true
            Layout.topMargin: Theme.gap
            title: page.state.pastRunsTitle
            subtitle: "Tap to expand"

            Repeater {
                model: page.state.runs
                delegate: BookRow {
                    required property int index
                    Layout.fillWidth: true
                    onClicked: page.state.openRun(index)
                }
            }
            BodyText {
                visible: page.state.runs.count === 0
                text: "No runs yet."
            }
        }

        SectionHeader {
            Layout.topMargin: Theme.gap
            text: "Book tools"
        }
        Repeater {
            objectName: "toolRows"
            model: page.state.tools
            delegate: BookRow {
                required property int index
                Layout.fillWidth: true
                onClicked: page.state.openTool(index)
            }
        }

        TextButton {
            objectName: "deleteBusinessButton"
            Layout.topMargin: Theme.gap
            visible: page.state.isOwner
            text: "Delete this business"
            iconName: "delete"
            contentColor: Theme.error
            onClicked: page.state.deleteBusiness()
        }
    }
}
