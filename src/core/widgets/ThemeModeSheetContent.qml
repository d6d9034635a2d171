import QtQuick
import Kelvaro

// The theme mode chooser in its list form; choosing closes the sheet.
ThemeModePicker {
    property var sheet: null
    segmented: false
    onChosen: if (sheet) sheet.close()
}
