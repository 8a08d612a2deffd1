import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// The month of a DatePickerDialog: the weekday initials and the days, six weeks high, in the
// app's locale (US English: weeks start on Sunday). The arrow keys move the chosen day, Enter
// confirms it.
FocusScope {
    id: days

    required property DatePickerState picker

    signal confirmed()

    implicitWidth: 280
    implicitHeight: week.implicitHeight + weeks.height
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: days.picker.monthNames[days.picker.shownMonth] + " " + days.picker.shownYear

    Keys.onLeftPressed: days.picker.moveChosen(-1)
    Keys.onRightPressed: days.picker.moveChosen(1)
    Keys.onUpPressed: days.picker.moveChosen(-7)
    Keys.onDownPressed: days.picker.moveChosen(7)
    Keys.onReturnPressed: days.confirmed()
    Keys.onEnterPressed: days.confirmed()

    DayOfWeekRow {
        id: week
        width: parent.width
        spacing: 0
        padding: 0
        delegate: Text {
            required property string narrowName
            text: narrowName
            height: 40
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodyMedium
            color: Theme.onSurface
        }
    }

    Item {
        id: weeks
        anchors.top: week.bottom
        width: parent.width
        height: 6 * 40
        clip: true

        MonthGrid {
            id: grid
            objectName: "monthGrid"
            y: -days.picker.leadingWeeks * 40
            width: parent.width
            height: 6 * 40
            year: days.picker.shownYear
            month: days.picker.shownMonth
            spacing: 0
            padding: 0

            delegate: T.AbstractButton {
                id: cell

                required property var model
                // MonthGrid hands its delegates context properties, which Qt 6.4 refuses to a bound
                // component; the delegate reaches the picker through this file's scope instead.
                readonly property DatePickerState picker: days.picker // qmllint disable unqualified
                readonly property string cellDate: picker.isoDate(model.year, model.month, model.day)
                readonly property bool inMonth: model.month === grid.month
                readonly property bool isChosen: inMonth && cellDate === picker.chosen
                readonly property bool allowed: inMonth && picker.inRange(cellDate)

                implicitWidth: 40
                implicitHeight: 40
                enabled: allowed
                opacity: inMonth ? 1 : 0
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                Accessible.name: picker.longDate(cellDate)
                onClicked: picker.chosen = cellDate

                background: Rectangle {
                    radius: 20
                    color: cell.isChosen ? Theme.primary : "transparent"
                    border.width: cell.model.today && !cell.isChosen ? 1 : 0
                    border.color: Theme.primary

                    Behavior on color { ColorAnimation { duration: Theme.animationMs } }

                    StateLayer {
                        radius: parent.radius
                        tint: cell.isChosen ? Theme.onPrimary : Theme.onSurface
                        hovered: cell.hovered && cell.allowed
                        pressed: cell.pressed
                    }
                }
                contentItem: Text {
                    text: cell.model.day
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodyMedium
                    color: cell.isChosen ? Theme.onPrimary
                         : !cell.allowed ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
                         : cell.model.today ? Theme.primary : Theme.onSurface
                }
            }
        }
    }
}

