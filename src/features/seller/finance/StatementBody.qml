import QtQuick
import QtQuick.Layouts
import Kelvaro

// One month's statement: its title, the balances at the start and the end of the
// month in the two buckets, the month's totals per category (or a line saying there
// are none), the movement per ledger type, and every row of the month.
ColumnLayout {
    id: root
    objectName: "statementBody"
    // StatementRules::body
    property var body: ({})
    spacing: 12

    component BalanceCard: SoftCard {
        id: card
        property string title
        property var pair: ({})
        bordered: true
        padding: 14
        ColumnLayout {
            spacing: 6
            AppText {
                Layout.fillWidth: true
                text: card.title
                textStyle: "titleSmall"
                weight: Font.Bold
                horizontalAlignment: Text.AlignLeft
            }
            KeyValueRow {
                Layout.fillWidth: true
                label: StatementTexts.withdrawable
                value: card.pair.available || ""
                bold: true
            }
            KeyValueRow {
                Layout.fillWidth: true
                label: StatementTexts.pending
                value: card.pair.pending || ""
                bold: true
            }
        }
    }

    AppText {
        objectName: "statementTitle"
        Layout.fillWidth: true
        text: root.body.title || ""
        textStyle: "headlineSmall"
        weight: Font.Black
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        BalanceCard {
            objectName: "statementOpening"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            title: StatementTexts.opening
            pair: root.body.opening || ({})
        }
        BalanceCard {
            objectName: "statementClosing"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            title: StatementTexts.closing
            pair: root.body.closing || ({})
        }
    }
    SoftCard {
        objectName: "statementSummary"
        Layout.fillWidth: true
        bordered: true
        ColumnLayout {
            spacing: 6
            FinCardTitle {
                title: StatementTexts.summary
                icon: "summarize"
            }
            AppText {
                objectName: "statementSummaryEmpty"
                Layout.fillWidth: true
                visible: (root.body.summary || []).length === 0
                text: StatementTexts.summaryEmpty
                textStyle: "bodySmall"
                horizontalAlignment: Text.AlignLeft
            }
            Repeater {
                model: root.body.summary || []
                delegate: KeyValueRow {
                    required property var modelData
                    objectName: "statementCategory_" + modelData.key
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    bold: modelData.bold
                }
            }
        }
    }
    SoftCard {
        objectName: "statementLines"
        Layout.fillWidth: true
        visible: (root.body.lines || []).length > 0
        bordered: true
        ColumnLayout {
            spacing: 8
            FinCardTitle {
                title: StatementTexts.lines
                icon: "list_alt"
            }
            Repeater {
                model: root.body.lines || []
                delegate: RowLayout {
                    required property var modelData
                    objectName: "statementLine"
                    Layout.fillWidth: true
                    spacing: 12
                    AppText {
                        objectName: "statementLineLabel"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: modelData.label
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.alignment: Qt.AlignTop
                        FinAmount {
                            objectName: "statementLineAmount"
                            Layout.alignment: Qt.AlignRight
                            visible: modelData.amountShown
                            amount: modelData.amountRials
                        }
                        AppText {
                            objectName: "statementLinePending"
                            Layout.alignment: Qt.AlignRight
                            visible: modelData.pending !== ""
                            text: modelData.pending
                            textStyle: "bodySmall"
                        }
                    }
                }
            }
        }
    }
    FinCardTitle {
        objectName: "statementRowsTitle"
        Layout.topMargin: 4
        title: root.body.rowsTitle || ""
        icon: "receipt_long"
    }
    EmptyState {
        objectName: "statementRowsEmpty"
        Layout.fillWidth: true
        visible: (root.body.rows || []).length === 0
        compact: true
        icon: "receipt_long"
        title: StatementTexts.rowsEmpty
    }
    Repeater {
        model: root.body.rows || []
        delegate: SoftCard {
            id: rowCard
            required property var modelData
            objectName: "statementRow"
            Layout.fillWidth: true
            bordered: true
            padding: 12
            RowLayout {
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "statementRowType"
                        Layout.fillWidth: true
                        text: rowCard.modelData.type
                        weight: Font.Bold
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "statementRowDescription"
                        Layout.fillWidth: true
                        visible: rowCard.modelData.description !== ""
                        text: rowCard.modelData.description
                        textStyle: "bodySmall"
                        color: Theme.onSurface
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "statementRowTime"
                        Layout.fillWidth: true
                        text: rowCard.modelData.time
                        textStyle: "bodySmall"
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                AppText {
                    objectName: "statementRowMemo"
                    visible: rowCard.modelData.memo
                    text: "—"
                    textStyle: "titleSmall"
                    color: Theme.onSurfaceVariant
                }
                FinAmount {
                    objectName: "statementRowAmount"
                    visible: !rowCard.modelData.memo
                    amount: rowCard.modelData.amountRials
                    sign: rowCard.modelData.sign
                }
            }
        }
    }
}
