pragma ComponentBehavior: Bound

import QtQuick

// Asks where a file is saved (see FileChooser): a typed name gets `defaultSuffix` when it has
// none, an existing file is replaced only once the user said so, and `fileChosen` reports the
// file to write.
//
//   SaveFileDialog {
//       id: saveDialog
//       title: "Save as CSV"
//       nameFilters: ["CSV files (*.csv)"]
//       defaultSuffix: "csv"
//       suggestedName: "results.csv"
//       onFileChosen: (file) => page.state.saveResultsCsv(file)
//   }
FileChooser {
    saving: true
}
