pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// The Home tab: search, the tip for a first start, the payroll book, recent runs, favourites and
// the countries.
ScrollColumn {
    id: tab

    required property HomeScreenState state

    // The search box only opens the search page.
    Rectangle {
        objectName: "searchBox"
        Layout.fillWidth: true
        implicitHeight: 56
        radius: 28
        color: Theme.surfaceContainerHigh
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Search services"
        Accessible.onPressAction: tab.state.openSearch()
        Keys.onReturnPressed: tab.state.openSearch()
        Keys.onEnterPressed: tab.state.openSearch()
        Keys.onSpacePressed: tab.state.openSearch()

        StateLayer {
            radius: parent.radius
            tint: Theme.onSurface
            hovered: searchTap.containsMouse
            pressed: searchTap.pressed
        }
        FocusRing {
            cornerRadius: parent.radius
            visible: parent.activeFocus
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 20
            spacing: Theme.gap

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
            }
            BodyText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Search services"
                wrapMode: Text.NoWrap
                font.pixelSize: Theme.bodyLarge
            }
        }
        MouseArea {
            id: searchTap
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: tab.state.openSearch()
        }
    }

    AppCard {
        Layout.fillWidth: true
        visible: tab.state.historyEmpty
        tinted: true

        BodyText {
            Layout.fillWidth: true
            text: "Pick a country · Tap a service · Each run costs 1 credit"
            color: Theme.onSecondaryContainer
        }
    }

    AppCard {
        Layout.fillWidth: true

        TitleText {
            Layout.fillWidth: true
            text: "Payroll book"
            wrapMode: Text.NoWrap
        }
        BodyText {
            Layout.fillWidth: true
            text: "Your businesses and employees, pay runs calculated by the payroll services, and a balanced journal for your bookkeeping."
        }
        TonalButton {
            Layout.topMargin: 4
            text: "Open payroll book"
            onClicked: tab.state.openPayrollBook()
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        visible: !tab.state.historyEmpty
        text: "Run again"
    }
    Repeater {
        model: tab.state.recentRuns

        RunAgainCard {
            required property int position
            Layout.fillWidth: true
            onClicked: tab.state.openRun(position)
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        visible: tab.state.favouriteServices.length > 0
        text: "Your favourites"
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

    SectionHeader {
        Layout.fillWidth: true
        text: "Countries"
    }
    Repeater {
        model: tab.state.countryCards

        AppCard {
            id: countryCard
            required property countryEntry modelData
            Layout.fillWidth: true
            clickable: true
            Accessible.name: modelData.name
            Accessible.description: modelData.countText
            onClicked: tab.state.openCountry(modelData.position)

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    TitleText {
                        Layout.fillWidth: true
                        text: countryCard.modelData.name
                        wrapMode: Text.NoWrap
                    }
                    BodyText {
                        Layout.fillWidth: true
                        text: countryCard.modelData.countText
                        wrapMode: Text.NoWrap
                    }
                }
                Icon {
                    name: "chevron_right"
                }
            }
        }
    }

    BodyText {
        Layout.fillWidth: true
        visible: tab.state.showNothingYet
        Layout.topMargin: Theme.spacing
        horizontalAlignment: Text.AlignHCenter
        text: "Nothing here yet. Your recent runs and the services you star will live on this screen."
    }
}
