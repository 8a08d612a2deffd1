pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// The body of a DatePickerDialog: its help text, the chosen date, the month and its navigation,
// and the days or the years. Enter on a day reports `confirmed`.
ColumnLayout {
    id: content

    required property T.Popup popup
    required property DatePickerState calendar
    property string helpText
    property bool compact

    signal confirmed()

    spacing: 0
    Accessible.role: Accessible.Dialog
    Accessible.name: content.helpText !== "" ? content.helpText : "Pick a date"

    // The days take the keyboard as soon as the dialog is open.
    Connections {
        target: content.popup
        function onOpened() { days.forceActiveFocus() }
    }

    LabelText {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        text: content.helpText !== "" ? content.helpText : "Pick a date"
        wrapMode: Text.Wrap
        font.weight: Font.Medium
    }
    AppText {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        objectName: "chosenDateText"
        visible: !content.compact
        text: content.calendar.longDate(content.calendar.chosen)
        font.pixelSize: Theme.headlineSmall
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: content.compact ? 8 : 0
        Layout.bottomMargin: 4
        implicitHeight: 1
        color: Theme.outlineVariant
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 0

        TextButton {
            objectName: "monthYearButton"
            text: content.calendar.monthNames[content.calendar.shownMonth] + " " + content.calendar.shownYear
            iconName: content.calendar.choosingYear ? "expand_less" : "expand_more"
            iconAfter: true
            contentColor: Theme.onSurfaceVariant
            Accessible.name: text + ", choose a year"
            onClicked: content.calendar.choosingYear = !content.calendar.choosingYear
        }
        Item { Layout.fillWidth: true }
        IconButton {
            objectName: "previousMonth"
            iconName: "chevron_left"
            tooltip: "Previous month"
            tooltipBelow: true
            visible: !content.calendar.choosingYear
            enabled: content.calendar.shownKey > content.calendar.firstDay.year * 12 + content.calendar.firstDay.month
            onClicked: content.calendar.showMonth(content.calendar.shownYear, content.calendar.shownMonth - 1)
        }
        IconButton {
            objectName: "nextMonth"
            iconName: "chevron_right"
            tooltip: "Next month"
            tooltipBelow: true
            visible: !content.calendar.choosingYear
            enabled: content.calendar.shownKey < content.calendar.lastDay.year * 12 + content.calendar.lastDay.month
            onClicked: content.calendar.showMonth(content.calendar.shownYear, content.calendar.shownMonth + 1)
        }
    }

    DatePickerDays {
        id: days
        Layout.alignment: Qt.AlignHCenter
        picker: content.calendar
        visible: !content.calendar.choosingYear
        onConfirmed: content.confirmed()
    }

    // The years take the days' place at the days' size, so the dialog keeps its size.
    DatePickerYears {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: days.implicitWidth
        implicitHeight: days.implicitHeight
        picker: content.calendar
        visible: content.calendar.choosingYear
    }
}
