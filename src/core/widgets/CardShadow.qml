import QtQuick
import Kelvaro

// The theme's soft shadow (AppColors.soft) under a rounded box: give it the box's
// place (anchors.fill: box) and radius, and it reaches out around the box by its
// blur. Set `hollow` when the box is opaque, so that the part it hides is not drawn.
SoftShadow {
    readonly property var shade: AppColors.soft(Theme.dark)
    anchors.margins: -blur
    blur: shade.blur
    offsetX: shade.dx
    offsetY: shade.dy
    color: shade.color
}
