import QtQuick
import QtQuick.Layouts
import CorvantaApi

// Fields in a form's order, to drive them by keyboard.
Item {
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16

        OutlinedField {
            objectName: "salary"
            Layout.fillWidth: true
            label: "Annual salary (CAD)"
            inputKind: "number"
        }
        OutlinedField {
            objectName: "date"
            Layout.fillWidth: true
            label: "Pay date"
            readOnly: true
            text: "2026-03-07"
        }
        SelectField {
            objectName: "province"
            Layout.fillWidth: true
            label: "Province"
            model: [{ label: "Choose", value: "" }, { label: "Ontario", value: "ON" }, { label: "Quebec", value: "QC" }]
            currentValue: "ON"
        }
        OutlinedField {
            objectName: "notes"
            Layout.fillWidth: true
            label: "Notes"
            multiline: true
        }
        Item { Layout.fillHeight: true }
    }
}
