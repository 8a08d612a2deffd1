pragma ComponentBehavior: Bound

import QtQuick

// Running text: body size in the muted on-surface colour, wrapped at its width.
AppText {
    wrapMode: Text.Wrap
    color: Theme.onSurfaceVariant
}
