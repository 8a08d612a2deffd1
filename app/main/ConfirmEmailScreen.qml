pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// Asks a signed-in user to follow the confirmation link; the gate lets them in once confirmed.
Page {
    id: page

    required property ConfirmEmailScreenState state

    background: Rectangle { color: Theme.background }

    ScrollColumn {
        anchors.fill: parent
        maxWidth: 420
        centreVertically: true

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "mark_email_unread"
            size: 64
            color: Theme.primary
        }
        HeadlineText {
            Layout.fillWidth: true
            text: "Confirm your email"
            horizontalAlignment: Text.AlignHCenter
        }
        BodyText {
            Layout.fillWidth: true
            text: page.state.bodyText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.bodyLarge
            lineHeight: 1.15
        }
        BodyText {
            Layout.fillWidth: true
            visible: page.state.message !== ""
            text: page.state.message
            horizontalAlignment: Text.AlignHCenter
            color: Theme.primary
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        FilledButton {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            text: "I have confirmed"
            busy: page.state.busy
            enabled: !page.state.busy
            focus: true
            onClicked: page.state.recheck()
        }
        OutlinedButton {
            Layout.fillWidth: true
            text: "Resend confirmation email"
            enabled: !page.state.busy
            onClicked: page.state.resend()
        }
        TextButton {
            objectName: "signOutButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Sign out"
            onClicked: page.state.signOut()
        }
    }
}
