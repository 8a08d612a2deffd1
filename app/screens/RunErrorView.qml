pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// A failed run or a block reason: the message in the error colour and, when the error has one,
// the technical detail behind a toggle.
ColumnLayout {
    id: view

    required property ServiceScreenState state

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Icon {
            Layout.alignment: Qt.AlignTop
            name: "error"
            color: Theme.error
        }
        BodyText {
            Layout.fillWidth: true
            objectName: "errorMessage"
            text: view.state.errorMessage
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodyLarge
            color: Theme.error
        }
    }

    TextButton {
        objectName: "detailButton"
        Layout.leftMargin: 24
        visible: view.state.errorDetail !== ""
        text: view.state.detailButtonText
        onClicked: view.state.toggleDetail()
    }

    TextEdit {
        Layout.fillWidth: true
        Layout.leftMargin: 36
        objectName: "errorDetail"
        visible: view.state.showDetail
        text: view.state.errorDetail
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font.family: "monospace"
        font.pixelSize: Theme.bodySmall
        color: Theme.onSurfaceVariant
        selectionColor: Theme.primaryContainer
        selectedTextColor: Theme.onPrimaryContainer
    }
}
