import QtQuick
import CorvantaApi

Item {
    property alias dialog: picker

    DatePickerDialog {
        id: picker
        helpText: "Pay date"
    }
}
