import QtQuick
import Kelvaro

// An icon button of the seller app bar: white on the gradient, with its focus ring in
// amber, which reads on the violet (the theme's violet ring would not).
IconButton {
    color: "white"
    focusRingColor: "#FBBF24"
}
