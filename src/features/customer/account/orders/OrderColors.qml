import QtQuick
import Kelvaro

// The fixed colours of the order screens, readable in both themes: red for cancelling
// and deadlines, green for deductions, amber for amounts owed on delivery.
QtObject {
    readonly property color red: Theme.dark ? "#FB7185" : "#E11D48"
    readonly property color green: Theme.dark ? "#34D399" : "#047857"
    readonly property color amber: Theme.dark ? "#FBBF24" : "#B45309"
    readonly property color amberFill: AppColors.alpha("#D97706", 0.12)
}
