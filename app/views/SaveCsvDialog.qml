pragma ComponentBehavior: Bound

import QtQuick

// The dialog that asks where a CSV is saved.
SaveFileDialog {
    title: "Save as CSV"
    nameFilters: ["CSV files (*.csv)"]
    defaultSuffix: "csv"
}
