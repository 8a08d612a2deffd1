pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// Asks before an existing file is replaced. "Replace" reports `confirmed`; "Cancel" (or Escape)
// keeps the file.
Dialog {
    id: dialog

    property url file

    signal confirmed()

    function ask(existing) {
        file = existing
        open()
    }

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, parent.width - 48)
    padding: 24
    topPadding: 24
    bottomPadding: 0

    onOpened: cancelButton.forceActiveFocus()

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }

    header: null

    DialogBackKeys {
        dialog: dialog
    }


    contentItem: Column {
        spacing: 16

        AppText {
            width: parent.width
            text: "Replace “" + SaveLocations.nameOf(dialog.file) + "”?"
            textFormat: Text.PlainText
            font.pixelSize: Theme.headlineSmall
            wrapMode: Text.Wrap
        }
        BodyText {
            width: parent.width
            text: "A file with this name is already in " + SaveLocations.displayPath(SaveLocations.folderOf(dialog.file))
                  + ". Replacing it overwrites what it holds."
            textFormat: Text.PlainText
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 36

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            TextButton {
                id: cancelButton
                objectName: "keepButton"
                text: "Cancel"
                onClicked: dialog.reject()
            }
            TextButton {
                objectName: "replaceButton"
                text: "Replace"
                onClicked: {
                    dialog.accept()
                    dialog.confirmed()
                }
            }
        }
    }
}
