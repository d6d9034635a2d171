import QtQuick
import QtQuick.Layouts
import Kelvaro

// A Jalali month grid, Saturday first, for picking one day of a vacation: the days
// from yesterday to a year ahead can be picked; the arrows move by a month within
// that range. It closes with the day (Tehran midnight as an ISO text).
ColumnLayout {
    id: root
    property var sheet: null
    // The day the grid opens on (today when empty) and the day shown as chosen.
    property string openIso
    property string selectedIso
    property var shown: VacationCalendar.monthOf(openIso)
    readonly property var cells: VacationCalendar.days(shown.year, shown.month, selectedIso)
    readonly property var previous: VacationCalendar.shifted(shown.year, shown.month, -1)
    readonly property var next: VacationCalendar.shifted(shown.year, shown.month, 1)
    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        IconButton {
            objectName: "pickerPreviousMonth"
            icon: "chevron_right"
            tooltip: SellerSettingsTexts.previousMonth
            enabled: VacationCalendar.hasSelectable(root.previous.year, root.previous.month)
            onClicked: root.shown = root.previous
        }
        AppText {
            objectName: "pickerMonthTitle"
            Layout.fillWidth: true
            text: VacationCalendar.title(root.shown.year, root.shown.month)
            textStyle: "titleMedium"
            weight: 700
            horizontalAlignment: Text.AlignHCenter
        }
        IconButton {
            objectName: "pickerNextMonth"
            icon: "chevron_left"
            tooltip: SellerSettingsTexts.nextMonth
            enabled: VacationCalendar.hasSelectable(root.next.year, root.next.month)
            onClicked: root.shown = root.next
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 7
        rowSpacing: 4
        columnSpacing: 4
        Repeater {
            model: VacationCalendar.weekdays()
            delegate: AppText {
                required property string modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData
                textStyle: "labelMedium"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
        }
        Repeater {
            model: root.cells
            delegate: Item {
                id: cell
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 40
                Rectangle {
                    anchors.centerIn: parent
                    width: 38
                    height: 38
                    radius: 19
                    visible: !cell.modelData.blank && (cell.modelData.selected || cell.modelData.today)
                    color: cell.modelData.selected ? Theme.primary : "transparent"
                    border.width: cell.modelData.today && !cell.modelData.selected ? 1 : 0
                    border.color: Theme.primary
                }
                AppText {
                    anchors.centerIn: parent
                    visible: !cell.modelData.blank
                    text: cell.modelData.day || ""
                    textStyle: "bodyMedium"
                    color: cell.modelData.selected ? Theme.onPrimary
                         : cell.modelData.enabled ? Theme.onSurface : AppColors.alpha(Theme.onSurface, 0.38)
                }
                TapLayer {
                    objectName: "pickerDay"
                    visible: !cell.modelData.blank
                    enabled: !cell.modelData.blank && cell.modelData.enabled === true
                    radius: 19
                    tint: Theme.primary
                    accessibleName: cell.modelData.day || ""
                    onActivated: if (root.sheet) root.sheet.closeWith(cell.modelData.iso)
                }
            }
        }
    }
}
