pragma ComponentBehavior: Bound

import QtQuick
import CorvantaApi

// An outlined text field bound to one TextFieldState: its caption, help text, number keyboard and text.
OutlinedField {
    id: root

    required property TextFieldState field

    label: field.label
    helpText: field.helpText
    inputKind: field.numeric ? "number" : "text"
    text: field.text
    onTextEdited: (text) => root.field.text = text
}
