pragma ComponentBehavior: Bound

// The high-emphasis button: primary container, white label.
PillButton {
    containerColor: Theme.primary
    contentColor: Theme.onPrimary
}
