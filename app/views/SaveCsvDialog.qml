pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import Qt.labs.platform as Platform

// The dialog that picks where a CSV is saved, starting in the user's documents. `accepted`
// reports the choice; `selectedFile` holds it.
FileDialog {
    title: "Save as CSV"
    currentFolder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.DocumentsLocation)
    fileMode: FileDialog.SaveFile
    defaultSuffix: "csv"
    nameFilters: ["CSV files (*.csv)"]
}
