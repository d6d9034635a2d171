import QtQuick
import QtQuick.Layouts
import Kelvaro

// The monthly statement ("/s/statements"): the month picker (the months the server
// offers; the answered month chosen at first), then the month's balances, summary,
// movement per type and rows. The download in the title bar saves the month as CSV
// once the month is known.
//
// Keys: Tab reaches the download and the month picker; Enter or Space opens the
// picker, whose list takes the arrows, Enter and Esc; the page scrolls with the wheel
// and the arrow keys; F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "statementsScreen"
    title: StatementTexts.title

    StatementsState {
        id: page
        objectName: "statementsState"
        view: root
    }

    readonly property var statement: page.statement
    property bool picking: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function pickMonth() {
        if (picking || page.months.length === 0)
            return
        picking = true
        const life = root.life
        Sheets.showOptionsSheet(root, page.months, StatementTexts.monthField, page.month).then(choice => {
            if (!life.alive)
                return
            root.picking = false
            if (choice !== undefined && choice !== null)
                page.pick(String(choice))
        }, () => {
            if (life.alive)
                root.picking = false
        })
    }

    actions: [
        SellerAppBarButton {
            objectName: "statementCsv"
            visible: page.month !== ""
            icon: "download"
            tooltip: LedgerTexts.csvTooltip
            onClicked: page.exportCsv()
        }
    ]

    ScrollPage {
        anchors.fill: parent
        leftPadding: 20
        rightPadding: 20
        topPadding: 12
        bottomPadding: 32
        maxContentWidth: 900
        refreshable: true
        refreshing: page.refreshing
        onRefresh: page.reload()

        ColumnLayout {
            spacing: 12
            PickerField {
                objectName: "statementMonth"
                Layout.fillWidth: true
                visible: page.months.length > 0
                label: StatementTexts.monthField
                icon: "calendar_today"
                value: page.monthLabel
                onClicked: root.pickMonth()
            }
            ColumnLayout {
                objectName: "statementLoading"
                Layout.fillWidth: true
                visible: root.statement.state === "loading"
                spacing: 12
                ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 160 }
                ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 220 }
            }
            FinErrorOrLocked {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                visible: root.statement.state === "error"
                error: root.statement.error || ({})
                retryCallback: () => page.reload()
            }
            StatementBody {
                Layout.fillWidth: true
                visible: root.statement.state === "data"
                body: root.statement.body || ({})
            }
        }
    }
}
