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

    TitleText {
        Layout.fillWidth: true
        visible: text !== ""
        text: tab.state.email
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        font.weight: Font.Normal
    }

    BodyText {
        objectName: "sessionNotice"
        Layout.fillWidth: true
        visible: text !== ""
        text: tab.state.sessionNotice
        color: Theme.onSurfaceVariant
    }

    AppCard {
        Layout.fillWidth: true

        TitleText {
            text: "Credits"
            wrapMode: Text.NoWrap
            font.pixelSize: Theme.titleSmall
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "balanceText"
            text: tab.state.balanceText
            font.pixelSize: Theme.displaySmall
        }
        BodyText {
            Layout.fillWidth: true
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
    BodyText {
        Layout.fillWidth: true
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
    BodyText {
        Layout.fillWidth: true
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

    BodyText {
        Layout.fillWidth: true
        Layout.topMargin: Theme.gap
        horizontalAlignment: Text.AlignHCenter
        text: tab.state.versionLine
        font.pixelSize: Theme.bodySmall
    }
}
