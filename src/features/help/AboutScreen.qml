import QtQuick
import QtQuick.Layouts
import Kelvaro

// Who makes the application and how to reach the shop: version, developer, support
// e-mail, web site, the store it came from, an update check, the support telephone,
// the display mode, the legal pages, the trust seal and, for a signed-in customer,
// the way to account deletion.
AppScaffold {
    id: root
    objectName: "aboutScreen"
    title: HelpTexts.aboutTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    AboutInfo { id: about; objectName: "aboutInfo" }

    function launch(address) {
        if (!about.launch(address))
            Toast.error(root, HelpTexts.openFailed)
    }
    function checkUpdate() {
        const life = root.life
        about.checkUpdate(root).then(ok => {
            if (!ok && life.alive)
                Toast.error(root, HelpTexts.updateCheckFailed)
        })
    }

    ScrollPage {
        objectName: "aboutPage"
        anchors.fill: parent
        topPadding: 12

        ColumnLayout {
            spacing: 0

            Entrance {
                Layout.fillWidth: true
                duration: 400
                implicitHeight: header.implicitHeight
                Item {
                    id: header
                    width: parent.width
                    implicitHeight: headerColumn.implicitHeight + 48
                    SoftShadow {
                        anchors.fill: headerSurface
                        anchors.margins: -blur
                        radius: 28
                        blur: 24
                        offsetY: 10
                        color: AppColors.alpha(AppColors.brandViolet, 0.25)
                    }
                    PaintedRect {
                        id: headerSurface
                        anchors.fill: parent
                        radius: 28
                        gradientFrom: "#4C1D95"
                        gradientTo: "#7C3AED"
                    }
                    ColumnLayout {
                        id: headerColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 112
                            implicitHeight: 112
                            radius: 56
                            color: Qt.rgba(1, 1, 1, 0.12)
                            BrandLogo { anchors.centerIn: parent; size: 84 }
                        }
                        // The Latin name, spaced out a little (Persian text is never spaced).
                        Text {
                            objectName: "aboutLatinName"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: 16
                            text: "Kelvaro"
                            color: "white"
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSize("headlineSmall")
                            font.weight: Font.Bold
                            font.letterSpacing: 0.5
                            LayoutMirroring.enabled: false
                        }
                        AppText {
                            Layout.alignment: Qt.AlignHCenter
                            text: "کلوارو"
                            textStyle: "titleMedium"
                            color: Qt.rgba(1, 1, 1, 0.85)
                        }
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: 12
                            implicitWidth: pill.implicitWidth + 24
                            implicitHeight: pill.implicitHeight + 10
                            radius: height / 2
                            color: AppColors.accentAmber
                            AppText {
                                id: pill
                                objectName: "aboutVersion"
                                anchors.centerIn: parent
                                text: about.versionPill
                                textStyle: "labelLarge"
                                weight: 700
                                color: "#1F1300"
                            }
                        }
                    }
                }
            }

            Entrance {
                Layout.fillWidth: true
                Layout.topMargin: 20
                delay: 80
                implicitHeight: infoCard.implicitHeight
                SoftCard {
                    id: infoCard
                    width: parent.width
                    padding: 8
                    ColumnLayout {
                        spacing: 0
                        InfoTile {
                            objectName: "aboutDeveloper"
                            icon: "code"
                            title: HelpTexts.developer
                            value: about.developerName
                            onActivated: root.launch(about.developerUrl)
                        }
                        InfoTile {
                            objectName: "aboutSupportEmail"
                            icon: "alternate_email"
                            title: HelpTexts.supportEmail
                            value: about.supportEmail
                            onActivated: root.launch(about.supportMailto)
                            longPressable: true
                            onLongPressed: {
                                about.copy(about.supportEmail)
                                Toast.success(root, HelpTexts.emailCopied)
                            }
                        }
                        InfoTile {
                            objectName: "aboutWebsite"
                            icon: "language"
                            title: HelpTexts.website
                            value: about.siteShown
                            onActivated: root.launch(about.siteUrl)
                        }
                        InfoTile {
                            objectName: "aboutStore"
                            icon: "download"
                            title: HelpTexts.installedFrom
                            value: about.storeLabel
                            tappable: false
                        }
                        InfoTile {
                            objectName: "aboutUpdate"
                            visible: about.showUpdate
                            icon: "system_update"
                            title: HelpTexts.checkUpdate
                            value: about.updateHint
                            onActivated: root.checkUpdate()
                        }
                        InfoTile {
                            objectName: "aboutPhone"
                            visible: about.phone !== ""
                            icon: "call"
                            title: HelpTexts.supportPhone
                            value: about.phoneShown
                            onActivated: root.launch("tel:" + about.phone)
                        }
                    }
                }
            }

            Entrance {
                Layout.fillWidth: true
                Layout.topMargin: 14
                delay: 140
                implicitHeight: modeCard.implicitHeight
                SoftCard {
                    id: modeCard
                    width: parent.width
                    ColumnLayout {
                        spacing: 12
                        RowLayout {
                            spacing: 10
                            AppIcon { name: "palette"; size: 22; color: Theme.primary }
                            AppText { text: HelpTexts.displayMode; textStyle: "titleSmall"; weight: 700 }
                        }
                        ThemeModePicker {
                            Layout.fillWidth: true
                            segmented: true
                        }
                    }
                }
            }

            Entrance {
                Layout.fillWidth: true
                Layout.topMargin: 14
                delay: 200
                implicitHeight: linksCard.implicitHeight
                SoftCard {
                    id: linksCard
                    width: parent.width
                    padding: 8
                    ColumnLayout {
                        spacing: 0
                        InfoTile {
                            objectName: "aboutTerms"
                            icon: "gavel"
                            title: HelpTexts.terms
                            onActivated: Router.push(Routes.pagePath(about.termsSlug))
                        }
                        InfoTile {
                            objectName: "aboutPrivacy"
                            icon: "privacy_tip"
                            title: HelpTexts.privacy
                            onActivated: Router.push(Routes.pagePath(about.privacySlug))
                        }
                        InfoTile {
                            objectName: "aboutSellerTerms"
                            icon: "storefront"
                            title: HelpTexts.sellerTerms
                            onActivated: Router.push(Routes.pagePath(about.sellerTermsSlug))
                        }
                        InfoTile {
                            objectName: "aboutTrustSeal"
                            visible: about.trustSealUrl !== ""
                            icon: "verified"
                            title: HelpTexts.trustSeal
                            value: about.trustSealLine
                            onActivated: root.launch(about.trustSealUrl)
                        }
                        InfoTile {
                            objectName: "aboutDelete"
                            visible: about.signedIn
                            icon: "person_remove"
                            title: HelpTexts.deleteAccount
                            onActivated: Router.push("/c/account/delete")
                        }
                    }
                }
            }

            AppText {
                objectName: "aboutFooter"
                Layout.fillWidth: true
                Layout.topMargin: 28
                text: HelpTexts.footer
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // Fades its content in while it rises from 6 % of its height below.
    component Entrance: Item {
        id: entrance
        property int duration: 350
        property int delay: 0
        default property alias content: holder.data
        Item {
            id: holder
            width: parent.width
            height: parent.height
            opacity: 0
            transform: Translate { id: shift; y: entrance.height * 0.06 }
        }
        SequentialAnimation {
            running: true
            PauseAnimation { duration: entrance.delay }
            ParallelAnimation {
                NumberAnimation { target: holder; property: "opacity"; to: 1; duration: entrance.duration; easing.type: Easing.OutCubic }
                NumberAnimation { target: shift; property: "y"; to: 0; duration: entrance.duration; easing.type: Easing.OutCubic }
            }
        }
    }

    component InfoTile: Item {
        id: tile
        property string icon
        property string title
        property string value
        property bool tappable: true
        property bool longPressable: false
        signal activated()
        signal longPressed()
        Layout.fillWidth: true
        implicitHeight: Math.max(56, tileRow.implicitHeight + 16)

        RowLayout {
            id: tileRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 12
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 12
                color: AppColors.alpha(Theme.primary, 0.1)
                AppIcon { anchors.centerIn: parent; name: tile.icon; size: 20; color: Theme.primary }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    horizontalAlignment: Text.AlignLeft
                    objectName: "infoTileTitle"
                    Layout.fillWidth: true
                    text: tile.title
                    textStyle: "bodyMedium"
                    weight: 500
                }
                AppText {
                    objectName: "infoTileValue"
                    Layout.fillWidth: true
                    visible: tile.value !== ""
                    text: tile.value
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    // Start-aligned (the right, in this layout) whatever the script.
                    horizontalAlignment: Text.AlignLeft
                }
            }
            AppIcon {
                visible: tile.tappable
                name: "chevron_right"
                mirrorInRtl: true
                size: 20
                color: Theme.onSurfaceVariant
            }
        }
        TapLayer {
            enabled: tile.tappable
            radius: 12
            accessibleName: tile.title
            onActivated: tile.activated()
            onPressAndHold: if (tile.longPressable) tile.longPressed()
        }
        // A right click is the desktop's long press.
        MouseArea {
            anchors.fill: parent
            enabled: tile.longPressable
            acceptedButtons: Qt.RightButton
            onClicked: tile.longPressed()
        }
    }
}
