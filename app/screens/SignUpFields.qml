pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// What sign-up asks for besides the email and password: the country, its region, and why.
ColumnLayout {
    id: fields

    required property LoginScreenState state

    spacing: Theme.gap

    SelectField {
        objectName: "countryField"
        Layout.fillWidth: true
        label: "Country"
        model: fields.state.countryOptions
        currentValue: fields.state.country
        enabled: !fields.state.busy
        onActivatedValue: (value) => fields.state.setCountry(value)
    }
    SelectField {
        objectName: "regionField"
        Layout.fillWidth: true
        visible: fields.state.showRegionChoice
        label: fields.state.regionLabel
        model: fields.state.regionOptions
        currentValue: fields.state.region
        enabled: !fields.state.busy
        onActivatedValue: (value) => fields.state.setRegion(value)
    }
    OutlinedField {
        Layout.fillWidth: true
        visible: fields.state.showOtherRegion
        label: "Province or state (optional)"
        text: fields.state.otherRegion
        onTextEdited: (text) => fields.state.otherRegion = text
        onAccepted: fields.state.submit()
    }
    BodyText {
        Layout.fillWidth: true
        text: "We record your country and province or state, IP address and device details to help us detect duplicate accounts."
        font.pixelSize: Theme.bodySmall
    }
}
