import QtQuick
import QtQuick.Layouts
import Kelvaro

// The account tab: the door to everything the customer owns. A guest sees the
// invitation to sign in, the help that needs no account (order tracking, the help
// centre, the questions and the contact form) and the entries of the last card.
// Entries lead to their pages by route; an entry whose page is not built yet is not
// shown.
AppScaffold {
    id: root
    objectName: "accountScreen"
    title: AccountScreenTexts.hubTitle

    readonly property var session: AuthController.session
    readonly property bool signedIn: session.isAuthenticated
    readonly property var user: session.user
    readonly property var config: AppConfigController.config
    readonly property int unread: BadgeCounters.unreadNotifications
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function push(path) { Router.push(path) }
    // The entries that are shown: those whose condition holds and whose page exists.
    function available(entries) {
        return entries.filter(e => e.when !== false && (e.action !== undefined || AccountHub.opens(e.path)))
    }
    function open(entry) {
        if (entry.action !== undefined)
            entry.action()
        else if (entry.go)
            Router.go(entry.path)
        else
            Router.push(entry.path)
    }

    function enterSeller() {
        const life = root.life
        AccountHub.enterSeller().then(outcome => {
            if (!life.alive)
                return
            if (outcome === "offline")
                Toast.show(root, AccountScreenTexts.sellerProfileMissing, "cloud_off", { duration: 4000 })
            else if (outcome === "register")
                Router.push("/s/register")
            else if (outcome === "dashboard")
                Router.go("/s/dashboard")
        }, error => { if (life.alive) Toast.error(root, error) })
    }

    function logout() {
        const life = root.life
        Sheets.showConfirmSheet(root, AccountScreenTexts.logoutQuestion, {
            message: AccountScreenTexts.logoutMessage,
            confirmLabel: AccountScreenTexts.logoutConfirm,
            destructive: true,
            icon: "logout"
        }).then(confirmed => {
            if (confirmed && life.alive)
                AccountHub.logout()
        })
    }

    readonly property var groups: [
        { title: AccountScreenTexts.groupShopping, entries: [
            { title: AccountScreenTexts.myOrders, icon: "receipt_long", path: "/c/orders" },
            { title: AccountScreenTexts.addresses, icon: "location_on", path: "/c/account/addresses" },
            { title: AccountScreenTexts.wishlist, icon: "favorite_border", path: "/c/wishlist", go: true },
            { title: AccountScreenTexts.returns, icon: "assignment_return", path: "/c/account/returns" },
            { title: AccountScreenTexts.myReviews, icon: "rate_review", path: "/c/account/reviews" },
            { title: AccountScreenTexts.alertsTile, icon: "notifications_active", path: "/c/account/alerts" }
        ] },
        { title: AccountScreenTexts.groupMoney, entries: [
            { title: AccountScreenTexts.wallet, icon: "account_balance_wallet", path: "/c/account/wallet",
              subtitle: Fmt.toman(root.user.walletBalance.amount), when: root.config.feature("wallet") },
            { title: AccountScreenTexts.pointsTile, icon: "star", path: "/c/account/points",
              subtitle: AccountScreenTexts.points(root.user.points), when: root.config.feature("loyalty") },
            { title: AccountScreenTexts.referral, icon: "card_giftcard", path: "/c/account/referral",
              when: root.config.feature("referral") }
        ] },
        { title: AccountScreenTexts.groupSupport, entries: [
            { title: AccountScreenTexts.tickets, icon: "support_agent", path: "/c/account/tickets" },
            { title: AccountScreenTexts.disputes, icon: "gavel", path: "/c/account/disputes" }
        ].concat(root.helpEntries) },
        { title: AccountScreenTexts.groupAccount, entries: [
            { title: AccountScreenTexts.accountInfo, icon: "person", path: "/c/account/profile",
              subtitle: AccountScreenTexts.accountInfoSubtitle },
            { title: AccountScreenTexts.devices, icon: "devices", path: "/c/account/devices" },
            { title: AccountScreenTexts.notifications, icon: "notifications", path: "/c/account/notifications",
              subtitle: root.unread > 0 ? AccountScreenTexts.unreadCount(root.unread) : "" },
            { title: AccountScreenTexts.notificationSettings, icon: "tune", path: "/c/account/notification-settings",
              subtitle: AccountScreenTexts.notificationSettingsSubtitle }
        ] }
    ]

    // The help that needs no account, offered to guests and customers alike.
    readonly property var helpEntries: [
        { title: AccountScreenTexts.help, icon: "menu_book", path: "/c/help" },
        { title: AccountScreenTexts.faq, icon: "help_outline", path: "/c/faq" },
        { title: AccountScreenTexts.contact, icon: "call", path: "/c/contact" }
    ]
    // A guest's groups: an order placed without an account is followed by its number.
    readonly property var guestGroups: [
        { title: AccountScreenTexts.groupSupport, entries: [
            { title: AccountScreenTexts.trackOrder, icon: "local_shipping", path: "/c/track",
              subtitle: AccountScreenTexts.trackOrderSubtitle }
        ].concat(root.helpEntries) }
    ]

    readonly property var lastEntries: [
        { title: AccountScreenTexts.displayMode,
          icon: Theme.mode === Theme.Light ? "light_mode" : Theme.mode === Theme.Dark ? "dark_mode" : "brightness_auto",
          subtitle: Theme.mode === Theme.Light ? AccountScreenTexts.displayLight
                  : Theme.mode === Theme.Dark ? AccountScreenTexts.displayDark : AccountScreenTexts.displaySystem,
          action: () => Sheets.showThemeModeSheet(root) },
        { title: AccountScreenTexts.about, icon: "info", path: "/about", subtitle: AccountScreenTexts.aboutSubtitle },
        // The rose of the light theme reads too dark on the dark surface.
        { title: AccountScreenTexts.logout, icon: "logout", color: Theme.dark ? "#FB7185" : "#E11D48", when: root.signedIn,
          action: () => root.logout() },
        { title: AccountScreenTexts.deleteAccount, icon: "delete_forever", color: Theme.onSurfaceVariant,
          path: "/c/account/delete", when: root.signedIn }
    ]

    ScrollPage {
        id: page
        anchors.fill: parent
        topPadding: 12
        refreshable: true
        onRefresh: {
            if (!root.signedIn)
                return
            refreshing = true
            const life = root.life
            AccountHub.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
        }

        ColumnLayout {
            spacing: 0

            Loader {
                Layout.fillWidth: true
                sourceComponent: root.signedIn ? profileHeader : guestHeader
            }
            Item { Layout.preferredHeight: 20 }

            SoftCard {
                objectName: "accountSellerCard"
                Layout.fillWidth: true
                visible: root.signedIn
                padding: 0
                shadow: true
                SettingsTile {
                    objectName: "accountSellerTile"
                    title: AccountScreenTexts.sellerMode
                    subtitle: root.session.hasSeller
                              ? AccountScreenTexts.sellerShop(root.session.roles.seller.shopName, root.session.roles.seller.statusLabel)
                              : root.session.fromCache ? AccountScreenTexts.sellerEnterOrRegister : AccountScreenTexts.sellerApply
                    icon: "storefront"
                    onClicked: root.enterSeller()
                }
            }
            Item { Layout.preferredHeight: 12; visible: root.signedIn }

            RowLayout {
                objectName: "accountQuickRow"
                Layout.fillWidth: true
                visible: root.signedIn
                spacing: 10
                QuickCard {
                    objectName: "accountQuickOrders"
                    icon: "receipt_long"; label: AccountScreenTexts.quickOrders; path: "/c/orders"
                }
                QuickCard {
                    objectName: "accountQuickWallet"
                    icon: "account_balance_wallet"; label: AccountScreenTexts.quickWallet; path: "/c/account/wallet"
                }
                QuickCard {
                    objectName: "accountQuickNotifications"
                    icon: "notifications"; label: AccountScreenTexts.quickNotifications; path: "/c/account/notifications"
                    badge: root.unread
                }
            }
            Item { Layout.preferredHeight: 14; visible: root.signedIn }

            Repeater {
                model: root.signedIn ? root.groups : root.guestGroups
                delegate: Group {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.title
                    entries: root.available(modelData.entries)
                }
            }

            Group {
                objectName: "accountLastGroup"
                Layout.fillWidth: true
                entries: root.available(root.lastEntries)
            }
        }
    }

    Component {
        id: guestHeader
        Rectangle {
            objectName: "accountGuestHeader"
            implicitHeight: guestColumn.implicitHeight + 48
            radius: 24
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#4C1D95" }
                GradientStop { position: 1; color: "#7C3AED" }
            }
            NumberAnimation on opacity { from: 0; to: 1; duration: 350 }
            ColumnLayout {
                id: guestColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                spacing: 10
                AppText {
                    objectName: "accountGuestTitle"
                    Layout.fillWidth: true
                    text: AccountScreenTexts.guestTitle
                    textStyle: "titleLarge"
                    weight: 700
                    color: "white"
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "accountGuestMessage"
                    Layout.fillWidth: true
                    text: AccountScreenTexts.guestMessage
                    textStyle: "bodyMedium"
                    color: "#EDE9FE"
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Item { Layout.preferredHeight: 6 }
                PrimaryButton {
                    objectName: "accountSignIn"
                    Layout.fillWidth: true
                    label: AccountScreenTexts.guestAction
                    icon: "login"
                    gradient: false
                    color: "#F59E0B"
                    foregroundColor: "#1E1B4B"
                    focusRingColor: "white"
                    onClicked: Router.push(Routes.loginPath("/c/account"))
                }
            }
        }
    }

    Component {
        id: profileHeader
        SoftCard {
            objectName: "accountProfileHeader"
            shadow: true
            NumberAnimation on opacity { from: 0; to: 1; duration: 350 }
            RowLayout {
                spacing: 14
                AvatarImage {
                    objectName: "accountAvatar"
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 60
                    size: 60
                    url: root.user.avatar
                    initials: root.user.initials
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    AppText {
                        objectName: "accountName"
                        Layout.fillWidth: true
                        text: root.session.hasUser ? root.user.displayName : AccountTexts.someUser
                        textStyle: "titleMedium"
                        weight: 700
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "accountContact"
                        Layout.fillWidth: true
                        text: root.user.mobile !== "" ? Fmt.mobile(root.user.mobile) : Fmt.ltr(root.user.email)
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 8
                        BadgeChip {
                            objectName: "accountWalletChip"
                            label: AccountScreenTexts.walletChip(root.session.hasUser ? root.user.walletBalance.amount : 0)
                            tone: BadgeTone.Success
                            icon: "account_balance_wallet"
                            small: true
                        }
                        BadgeChip {
                            objectName: "accountPointsChip"
                            label: AccountScreenTexts.points(root.user.points)
                            tone: BadgeTone.Accent
                            icon: "star"
                            small: true
                        }
                    }
                }
            }
        }
    }

    // One of the three cards of the quick row.
    component QuickCard: SoftCard {
        id: quick
        property string icon
        property string label
        property string path
        property int badge: 0
        // Like the entries below, a card whose page is not built yet is not shown.
        visible: AccountHub.opens(path)
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        shadow: true
        interactive: true
        padding: 14
        onClicked: Router.push(quick.path)
        ColumnLayout {
            spacing: 6
            CountBadge {
                objectName: "accountUnreadBadge"
                Layout.alignment: Qt.AlignHCenter
                count: quick.badge
                AppIcon {
                    name: quick.icon
                    size: 26
                    color: Theme.primary
                }
            }
            AppText {
                Layout.fillWidth: true
                text: quick.label
                textStyle: "labelLarge"
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // A titled card of entries; not shown at all without entries.
    component Group: ColumnLayout {
        id: group
        objectName: "accountGroup"
        property string title
        property var entries: []
        visible: entries.length > 0
        spacing: 8
        AppText {
            objectName: "accountGroupTitle"
            Layout.fillWidth: true
            Layout.topMargin: 6
            visible: group.title !== ""
            text: group.title
            textStyle: "labelLarge"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
        SoftCard {
            Layout.fillWidth: true
            Layout.bottomMargin: 14
            padding: 0
            shadow: true
            ColumnLayout {
                spacing: 0
                Repeater {
                    model: group.entries
                    delegate: SettingsTile {
                        required property var modelData
                        required property int index
                        objectName: "accountTile"
                        Layout.fillWidth: true
                        divider: index > 0
                        title: modelData.title
                        subtitle: modelData.subtitle || ""
                        icon: modelData.icon
                        color: modelData.color
                        onClicked: root.open(modelData)
                    }
                }
            }
        }
    }
}
