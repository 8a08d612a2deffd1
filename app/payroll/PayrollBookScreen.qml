pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// The businesses the user keeps or that were shared with them; each opens its business page.
// The floating "Business" button adds one.
BookPage {
    id: page

    required property PayrollBookScreenState state
    readonly property int loadState: state.loadState

    title: "Payroll book"
    bookState: state

    BusyIndicator {
        objectName: "booksProgress"
        anchors.centerIn: parent
        running: page.loadState === PayrollBookScreenState.Loading
        visible: running
    }

    BodyText {
        objectName: "booksMessage"
        anchors.centerIn: parent
        width: Math.min(Theme.contentMaxWidth, parent.width - 2 * Theme.pagePadding)
        visible: page.loadState === PayrollBookScreenState.Failed || page.loadState === PayrollBookScreenState.Empty
        text: page.loadState === PayrollBookScreenState.Failed
              ? page.state.errorText
              : "No businesses yet. Add one to start running payroll with a proper journal for your books."
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodyLarge
        color: page.loadState === PayrollBookScreenState.Failed ? Theme.error : Theme.onSurfaceVariant
    }

    ListView {
        id: list
        objectName: "businessList"

        readonly property real columnWidth: Math.max(0, Math.min(Theme.contentMaxWidth, width - 2 * Theme.pagePadding))

        anchors.fill: parent
        visible: page.loadState === PayrollBookScreenState.Loaded
        model: page.state.businesses
        clip: true
        topMargin: Theme.pagePadding
        // Room for the floating button below the last business.
        bottomMargin: Theme.pagePadding + addButton.height + Theme.gap
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        ScrollBar.vertical: ScrollBar {}

        delegate: BookRow {
            required property int index
            x: (list.width - width) / 2
            width: list.columnWidth
            onClicked: page.state.openBusiness(index)
        }
    }

    FilledButton {
        id: addButton
        objectName: "addBusinessButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.pagePadding
        height: 56
        text: "Business"
        iconName: "add"
        onClicked: page.state.addBusiness()
    }
}
