pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// One employee in the run payroll form: the tick beside the name and the pay line; when ticked,
// the gross (salaried) or the hours and overtime settings (hourly), tips and the extras.
AppCard {
    id: root

    required property RunEntryState entry
    required property RunPayrollScreenState run

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            CheckBox {
                objectName: "includedBox"
                checked: root.entry.included
                onToggled: root.entry.included = checked
                Accessible.name: root.entry.name
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                TitleText {
                    Layout.fillWidth: true
                    text: root.entry.name
                    textFormat: Text.PlainText
                    color: Theme.onSurface
                }
                BodyText {
                    Layout.fillWidth: true
                    text: root.entry.payLine
                    font.pixelSize: Theme.bodySmall
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.entry.included
            spacing: Theme.spacing

            // Salaried
            OutlinedField {
                objectName: "grossField"
                Layout.fillWidth: true
                visible: !root.entry.hourly
                label: "Gross this period"
                inputKind: "number"
                prefix: "$"
                helpText: root.entry.grossNote
                text: root.entry.gross
                onTextEdited: (text) => root.entry.gross = text
            }

            // Hourly
            RowLayout {
                Layout.fillWidth: true
                visible: root.entry.hourly
                spacing: Theme.spacing

                OutlinedField {
                    objectName: "hoursField"
                    Layout.fillWidth: true
                    visible: !root.run.weekFields
                    label: "Hours worked"
                    inputKind: "number"
                    text: root.entry.hours
                    onTextEdited: (text) => root.entry.hours = text
                }
                OutlinedField {
                    objectName: "overtimeHoursField"
                    Layout.fillWidth: true
                    visible: !root.run.weekFields
                    label: "Overtime hours (if any)"
                    inputKind: "number"
                    text: root.entry.overtimeHours
                    onTextEdited: (text) => root.entry.overtimeHours = text
                }
                OutlinedField {
                    objectName: "week1Field"
                    Layout.fillWidth: true
                    visible: root.run.weekFields
                    label: "Week 1 hours"
                    inputKind: "number"
                    text: root.entry.week1
                    onTextEdited: (text) => root.entry.week1 = text
                }
                OutlinedField {
                    objectName: "week2Field"
                    Layout.fillWidth: true
                    visible: root.run.weekFields && root.run.twoWeeks
                    label: "Week 2 hours"
                    inputKind: "number"
                    text: root.entry.week2
                    onTextEdited: (text) => root.entry.week2 = text
                }
            }
            OutlinedField {
                objectName: "leaveHoursField"
                Layout.fillWidth: true
                visible: root.entry.hourly
                label: "Paid leave hours (optional)"
                inputKind: "number"
                helpText: "Leave hours pay at the plain rate and do not count toward overtime."
                text: root.entry.leaveHours
                onTextEdited: (text) => root.entry.leaveHours = text
            }
            CheckBox {
                objectName: "overtimeBox"
                visible: root.entry.hourly
                text: "Overtime pay"
                checked: root.entry.overtime
                onToggled: root.entry.overtime = checked
            }
            BodyText {
                Layout.fillWidth: true
                visible: root.entry.hourly
                text: root.entry.overtime ? "Rate for hours over " + root.run.overtimeThreshold + " in a week:"
                                          : "Off: every hour pays at the plain rate, however many hours are worked in a week."
            }
            RowLayout {
                visible: root.entry.hourly && root.entry.overtime
                spacing: Theme.spacing

                // The words sit level with the drop-down's box, below its caption.
                BodyText {
                    Layout.alignment: Qt.AlignBottom
                    bottomPadding: 14
                    text: "Pay"
                    color: Theme.onSurface
                }
                SelectField {
                    objectName: "multiplierField"
                    Layout.preferredWidth: 160
                    label: "Overtime rate"
                    model: [{ label: "1.2 times", value: "1.2" }, { label: "1.5 times", value: "1.5" },
                            { label: "1.8 times", value: "1.8" }, { label: "2.0 times", value: "2" }]
                    currentValue: String(root.entry.overtimeMultiplier)
                    onActivatedValue: (value) => root.entry.overtimeMultiplier = Number(value)
                }
                BodyText {
                    Layout.alignment: Qt.AlignBottom
                    bottomPadding: 14
                    text: "the hourly rate"
                    color: Theme.onSurface
                }
            }

            OutlinedField {
                objectName: "tipsField"
                Layout.fillWidth: true
                label: "Tips (optional)"
                inputKind: "number"
                prefix: "$"
                text: root.entry.tips
                onTextEdited: (text) => root.entry.tips = text
            }

            ExtrasSection {
                Layout.fillWidth: true
                entry: root.entry
                beforeTaxChoice: root.run.beforeTaxChoice
            }
        }
    }
}
