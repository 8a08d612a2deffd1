import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 1280
    height: 720
    visible: true
    title: "Minimal"

    MinimalLabel {
        anchors.centerIn: parent
        text: "Hello"
    }
}
