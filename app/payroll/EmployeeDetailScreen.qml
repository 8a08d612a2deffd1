pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// One employee: the saved record, the year's totals, the rate history and the pay history. An
// owner edits the employee from the app bar.
BookPage {
    id: page

    required property EmployeeDetailScreenState state

    title: page.state.title
    bookState: state
    actions: [
        IconButton {
            objectName: "editButton"
            visible: page.state.canEdit
            iconName: "edit"
            tooltip: "Edit employee"
            onClicked: page.state.edit()
        }
    ]

    ScrollColumn {
        anchors.fill: parent
        maxWidth: 720

        TitleText {
            objectName: "payLine"
            Layout.fillWidth: true
            text: page.state.payLine
            textFormat: Text.PlainText
            color: Theme.onSurface
        }
        Repeater {
            model: page.state.recordLines
            delegate: BodyText {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
            }
        }
        BodyText {
            objectName: "vacationLine"
            Layout.fillWidth: true
            visible: text !== ""
            text: page.state.vacationLine
            textFormat: Text.PlainText
        }

        SectionHeader {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            text: page.state.yearHeading
        }
        BodyText {
            objectName: "totalsPlaceholder"
            Layout.fillWidth: true
            visible: text !== ""
            text: page.state.totalsPlaceholder
            textFormat: Text.PlainText
        }
        Repeater {
            model: page.state.totals
            delegate: StubRowView {
                Layout.fillWidth: true
            }
        }

        SectionHeader {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            text: "Rate history"
        }
        BodyText {
            Layout.fillWidth: true
            visible: page.state.noRates
            text: "No rate changes recorded."
        }
        Repeater {
            model: page.state.rates
            delegate: StubRowView {
                Layout.fillWidth: true
            }
        }

        SectionHeader {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            text: "Pay history"
        }
        BodyText {
            objectName: "payHistoryPlaceholder"
            Layout.fillWidth: true
            visible: text !== ""
            text: page.state.payHistoryPlaceholder
            textFormat: Text.PlainText
        }
        Repeater {
            model: page.state.payHistory
            delegate: BookRow { Layout.fillWidth: true }
        }
    }
}
