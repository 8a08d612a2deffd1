pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// The Account tab: the address, the balance, the server's run history, the local runs and the
// favourites, and signing out (the page asks first, through signOutRequested).
ScrollColumn {
    id: tab

    required property HomeScreenState state

    signal signOutRequested()

    component Body: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }

    Text {
        Layout.fillWidth: true
        visible: text !== ""
        text: tab.state.email
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.titleMedium
        color: Theme.onSurface
    }

    AppCard {
        Layout.fillWidth: true

        Text {
            text: "Credits"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.titleSmall
            font.weight: Font.Medium
            color: Theme.onSurfaceVariant
        }
        Text {
            objectName: "balanceText"
            text: tab.state.balanceText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.displaySmall
            color: Theme.onSurface
        }
        Body {
            visible: text !== ""
            text: tab.state.usageLine
            font.pixelSize: Theme.bodySmall
        }
    }

    TonalButton {
        text: "Run history"
        onClicked: tab.state.openHistory()
    }

    SectionHeader {
        Layout.fillWidth: true
        text: "History"
    }
    Body {
        visible: tab.state.historyEmpty
        text: "No runs yet. Answers you run will be listed here so you can run them again."
    }
    Repeater {
        model: tab.state.allRuns

        RunAgainCard {
            required property int position
            Layout.fillWidth: true
            onClicked: tab.state.openRun(position)
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        text: "Favourites"
    }
    Body {
        visible: tab.state.favouriteServices.length === 0
        text: "No favourites yet. Star a service and it will be one tap away here and on Home."
    }
    Repeater {
        model: tab.state.favouriteServices

        ServiceCard {
            required property serviceEntry modelData
            Layout.fillWidth: true
            service: modelData
            onToggleFavourite: tab.state.toggleFavourite(modelData.serviceId)
            onTapped: tab.state.openService(modelData.serviceId)
        }
    }

    OutlinedButton {
        Layout.topMargin: Theme.spacing
        text: "Sign out"
        iconName: "logout"
        onClicked: tab.signOutRequested()
    }

    Body {
        Layout.topMargin: Theme.gap
        horizontalAlignment: Text.AlignHCenter
        text: tab.state.versionLine
        font.pixelSize: Theme.bodySmall
    }
}
