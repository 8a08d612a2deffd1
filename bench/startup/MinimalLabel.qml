import QtQuick.Controls

// A Label under a type name of its own, so the probe can tell when it is on screen.
Label {}
