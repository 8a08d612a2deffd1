pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// A business's year-end pack for one tax year, laid out for its country.
Page {
    id: page

    required property YearEndScreenState state

    background: Rectangle { color: Theme.background }

    header: AppBar {
        title: "Year end pack"
    }

    BookYearColumn {
        anchors.fill: parent
        yearState: page.state
        rows: page.state.rows
        yearLabel: "Tax year"
    }
}
