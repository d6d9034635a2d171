import QtQuick
import Kelvaro

// The review lists' filter bar, one line that scrolls sideways: the "بی‌پاسخ" chip, the
// status chip (the chosen status's label, else "همهٔ وضعیت‌ها"; tinted while a status
// is set) whose menu offers every status, and five rating chips from 5 down to 1, the
// chosen one selected (choosing it again clears the rating). Each change keeps the
// filter's other parts.
//
// Keys: Tab reaches every chip in order; Enter or Space toggles a chip or opens the
// status menu, whose rows take the arrows and Enter, and Esc closes it.
Flickable {
    id: root
    objectName: "reviewFilterBar"
    property int rating: 0
    property bool unanswered: false
    property string status: ""
    property string statusLabel: ReviewTexts.allStatuses
    // [{key, label}] of the status menu.
    property var statuses: []
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    signal ratingChosen(int rating)
    signal unansweredChosen(bool on)
    signal statusChosen(string status)

    function openStatusMenu() {
        const life = root.life
        const options = [{ value: "", label: ReviewTexts.allStatuses }]
            .concat(root.statuses.map(s => ({ value: s.key, label: s.label })))
        Sheets.showOptionsSheet(statusChip, options, ReviewTexts.statusMenu, root.status).then(choice => {
            if (!life.alive || choice === undefined || choice === null)
                return
            root.statusChosen(choice)
        })
    }

    implicitHeight: 44
    contentWidth: chips.implicitWidth + 32
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips
        x: 16
        height: root.height
        spacing: 8
        AppChip {
            objectName: "reviewUnanswered"
            anchors.verticalCenter: parent.verticalCenter
            label: ReviewTexts.unanswered
            checkable: true
            selected: root.unanswered
            onClicked: root.unansweredChosen(selected)
        }
        AppChip {
            id: statusChip
            objectName: "reviewStatus"
            anchors.verticalCenter: parent.verticalCenter
            icon: "filter_list"
            label: root.statusLabel
            selected: root.status !== ""
            Accessible.role: Accessible.ButtonMenu
            onClicked: root.openStatusMenu()
            HoverTip {
                text: ReviewTexts.statusMenu
                shown: statusHover.hovered
            }
            HoverHandler {
                id: statusHover
            }
        }
        Repeater {
            model: [5, 4, 3, 2, 1]
            AppChip {
                required property int modelData
                objectName: "reviewRating" + modelData
                anchors.verticalCenter: parent.verticalCenter
                label: Fmt.digits(String(modelData))
                icon: "star"
                iconColor: AppColors.accentAmber
                selected: root.rating === modelData
                Accessible.role: Accessible.CheckBox
                Accessible.name: ReviewTexts.stars(Fmt.digits(String(modelData)))
                onClicked: root.ratingChosen(root.rating === modelData ? 0 : modelData)
            }
        }
    }
}
