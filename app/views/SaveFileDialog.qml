pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import CorvantaApi

// Asks where a file is saved: the desktop's own save dialog where it offers one, else the app's.
// It starts in the folder of the last save (the user's documents at first) with `suggestedName`;
// a typed name gets `defaultSuffix` when it has none; an existing file is replaced only once the
// user said so. `fileChosen` reports the file to write.
//
//   SaveFileDialog {
//       id: saveDialog
//       title: "Save as CSV"
//       nameFilters: ["CSV files (*.csv)"]
//       defaultSuffix: "csv"
//       suggestedName: "results.csv"
//       onFileChosen: (file) => page.state.saveResultsCsv(file)
//   }
Item {
    id: root

    property string title
    property var nameFilters: []
    property string defaultSuffix
    property string suggestedName
    /** True while any of its dialogs is showing. */
    readonly property bool showing: picker.visible || replaceDialog.visible || desktopDialog.visible

    signal fileChosen(url file)

    function open() {
        const folder = SaveLocations.startFolder()
        if (SaveLocations.nativeDialog) {
            desktopDialog.currentFolder = folder
            desktopDialog.selectedFile = SaveLocations.fileFor(folder, suggestedName, "")
            desktopDialog.open()
        } else {
            picker.start(folder, suggestedName)
        }
    }

    function close() {
        picker.close()
        replaceDialog.close()
        desktopDialog.close()
    }

    // The desktop's dialog asked about the file it returned, not about the one its suffix makes.
    function take(file, askedAbout) {
        if (SaveLocations.exists(file) && file.toString() !== askedAbout.toString())
            replaceDialog.ask(file)
        else
            finish(file)
    }

    function finish(file) {
        picker.close()
        SaveLocations.remember(file)
        root.fileChosen(file)
    }

    FileDialog {
        id: desktopDialog
        title: root.title
        fileMode: FileDialog.SaveFile
        nameFilters: root.nameFilters
        defaultSuffix: root.defaultSuffix
        parentWindow: root.Window.window
        onAccepted: root.take(SaveLocations.withSuffix(selectedFile, root.defaultSuffix), selectedFile)
    }

    FilePickerDialog {
        id: picker
        objectName: "filePicker"
        title: root.title
        nameFilters: root.nameFilters
        defaultSuffix: root.defaultSuffix
        onChosen: (file) => root.take(file, "")
    }

    ReplaceFileDialog {
        id: replaceDialog
        objectName: "replaceDialog"
        onConfirmed: root.finish(file)
        onRejected: if (picker.visible) picker.focusName()
    }
}
