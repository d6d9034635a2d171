import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's API tokens ("/s/api-tokens"): the seller API's base address (with its
// copy button), its rate limit and the most tokens the shop may hold, or the note that
// the seller API is off for this shop; then a card a token, and "توکن جدید" while the
// shop is under its limit of usable tokens.
//
// Keys: Tab walks the copy button, each card's revoke button and "توکن جدید"; Enter or
// Space runs them; Esc leaves the page (or closes an open sheet); F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "apiTokensScreen"
    title: ApiTokenTexts.title

    ApiTokensState {
        id: tokens
        objectName: "apiTokensState"
        view: root
    }
    readonly property var page: tokens.page

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: tokens.reload()
    }

    floatingButton: newButton
    property Item newButton: PrimaryButton {
        objectName: "apiTokenNew"
        visible: root.page.state === "data" && root.page.canCreate === true
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: ApiTokenTexts.newToken
        enabled: !tokens.creating
        onClicked: tokens.create()
    }

    SkeletonList {
        objectName: "apiTokensLoading"
        anchors.fill: parent
        anchors.margins: 16
        visible: root.page.state === "loading"
        rowCount: 4
    }

    ScrollPage {
        objectName: "apiTokensScroll"
        anchors.fill: parent
        visible: root.page.state !== "loading"
        topPadding: 12
        bottomPadding: 96
        maxContentWidth: 900
        refreshable: true
        onRefresh: tokens.reload()

        ColumnLayout {
            spacing: 12
            FinErrorOrLocked {
                objectName: "apiTokensError"
                Layout.fillWidth: true
                Layout.topMargin: 60
                visible: root.page.state === "error"
                error: root.page.error || ({})
                retryCallback: () => tokens.reload()
            }
            SoftCard {
                objectName: "apiTokensInfo"
                Layout.fillWidth: true
                visible: root.page.state === "data" && root.page.enabled === true
                         && (root.page.baseUrl !== "" || root.page.rateLimit !== "" || root.page.maxTokens !== "")
                padding: 14
                ColumnLayout {
                    spacing: 6
                    KeyValueRow {
                        objectName: "apiTokensBaseUrl"
                        Layout.fillWidth: true
                        visible: (root.page.baseUrl || "") !== ""
                        label: ApiTokenTexts.baseUrl
                        value: root.page.baseUrl || ""
                        leftToRight: true
                        trailing: IconButton {
                            objectName: "apiTokensCopyBase"
                            icon: "content_copy"
                            iconSize: 18
                            tooltip: ApiTokenTexts.copyBase
                            onClicked: tokens.copyBaseUrl()
                        }
                    }
                    KeyValueRow {
                        objectName: "apiTokensRate"
                        Layout.fillWidth: true
                        visible: (root.page.rateLimit || "") !== ""
                        label: ApiTokenTexts.rateLimit
                        value: root.page.rateLimit || ""
                    }
                    KeyValueRow {
                        objectName: "apiTokensMax"
                        Layout.fillWidth: true
                        visible: (root.page.maxTokens || "") !== ""
                        label: ApiTokenTexts.maxTokens
                        value: root.page.maxTokens || ""
                    }
                }
            }
            NoteBox {
                objectName: "apiTokensDisabled"
                Layout.fillWidth: true
                visible: root.page.state === "data" && root.page.enabled === false
                tone: "#D97706"
                icon: "lock"
                text: ApiTokenTexts.disabled
            }
            AppText {
                objectName: "apiTokensEmpty"
                Layout.fillWidth: true
                Layout.topMargin: 40
                visible: root.page.state === "data" && (root.page.tokens || []).length === 0
                text: ApiTokenTexts.empty
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
            Repeater {
                model: root.page.state === "data" ? root.page.tokens : []
                delegate: ApiTokenCard {
                    required property var modelData
                    Layout.fillWidth: true
                    token: modelData
                    working: tokens.working.indexOf(modelData.id) >= 0
                    onRevokeAsked: tokens.revoke(modelData.id)
                }
            }
        }
    }
}
