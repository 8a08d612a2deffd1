pragma ComponentBehavior: Bound

// The medium-emphasis button on the secondary container colour.
PillButton {
    containerColor: Theme.secondaryContainer
    contentColor: Theme.onSecondaryContainer
}
