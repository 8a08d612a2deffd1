import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T

// A Material 3 date picker dialog: the help text (the field's label) on top, the chosen date,
// month navigation with chevrons (or a year list from the month title) and the month's days.
// Days outside `from`..`to` cannot be chosen; today is ringed, the chosen day filled. Dates are
// texts YYYY-MM-DD. "OK" reports the chosen day as `picked`; "Cancel" changes nothing. A
// `selectedDate` outside the range opens the nearest month of the range with no day chosen.
Dialog {
    id: dialog

    property string helpText
    property string from: "2020-01-01"
    property string to: "2035-01-01"
    property string selectedDate

    // A short window leaves out the chosen day's headline (the day stays marked in the grid).
    readonly property bool compact: parent ? parent.height < 560 : false
    /** The day chosen in the dialog so far; "" when none. */
    property string chosen
    property int shownYear: 2020
    property int shownMonth: 0
    property bool choosingYear: false

    readonly property var monthNames: ["January", "February", "March", "April", "May", "June", "July",
                                       "August", "September", "October", "November", "December"]
    readonly property var dayNames: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
    readonly property var firstDay: dateParts(from)
    readonly property var lastDay: dateParts(to)
    readonly property int shownKey: shownYear * 12 + shownMonth
    // The month grid starts a month that begins on a Sunday with the week before; that week is
    // scrolled out of view so that every month starts on the first row.
    readonly property int leadingWeeks: new Date(shownYear, shownMonth, 1).getDay() === 0 ? 1 : 0

    signal picked(string isoDate)

    function twoDigits(n) { return n < 10 ? "0" + n : String(n) }
    function isoDate(year, month, day) { return year + "-" + twoDigits(month + 1) + "-" + twoDigits(day) }
    function dateParts(text) {
        const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text)
        return match ? { year: Number(match[1]), month: Number(match[2]) - 1, day: Number(match[3]) } : null
    }
    function inRange(text) { return text >= dialog.from && text <= dialog.to }
    function todayText() {
        const now = new Date()
        return isoDate(now.getFullYear(), now.getMonth(), now.getDate())
    }
    function showMonth(year, month) {
        const key = Math.min(Math.max(year * 12 + month, firstDay.year * 12 + firstDay.month),
                             lastDay.year * 12 + lastDay.month)
        shownYear = Math.floor(key / 12)
        shownMonth = key % 12
    }
    function longDate(text) {
        const parts = dateParts(text)
        if (!parts)
            return "No date chosen"
        const weekday = new Date(parts.year, parts.month, parts.day).getDay()
        return dayNames[weekday] + ", " + monthNames[parts.month].slice(0, 3) + " " + parts.day + ", " + parts.year
    }
    // Moves the chosen day by a number of days, staying inside the range.
    function moveChosen(days) {
        const start = dateParts(chosen) || { year: shownYear, month: shownMonth, day: 1 }
        const moved = new Date(start.year, start.month, start.day + (chosen ? days : 0))
        const text = isoDate(moved.getFullYear(), moved.getMonth(), moved.getDate())
        if (!inRange(text))
            return
        chosen = text
        showMonth(moved.getFullYear(), moved.getMonth())
    }

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    padding: 12
    topPadding: 20
    title: ""

    onAboutToShow: {
        chosen = inRange(selectedDate) && dateParts(selectedDate) ? selectedDate : ""
        const start = dateParts(chosen) || dateParts(selectedDate) || dateParts(todayText())
        showMonth(start.year, start.month)
        choosingYear = false
    }
    onOpened: days.forceActiveFocus()

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)

        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    header: null

    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.helpText !== "" ? dialog.helpText : "Pick a date"

        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            text: dialog.helpText !== "" ? dialog.helpText : "Pick a date"
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelLarge
            font.weight: Font.Medium
            color: Theme.onSurfaceVariant
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            objectName: "chosenDateText"
            visible: !dialog.compact
            text: dialog.longDate(dialog.chosen)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headlineSmall
            color: Theme.onSurface
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: dialog.compact ? 8 : 0
            Layout.bottomMargin: 4
            implicitHeight: 1
            color: Theme.outlineVariant
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            TextButton {
                objectName: "monthYearButton"
                text: dialog.monthNames[dialog.shownMonth] + " " + dialog.shownYear
                iconName: dialog.choosingYear ? "expand_less" : "expand_more"
                iconAfter: true
                contentColor: Theme.onSurfaceVariant
                Accessible.name: text + ", choose a year"
                onClicked: dialog.choosingYear = !dialog.choosingYear
            }
            Item { Layout.fillWidth: true }
            IconButton {
                iconName: "chevron_left"
                tooltip: "Previous month"
                visible: !dialog.choosingYear
                enabled: dialog.shownKey > dialog.firstDay.year * 12 + dialog.firstDay.month
                onClicked: dialog.showMonth(dialog.shownYear, dialog.shownMonth - 1)
            }
            IconButton {
                iconName: "chevron_right"
                tooltip: "Next month"
                visible: !dialog.choosingYear
                enabled: dialog.shownKey < dialog.lastDay.year * 12 + dialog.lastDay.month
                onClicked: dialog.showMonth(dialog.shownYear, dialog.shownMonth + 1)
            }
        }

        DatePickerDays {
            id: days
            Layout.alignment: Qt.AlignHCenter
            picker: dialog
            visible: !dialog.choosingYear
            onConfirmed: okButton.clicked()
        }

        DatePickerYears {
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: days.implicitHeight
            picker: dialog
            visible: dialog.choosingYear
        }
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
                enabled: dialog.chosen !== ""
                onClicked: {
                    if (!enabled)
                        return
                    dialog.picked(dialog.chosen)
                    dialog.accept()
                }
            }
        }
    }
}
