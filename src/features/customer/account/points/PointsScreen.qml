import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's loyalty points: the balance and its worth, how long points live,
// the rules of earning, the conversion into wallet credit and the history.
AppScaffold {
    id: root
    objectName: "pointsScreen"
    title: PointsTexts.title

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property string presentation: points.loading ? "skeleton" : points.failed ? "error" : "points"
    property string redeemError: ""

    function redeem() {
        if (points.busy)
            return
        const message = points.check(amountField.text)
        if (message !== "") {
            redeemError = message
            return
        }
        redeemError = ""
        const life = root.life
        points.redeem(amountField.text).then(done => {
            if (!life.alive)
                return
            amountField.text = ""
            Toast.success(root, done)
        }, error => {
            if (!life.alive)
                return
            const fields = error && error.fields ? error.fields : ({})
            if (fields.points && fields.points.length > 0)
                root.redeemError = String(fields.points[0])
            else
                Toast.error(root, error)
        })
    }

    PointsPage { id: points }

    Item {
        SkeletonList {
            objectName: "pointsSkeleton"
            anchors.fill: parent
            visible: root.presentation === "skeleton"
            rowCount: 5
            thumbnailSize: 40
            padding: 20
        }
        ErrorView {
            objectName: "pointsError"
            anchors.fill: parent
            visible: root.presentation === "error"
            error: points.error
            retryCallback: () => points.retry()
        }
        ScrollPage {
            id: page
            objectName: "pointsPage"
            anchors.fill: parent
            visible: root.presentation === "points"
            topPadding: 12
            refreshable: true
            onRefresh: {
                refreshing = true
                const life = root.life
                points.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
            }
            ColumnLayout {
                spacing: 14
                Rectangle {
                    objectName: "pointsSummary"
                    Layout.fillWidth: true
                    implicitHeight: summaryColumn.implicitHeight + 44
                    radius: 24
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#FCD34D" }
                        GradientStop { position: 1; color: "#F59E0B" }
                    }
                    ColumnLayout {
                        id: summaryColumn
                        anchors.fill: parent
                        anchors.margins: 22
                        spacing: 8
                        RowLayout {
                            spacing: 8
                            AppIcon { name: "star"; color: "#1F2937"; size: 22 }
                            AppText { text: PointsTexts.yourPoints; color: "#1F2937" }
                        }
                        AppText {
                            objectName: "pointsBalance"
                            text: points.summary.balance || ""
                            color: "#111827"
                            size: 28
                            weight: Font.Bold
                        }
                        AppText {
                            objectName: "pointsWorth"
                            visible: text !== ""
                            text: points.summary.worth || ""
                            color: "#1F2937"
                        }
                    }
                }
                SoftCard {
                    objectName: "redeemCard"
                    Layout.fillWidth: true
                    visible: points.summary.enabled === true
                    ColumnLayout {
                        spacing: 10
                        RowLayout {
                            spacing: 8
                            AppIcon { name: "swap_horiz"; color: Theme.dark ? "#34D399" : "#047857"; size: 22 }
                            AppText { text: PointsTexts.convertTitle; weight: Font.Bold; textStyle: "titleSmall" }
                        }
                        AppText {
                            objectName: "redeemDescription"
                            Layout.fillWidth: true
                            text: points.summary.description || ""
                            textStyle: "bodySmall"
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                        PersianTextField {
                            id: amountField
                            objectName: "redeemAmount"
                            Layout.fillWidth: true
                            visible: points.summary.canConvert === true
                            kind: FieldKind.Number
                            label: PointsTexts.pointsInput
                            // After a lost answer: the points that were sent.
                            text: points.pendingPoints
                            maxLength: 12
                            errorText: root.redeemError
                            onTextChanged: root.redeemError = ""
                            onSubmitted: root.redeem()
                        }
                        // Its line is kept while it is empty, so that the button below
                        // does not move away under the pointer as the amount is typed.
                        AppText {
                            objectName: "redeemEstimate"
                            Layout.fillWidth: true
                            visible: amountField.visible
                            text: points.estimate(amountField.text)
                            elide: Text.ElideRight
                            color: Theme.dark ? "#34D399" : "#047857"
                        }
                        PrimaryButton {
                            objectName: "redeemButton"
                            Layout.fillWidth: true
                            visible: points.summary.canConvert === true
                            buttonHeight: 46
                            label: PointsTexts.convert
                            icon: "check"
                            loading: points.busy
                            onClicked: root.redeem()
                        }
                    }
                }
                AppText {
                    objectName: "pointsExpiry"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: points.summary.expiry || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                AppText {
                    visible: points.rules.length > 0
                    text: PointsTexts.rulesHeading
                    textStyle: "titleMedium"
                    weight: Font.Bold
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: points.rules.length > 0
                    ColumnLayout {
                        spacing: 6
                        Repeater {
                            model: points.rules
                            delegate: RowLayout {
                                required property string modelData
                                Layout.fillWidth: true
                                spacing: 8
                                AppIcon { name: "check_circle"; color: Theme.dark ? "#34D399" : "#047857"; size: 18 }
                                AppText {
                                    objectName: "pointsRule"
                                    Layout.fillWidth: true
                                    text: modelData
                                    wrapMode: Text.Wrap
                                    lineHeight: 1.7
                                    textFormat: Text.PlainText
                                }
                            }
                        }
                    }
                }
                AppText {
                    text: PointsTexts.history
                    textStyle: "titleMedium"
                    weight: Font.Bold
                }
                EmptyState {
                    Layout.fillWidth: true
                    visible: points.transactions.length === 0
                    compact: true
                    icon: "history"
                    title: PointsTexts.noHistory
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: points.transactions.length > 0
                    padding: 0
                    ColumnLayout {
                        spacing: 0
                        Repeater {
                            model: points.transactions
                            delegate: ColumnLayout {
                                id: row
                                required property var modelData
                                required property int index
                                readonly property color tone: modelData.positive ? (Theme.dark ? "#34D399" : "#047857")
                                                                                : (Theme.dark ? "#FB7185" : "#E11D48")
                                Layout.fillWidth: true
                                spacing: 0
                                Rectangle {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    Layout.rightMargin: 16
                                    implicitHeight: 1
                                    visible: row.index > 0
                                    color: Theme.outlineVariant
                                }
                                RowLayout {
                                    objectName: "pointsRow"
                                    Layout.fillWidth: true
                                    Layout.margins: 14
                                    spacing: 12
                                    AppIcon {
                                        name: row.modelData.positive ? "add_circle_outline" : "remove_circle"
                                        color: row.tone
                                        size: 24
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        AppText {
                                            Layout.fillWidth: true
                                            text: row.modelData.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                        AppText {
                                            Layout.fillWidth: true
                                            visible: text !== ""
                                            text: row.modelData.subtitle
                                            textStyle: "bodySmall"
                                            color: Theme.onSurfaceVariant
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                    }
                                    AppText {
                                        objectName: "pointsRowPoints"
                                        text: row.modelData.points
                                        color: row.tone
                                        weight: Font.Bold
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
