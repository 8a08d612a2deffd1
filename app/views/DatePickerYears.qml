pragma ComponentBehavior: Bound

import QtQuick

// The years of a DatePickerDialog's range; choosing one shows the same month of that year.
GridView {
    id: years

    required property DatePickerState picker

    clip: true
    cellWidth: width / 4
    cellHeight: 52
    model: years.picker.lastDay.year - years.picker.firstDay.year + 1

    delegate: Item {
        id: yearCell
        objectName: "yearCell"
        required property int index
        readonly property int year: years.picker.firstDay.year + index
        width: years.cellWidth
        height: years.cellHeight

        PillButton {
            anchors.centerIn: parent
            width: 64
            sidePadding: 8
            text: String(yearCell.year)
            containerColor: yearCell.year === years.picker.shownYear ? Theme.primary : "transparent"
            contentColor: yearCell.year === years.picker.shownYear ? Theme.onPrimary : Theme.onSurfaceVariant
            onClicked: {
                years.picker.showMonth(yearCell.year, years.picker.shownMonth)
                years.picker.choosingYear = false
            }
        }
    }
}
