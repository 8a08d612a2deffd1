pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// Stands in for the form after a run: the answer below used the inputs it folds away.
AppCard {
    id: card

    signal editRequested()

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap

        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: "edit"
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            TitleText {
                Layout.fillWidth: true
                text: "Your inputs"
            }
            BodyText {
                Layout.fillWidth: true
                text: "The answer below used these inputs"
            }
        }
        OutlinedButton {
            objectName: "editInputsButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Edit inputs"
            onClicked: card.editRequested()
        }
    }
}
