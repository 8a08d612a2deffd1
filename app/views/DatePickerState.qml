import QtQuick

// What a DatePickerDialog shows: its range, the chosen day and the month on screen, with the date
// arithmetic its parts share. Dates are texts YYYY-MM-DD.
QtObject {
    id: calendar

    property string from: "2020-01-01"
    property string to: "2035-01-01"
    /** The day chosen so far; "" when none. */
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

    function twoDigits(n) { return n < 10 ? "0" + n : String(n) }
    function isoDate(year, month, day) { return year + "-" + twoDigits(month + 1) + "-" + twoDigits(day) }
    function dateParts(text) {
        const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text)
        return match ? { year: Number(match[1]), month: Number(match[2]) - 1, day: Number(match[3]) } : null
    }
    function inRange(text) { return text >= calendar.from && text <= calendar.to }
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
    // Opens on the chosen day, else on the selected date's month, else on today's.
    function start(selectedDate) {
        chosen = inRange(selectedDate) && dateParts(selectedDate) ? selectedDate : ""
        const first = dateParts(chosen) || dateParts(selectedDate) || dateParts(todayText())
        showMonth(first.year, first.month)
        choosingYear = false
    }
}
