pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// The signed-in start page: a title bar with the balance, the body of the chosen tab and the
// navigation bar of the three tabs.
Page {
    id: page

    required property HomeScreenState state

    background: Rectangle { color: Theme.background }

    header: AppBar {
        showBack: false
        showLogo: true
        title: "CorvantaAPI"

        CreditsPill {
            objectName: "creditsPill"
            text: page.state.creditsPillText
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: page.state.tab

        HomeTab {
            state: page.state
        }
        ServicesTab {
            state: page.state
        }
        AccountTab {
            state: page.state
            onSignOutRequested: signOutDialog.open()
        }
    }

    footer: NavigationBar {
        model: [
            { label: "Home", iconName: "home" },
            { label: "Services", iconName: "grid_view" },
            { label: "Account", iconName: "person" }
        ]
        currentIndex: page.state.tab
        onSelected: (index) => page.state.tab = index
    }

    // Search is a page of its own, above home; it only opens while home is the page shown.
    Shortcut {
        sequences: ["Ctrl+F"]
        enabled: Navigator.depth <= 1 && !signOutDialog.visible
        onActivated: page.state.openSearch()
    }

    Dialog {
        id: signOutDialog
        objectName: "signOutDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, page.width - 48)
        modal: true
        title: "Sign out?"

        DialogBackKeys {
            dialog: signOutDialog
        }

        background: Rectangle {
            radius: 28
            color: Theme.surfaceContainerHigh
        }
        Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.32)
        }

        header: Text {
            text: signOutDialog.title
            topPadding: 24
            leftPadding: 24
            rightPadding: 24
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headlineSmall
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        BodyText {
            width: signOutDialog.availableWidth
            text: "You can sign back in any time with your email and password."
        }

        footer: Item {
            implicitHeight: buttons.implicitHeight + 24

            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.top: parent.top
                spacing: Theme.spacing

                TextButton {
                    text: "Cancel"
                    onClicked: signOutDialog.reject()
                }
                TextButton {
                    text: "Sign out"
                    onClicked: signOutDialog.accept()
                }
            }
        }

        onAccepted: page.state.signOut()
    }
}
