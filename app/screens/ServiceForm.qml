pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// The form of a service, section by section: "Optional" fields fold into a closed section, other
// named sections start with their heading, fields without a section stand alone.
ColumnLayout {
    id: root

    required property ServiceFormModel form

    spacing: Theme.gap

    Repeater {
        model: root.form.sections

        ColumnLayout {
            id: section

            required property formSection modelData
            readonly property bool optional: modelData.kind === "optional"

            Layout.fillWidth: true
            spacing: Theme.gap

            SectionHeader {
                Layout.fillWidth: true
                visible: section.modelData.kind === "heading"
                text: section.modelData.title
            }

            Repeater {
                model: section.optional ? [] : section.modelData.fieldKeys

                ServiceField {
                    required property string modelData
                    Layout.fillWidth: true
                    field: root.form.field(modelData)
                    form: root.form
                }
            }

            ExpandableSection {
                Layout.fillWidth: true
                visible: section.optional
                title: "Optional"

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.gap

                    Repeater {
                        model: section.optional ? section.modelData.fieldKeys : []

                        ServiceField {
                            required property string modelData
                            Layout.fillWidth: true
                            field: root.form.field(modelData)
                            form: root.form
                        }
                    }
                }
            }
        }
    }
}
