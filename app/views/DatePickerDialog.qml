pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A Material 3 date picker dialog: the help text (the field's label) on top, the chosen date,
// month navigation with chevrons (or a year list from the month title) and the month's days.
// Days outside `from`..`to` cannot be chosen; today is ringed, the chosen day filled. Dates are
// texts YYYY-MM-DD. "OK" reports the chosen day as `picked`; "Cancel" changes nothing. A
// `selectedDate` outside the range opens the nearest month of the range with no day chosen.
Dialog {
    id: dialog

    property string helpText
    property alias from: calendar.from
    property alias to: calendar.to
    property string selectedDate

    // A short window leaves out the chosen day's headline (the day stays marked in the grid).
    readonly property bool compact: parent ? parent.height < 560 : false
    /** The day chosen in the dialog so far; "" when none. */
    property alias chosen: calendar.chosen
    property alias shownYear: calendar.shownYear
    property alias shownMonth: calendar.shownMonth
    property alias choosingYear: calendar.choosingYear

    signal picked(string isoDate)

    DatePickerState {
        id: calendar
    }
    DialogBackKeys {
        dialog: dialog
    }

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    padding: 12
    topPadding: 20
    title: ""

    // "OK": reports the chosen day and closes; nothing while no day is chosen.
    function confirm() {
        if (calendar.chosen === "")
            return
        dialog.picked(calendar.chosen)
        dialog.accept()
    }

    onAboutToShow: calendar.start(selectedDate)

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)

        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    header: null

    contentItem: DatePickerContent {
        popup: dialog
        calendar: calendar
        helpText: dialog.helpText
        compact: dialog.compact
        onConfirmed: dialog.confirm()
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 20

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 8

            TextButton {
                text: "Cancel"
                onClicked: dialog.reject()
            }
            TextButton {
                id: okButton
                objectName: "okButton"
                text: "OK"
                enabled: calendar.chosen !== ""
                onClicked: dialog.confirm()
            }
        }
    }
}
