pragma ComponentBehavior: Bound

// A medium-emphasis button drawn as an outline.
PillButton {
    contentColor: Theme.primary
    borderColor: Theme.outline
}
