pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// After a file of the run was saved: its name and "Open".
RowLayout {
    id: root

    required property RunSheet sheet

    visible: sheet.savedName !== ""
    spacing: Theme.spacing

    Icon {
        name: "check_circle"
        color: Theme.primary
        size: 20
    }
    BodyText {
        Layout.fillWidth: true
        text: "Saved " + root.sheet.savedName
        textFormat: Text.PlainText
        color: Theme.onSurface
    }
    TextButton {
        objectName: "openSavedButton"
        iconName: "open_in_new"
        text: "Open"
        onClicked: root.sheet.openSaved()
    }
}
