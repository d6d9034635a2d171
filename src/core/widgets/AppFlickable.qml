import QtQuick
import Kelvaro

// The scrolling area of a page: the wheel moves a fixed step per notch (no flick
// momentum) and the scrolling keys that no control takes move it (DesktopScroll).
// Content stops at the edges.
Flickable {
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    DesktopScroll.enabled: true
}
