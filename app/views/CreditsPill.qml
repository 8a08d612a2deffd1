pragma ComponentBehavior: Bound

import QtQuick

// The account's balance in a rounded pill with a bolt. When the text changes the old text fades
// out while the new one fades in, over 300 ms.
Rectangle {
    id: pill

    property string text
    readonly property int fadeMs: 300
    // Which of the two text items holds the current text; the other one holds the previous.
    property bool frontShown: true
    property bool completed: false

    implicitWidth: content.width + 28
    implicitHeight: 32
    radius: height / 2
    color: Theme.secondaryContainer
    Accessible.role: Accessible.StaticText
    Accessible.name: "Credits: " + text

    Behavior on implicitWidth { NumberAnimation { duration: pill.fadeMs; easing.type: Easing.InOutQuad } }

    component FadingText: LabelText {
        property bool shown
        opacity: shown ? 1 : 0
        font.weight: Font.Medium
        color: Theme.onSecondaryContainer

        Behavior on opacity { NumberAnimation { duration: pill.fadeMs } }
    }

    Component.onCompleted: {
        front.text = text
        completed = true
    }
    onTextChanged: {
        if (!completed)
            return
        const incoming = frontShown ? back : front
        incoming.text = text
        frontShown = !frontShown
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "bolt"
            size: 18
            color: Theme.onSecondaryContainer
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: (pill.frontShown ? front : back).implicitWidth
            height: front.implicitHeight

            FadingText {
                id: front
                objectName: "creditsFront"
                anchors.centerIn: parent
                shown: pill.frontShown
            }
            FadingText {
                id: back
                objectName: "creditsBack"
                anchors.centerIn: parent
                shown: !pill.frontShown
            }
        }
    }
}
