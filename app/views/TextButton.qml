pragma ComponentBehavior: Bound

// The low-emphasis button: a label in the primary colour without a container.
PillButton {
    contentColor: Theme.primary
    sidePadding: 12
}
