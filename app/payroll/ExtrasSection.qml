pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// The extras of one employee in a run: one row per extra, the before-tax choices of deductions
// where a business offers them, and "Add an extra"; then the vacation payout for a money bank.
ColumnLayout {
    id: root

    required property RunEntryState entry
    required property bool beforeTaxChoice

    spacing: Theme.spacing

    LabelText {
        Layout.fillWidth: true
        text: "Extras this run"
        font.weight: Font.Medium
        color: Theme.onSurface
    }
    BodyText {
        Layout.fillWidth: true
        text: "Bonuses, commissions and benefits add to gross pay. Deductions like retirement savings, dues or garnishments come off net pay."
        font.pixelSize: Theme.bodySmall
    }

    Repeater {
        model: root.entry.extras

        delegate: RowLayout {
            id: extra
            required property int index
            required property string label
            required property string amount
            required property string kind

            Layout.fillWidth: true
            spacing: Theme.spacing

            OutlinedField {
                objectName: "extraLabelField"
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                label: "Label"
                text: extra.label
                onTextEdited: (text) => root.entry.extras.setLabel(extra.index, text)
            }
            OutlinedField {
                objectName: "extraAmountField"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                label: "Amount"
                inputKind: "number"
                prefix: "$"
                text: extra.amount
                onTextEdited: (text) => root.entry.extras.setAmount(extra.index, text)
            }
            SelectField {
                objectName: "extraKindField"
                Layout.preferredWidth: 150
                label: "Kind"
                model: [{ label: "Earning", value: "earning" }, { label: "Deduction", value: "deduction" }]
                currentValue: extra.kind
                onActivatedValue: (value) => root.entry.extras.setKind(extra.index, value)
            }
            IconButton {
                Layout.alignment: Qt.AlignBottom
                iconName: "remove_circle_outline"
                tooltip: "Remove this extra"
                onClicked: root.entry.extras.remove(extra.index)
            }
        }
    }

    Repeater {
        model: root.beforeTaxChoice ? root.entry.extras : null

        delegate: CheckBox {
            id: beforeTax
            required property int index
            required property string kind
            required property bool beforeTax
            required property string beforeTaxText

            visible: kind === "deduction"
            text: beforeTaxText
            checked: beforeTax
            onToggled: root.entry.extras.setBeforeTax(index, checked)
        }
    }

    TextButton {
        objectName: "addExtraButton"
        iconName: "add"
        text: "Add an extra"
        onClicked: root.entry.extras.add()
    }

    OutlinedField {
        objectName: "vacationPayoutField"
        Layout.fillWidth: true
        visible: root.entry.vacationBank
        label: "Vacation pay to pay out (optional)"
        inputKind: "number"
        prefix: "$"
        helpText: root.entry.vacationHelp
        text: root.entry.vacationPayout
        onTextEdited: (text) => root.entry.vacationPayout = text
    }
}
