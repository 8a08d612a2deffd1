pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// Gross and net pay per month as pairs of bars over the months' short names, scaled to the
// largest amount; a legend names the two colours.
ColumnLayout {
    id: chart

    property list<monthBar> months
    property real largest: 1

    readonly property real barAreaHeight: 140

    spacing: Theme.spacing

    RowLayout {
        spacing: Theme.gap
        Repeater {
            model: [{ name: "Gross", colour: Theme.primary }, { name: "Net", colour: Theme.tertiary }]
            delegate: RowLayout {
                id: legendEntry
                required property var modelData
                spacing: 6
                Rectangle {
                    implicitWidth: 12
                    implicitHeight: 12
                    radius: 2
                    color: legendEntry.modelData.colour
                }
                LabelText {
                    text: legendEntry.modelData.name
                }
            }
        }
    }

    Row {
        id: bars
        Layout.fillWidth: true
        readonly property real slotWidth: chart.months.length > 0 ? width / chart.months.length : 0

        Repeater {
            model: chart.months
            delegate: Item {
                id: slot
                required property monthBar modelData
                width: bars.slotWidth
                height: chart.barAreaHeight + monthLabel.height
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.summary

                Row {
                    id: pair
                    readonly property real barWidth: Math.max(2, Math.min(16, (slot.width - 6) / 2))
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 0
                    height: chart.barAreaHeight
                    spacing: 2
                    Repeater {
                        model: [slot.modelData.gross, slot.modelData.net]
                        delegate: Item {
                            id: barSlot
                            required property real modelData
                            required property int index
                            width: pair.barWidth
                            height: pair.height
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: Math.max(0, barSlot.modelData) / Math.max(chart.largest, 0.01) * parent.height
                                radius: 2
                                color: barSlot.index === 0 ? Theme.primary : Theme.tertiary
                            }
                        }
                    }
                }

                // The baseline the bars stand on.
                Rectangle {
                    anchors.top: pair.bottom
                    width: slot.width
                    height: 1
                    color: Theme.outlineVariant
                }

                LabelText {
                    id: monthLabel
                    anchors.top: pair.bottom
                    anchors.topMargin: 4
                    width: slot.width
                    horizontalAlignment: Text.AlignHCenter
                    text: slot.modelData.label
                    elide: Text.ElideRight
                }

                HoverHandler { id: hover }
                ToolTip.visible: hover.hovered
                ToolTip.text: modelData.summary
            }
        }
    }
}
