import QtQuick
import QtQuick.Layouts
import Kelvaro

// Inviting friends: the customer's code to copy, the gift of a new member, the
// invitation to share, and the people who signed up with the code.
AppScaffold {
    id: root
    objectName: "referralScreen"
    title: PointsTexts.referralTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property string presentation: referral.loading ? "skeleton" : referral.failed ? "error" : "info"

    ReferralPage { id: referral }

    Item {
        SkeletonList {
            objectName: "referralSkeleton"
            anchors.fill: parent
            visible: root.presentation === "skeleton"
            rowCount: 4
            thumbnailSize: 40
            padding: 20
        }
        ErrorView {
            objectName: "referralError"
            anchors.fill: parent
            visible: root.presentation === "error"
            error: referral.error
            retryCallback: () => referral.retry()
        }
        ScrollPage {
            id: page
            objectName: "referralPage"
            anchors.fill: parent
            visible: root.presentation === "info"
            topPadding: 12
            refreshable: true
            onRefresh: {
                refreshing = true
                const life = root.life
                referral.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
            }
            ColumnLayout {
                spacing: 14
                Rectangle {
                    objectName: "referralCard"
                    Layout.fillWidth: true
                    implicitHeight: cardColumn.implicitHeight + 44
                    radius: 24
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#5B21B6" }
                        GradientStop { position: 1; color: "#7C3AED" }
                    }
                    ColumnLayout {
                        id: cardColumn
                        anchors.fill: parent
                        anchors.margins: 22
                        spacing: 10
                        AppText { text: PointsTexts.yourCode; color: "white" }
                        RowLayout {
                            spacing: 8
                            AppText {
                                objectName: "referralCode"
                                text: referral.info.code ? referral.info.code : "—"
                                color: "white"
                                size: 26
                                weight: Font.Bold
                                font.letterSpacing: 2
                                LayoutMirroring.enabled: false
                                horizontalAlignment: Text.AlignLeft
                            }
                            IconButton {
                                objectName: "referralCopy"
                                icon: "content_copy"
                                tooltip: PointsTexts.copy
                                color: "white"
                                focusRingColor: "white"
                                enabled: !!referral.info.code
                                onClicked: if (referral.copyCode()) Toast.success(root, PointsTexts.codeCopied)
                            }
                        }
                        AppText {
                            objectName: "referralReward"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: referral.info.rewardLine || ""
                            color: "white"
                            textStyle: "bodySmall"
                            wrapMode: Text.Wrap
                        }
                        PrimaryButton {
                            objectName: "referralShare"
                            Layout.fillWidth: true
                            buttonHeight: 48
                            gradient: false
                            color: "#FBBF24"
                            foregroundColor: "#1F2937"
                            focusRingColor: "white"
                            label: PointsTexts.shareLink
                            icon: "share"
                            onClicked: {
                                if (referral.share())
                                    Toast.show(root, PointsTexts.shareCopied, "content_copy")
                                else
                                    Toast.error(root, PointsTexts.shareFailed)
                            }
                        }
                    }
                }
                AppText {
                    objectName: "referralHeading"
                    text: referral.info.heading || ""
                    textStyle: "titleMedium"
                    weight: Font.Bold
                }
                EmptyState {
                    objectName: "referralEmpty"
                    Layout.fillWidth: true
                    visible: referral.invited.length === 0
                    compact: true
                    icon: "group"
                    title: PointsTexts.noInvitedTitle
                    message: PointsTexts.noInvitedMessage
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: referral.invited.length > 0
                    padding: 0
                    ColumnLayout {
                        spacing: 0
                        Repeater {
                            model: referral.invited
                            delegate: ColumnLayout {
                                id: row
                                required property var modelData
                                required property int index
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
                                    objectName: "referralRow"
                                    Layout.fillWidth: true
                                    Layout.margins: 14
                                    spacing: 12
                                    Rectangle {
                                        implicitWidth: 38
                                        implicitHeight: 38
                                        radius: 19
                                        color: AppColors.alpha(Theme.primary, 0.12)
                                        AppIcon { anchors.centerIn: parent; name: "person"; color: Theme.primary; size: 20 }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        AppText { text: row.modelData.name; textFormat: Text.PlainText }
                                        AppText {
                                            visible: text !== ""
                                            text: row.modelData.joined
                                            textStyle: "bodySmall"
                                            color: Theme.onSurfaceVariant
                                        }
                                    }
                                    BadgeChip {
                                        label: row.modelData.rewarded ? PointsTexts.rewarded : PointsTexts.waiting
                                        tone: row.modelData.rewarded ? BadgeTone.Success : BadgeTone.Neutral
                                        small: true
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
