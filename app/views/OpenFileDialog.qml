pragma ComponentBehavior: Bound

import QtQuick

// Asks which file to open (see FileChooser); `fileChosen` reports an existing file.
FileChooser {
    saving: false
}
