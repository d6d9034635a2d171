import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The cart tab: the server's notices, one card per seller with its free-shipping
// progress and lines, the coupon, the order summary and the saved-for-later lines,
// with the checkout bar at the bottom. Everything shown follows CartController.
AppScaffold {
    id: root
    objectName: "cartScreen"
    title: CartTexts.title

    readonly property bool hasCart: CartController.hasCart
    readonly property var cart: CartController.cart
    readonly property bool filled: hasCart && !cart.isEmpty
    readonly property bool wide: width >= 840
    // Answers that arrive after the screen is gone change nothing.
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    // The groups on show by key. A card stays while its group does: a change of the
    // cart (a quantity, a failed change put back, a reload) updates the cards and their
    // rows in place instead of making them anew, so nothing blinks out and the focus
    // stays where it was. Cards fade in only when the screen first shows its groups.
    property var groupKeys: []
    property var groupsByKey: ({})
    property bool groupsEntered: false
    function syncGroups() {
        const groups = root.hasCart ? root.cart.groups : []
        const byKey = {}
        const keys = []
        for (let i = 0; i < groups.length; ++i) {
            byKey[groups[i].key] = groups[i]
            keys.push(groups[i].key)
        }
        groupsByKey = byKey
        if (keys.length !== groupKeys.length || keys.some((k, i) => k !== groupKeys[i]))
            groupKeys = keys
    }
    onCartChanged: syncGroups()
    onHasCartChanged: syncGroups()
    Component.onCompleted: syncGroups()

    // Opens the checkout, through sign-in for a guest.
    function checkout() {
        const target = "/c/checkout"
        Router.push(AuthController.session.isAuthenticated ? target : Routes.loginPath(target))
    }

    actions: [
        BadgeChip {
            objectName: "cartCount"
            visible: root.filled
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            label: CartTexts.itemCount(root.cart.count)
            tone: BadgeTone.Brand
        }
    ]

    property Item checkoutBarItem: CheckoutBar { visible: root.filled }
    bottomBar: root.filled ? checkoutBarItem : null

    Item {
        SkeletonList {
            objectName: "cartSkeleton"
            anchors.fill: parent
            visible: CartController.loading
            rowCount: 4
            thumbnailSize: 84
        }

        ErrorView {
            objectName: "cartError"
            anchors.fill: parent
            visible: CartController.failed
            error: CartController.error
            retryCallback: () => CartController.reload()
        }

        EmptyState {
            objectName: "cartEmpty"
            anchors.fill: parent
            visible: root.hasCart && root.cart.isEmpty && root.cart.savedCount === 0
            icon: "shopping_bag"
            title: CartTexts.emptyTitle
            message: CartTexts.emptyMessage
            actionLabel: CartTexts.emptyAction
            actionCallback: () => Router.go("/c/home")
        }

        AppFlickable {
            id: flick
            objectName: "cartList"
            anchors.fill: parent
            visible: root.hasCart && !(root.cart.isEmpty && root.cart.savedCount === 0)
            contentHeight: page.implicitHeight + 48
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}

            GridLayout {
                id: page
                width: Math.min(flick.width - 32, root.wide ? 1100 : 720)
                x: (flick.width - width) / 2
                y: 16
                columns: root.wide ? 2 : 1
                columnSpacing: 20
                rowSpacing: 14

                ColumnLayout {
                    id: mainColumn
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 14

                    Repeater {
                        model: root.hasCart ? root.cart.notices : []
                        delegate: Notice {
                            required property string modelData
                            Layout.fillWidth: true
                            text: modelData
                        }
                    }

                    DigitalGoodsNotice {
                        objectName: "cartDigitalNotice"
                        Layout.fillWidth: true
                        visible: root.hasCart && CartController.digitalGoodsBlocked && root.cart.hasDigitalItems
                    }

                    Repeater {
                        objectName: "cartGroups"
                        model: root.groupKeys
                        delegate: GroupCard {
                            required property string modelData
                            required property int index
                            Layout.fillWidth: true
                            groupKey: modelData
                            position: index
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: root.wide && root.hasCart && root.cart.savedCount > 0
                        visible: active
                        sourceComponent: savedSection
                    }
                }

                ColumnLayout {
                    id: sideColumn
                    Layout.fillWidth: !root.wide
                    Layout.preferredWidth: root.wide ? 360 : -1
                    Layout.alignment: Qt.AlignTop
                    spacing: 14

                    CouponField {
                        Layout.fillWidth: true
                        visible: root.filled
                        coupon: root.cart.coupon
                        hasCoupon: root.cart.hasCoupon
                    }

                    CartSummaryCard {
                        Layout.fillWidth: true
                        visible: root.filled
                        summary: root.cart.summary
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: !root.wide && root.hasCart && root.cart.savedCount > 0
                        visible: active
                        sourceComponent: savedSection
                    }
                }
            }
        }

        PullToRefresh {
            id: pull
            anchors.fill: parent
            flickable: flick
            enabled: root.hasCart
            // A failed reload changes nothing on screen.
            onRefresh: {
                refreshing = true
                const life = root.life
                CartController.refreshCart().then(() => {}, () => {}).then(() => {
                    if (life.alive)
                        pull.refreshing = false
                })
            }
        }
    }

    // The saved-for-later lines.
    Component {
        id: savedSection
        ColumnLayout {
            objectName: "cartSaved"
            spacing: 10
            AppText {
                objectName: "cartSavedHeading"
                Layout.topMargin: 10
                text: CartTexts.savedHeading(root.cart.savedCount)
                textStyle: "titleMedium"
                weight: 700
            }
            SoftCard {
                Layout.fillWidth: true
                padding: 0
                shadow: true
                ColumnLayout {
                    spacing: 0
                    Repeater {
                        model: root.cart.saved
                        delegate: ColumnLayout {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            Rectangle {
                                visible: index > 0
                                Layout.fillWidth: true
                                Layout.preferredHeight: 1
                                color: Theme.outlineVariant
                            }
                            CartItemRow {
                                Layout.fillWidth: true
                                Layout.margins: 14
                                item: modelData
                                saved: true
                                screenLife: root.life
                            }
                        }
                    }
                }
            }
        }
    }

    // One notice of the server.
    component Notice: Rectangle {
        id: notice
        objectName: "cartNotice"
        property alias text: label.text
        implicitHeight: noticeRow.implicitHeight + 24
        radius: 14
        color: AppColors.alpha("#D97706", 0.12)
        RowLayout {
            id: noticeRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: "info"
                size: 20
                color: "#D97706"
            }
            AppText {
                id: label
                Layout.fillWidth: true
                textStyle: "bodyMedium"
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }

    // One seller's lines with their free-shipping progress.
    component GroupCard: SoftCard {
        id: card
        objectName: "cartGroup"
        property string groupKey
        // The group as last shown: a key about to leave keeps its card's last group.
        readonly property var found: root.groupsByKey[groupKey]
        property var group: found
        onFoundChanged: if (found) group = found
        property int position: 0
        // The lines on show by id, kept as the groups are.
        property var lineIds: []
        property var linesById: ({})
        function syncLines() {
            const items = card.group ? card.group.items : []
            const byId = {}
            const ids = []
            for (let i = 0; i < items.length; ++i) {
                byId[items[i].id] = items[i]
                ids.push(items[i].id)
            }
            linesById = byId
            if (ids.length !== lineIds.length || ids.some((id, i) => id !== lineIds[i]))
                lineIds = ids
        }
        onGroupChanged: syncLines()
        shadow: true
        opacity: 0
        Component.onCompleted: {
            syncLines()
            if (root.groupsEntered) {
                opacity = 1
            } else {
                fade.start()
                Qt.callLater(() => root.groupsEntered = true)
            }
        }
        SequentialAnimation {
            id: fade
            PauseAnimation { duration: card.position * 60 }
            NumberAnimation { target: card; property: "opacity"; to: 1; duration: 250; easing.type: Easing.OutCubic }
        }

        ColumnLayout {
            spacing: 12
            RowLayout {
                spacing: 10
                Item {
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    AvatarImage {
                        anchors.fill: parent
                        visible: card.group.sellerLogo !== ""
                        url: card.group.sellerLogo
                        size: 28
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        visible: card.group.sellerLogo === ""
                        name: "storefront"
                        size: 24
                        color: Theme.primary
                    }
                }
                AppText {
                    objectName: "cartGroupLabel"
                    Layout.fillWidth: true
                    text: card.group.displayLabel
                    textStyle: "titleMedium"
                    weight: 700
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    readonly property bool linked: card.group.hasSeller && card.group.sellerSlug !== ""
                    color: linked && sellerLink.containsMouse ? Theme.primary : Theme.onSurface
                    TapLayer {
                        id: sellerLink
                        enabled: parent.linked
                        onActivated: Router.push(Routes.sellerPath(card.group.sellerSlug))
                    }
                }
                AppText {
                    objectName: "cartGroupLines"
                    text: CartTexts.lineCount(card.group.lineCount)
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
            }

            FreeShippingProgress {
                Layout.fillWidth: true
                visible: card.group.hasFreeShippingGoal
                group: card.group
            }

            Repeater {
                model: card.lineIds
                delegate: ColumnLayout {
                    id: line
                    required property var modelData
                    required property int index
                    readonly property var found: card.linesById[modelData]
                    property var item: found
                    onFoundChanged: if (found) item = found
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        visible: line.index > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: Theme.outlineVariant
                    }
                    CartItemRow {
                        Layout.fillWidth: true
                        item: line.item
                        saved: false
                        screenLife: root.life
                    }
                }
            }
        }
    }

    // How far the group is from shipping for free.
    component FreeShippingProgress: ColumnLayout {
        id: progress
        objectName: "cartFreeShipping"
        property var group
        readonly property bool reached: group ? group.freeShippingReached : false
        readonly property color tone: reached ? Theme.success : Theme.primary
        spacing: 8
        RowLayout {
            spacing: 8
            AppIcon {
                name: "local_shipping"
                outlined: !progress.reached
                size: 20
                color: progress.tone
            }
            AppText {
                objectName: "cartFreeShippingText"
                Layout.fillWidth: true
                text: progress.reached ? CartTexts.freeShippingReached
                                       : CartTexts.freeShippingRemaining(progress.group.remainingForFreeShipping)
                textStyle: "labelLarge"
                color: progress.reached ? Theme.success : Theme.onSurface
                wrapMode: Text.Wrap
            }
        }
        AppProgressBar {
            objectName: "cartFreeShippingBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 6
            value: progress.group ? progress.group.freeShippingProgress : 0
            fillColor: progress.tone
            animated: true
        }
    }

    // The cart's total and the way to the checkout.
    component CheckoutBar: Rectangle {
        id: bar
        objectName: "cartCheckoutBar"
        implicitHeight: 84
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        RowLayout {
            width: Math.min(parent.width - 32, root.wide ? 1100 : 720)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            ColumnLayout {
                spacing: 0
                AppText {
                    text: CartTexts.checkoutCaption
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "cartCheckoutTotal"
                    text: Fmt.toman(root.cart.summary.total.amount)
                    textStyle: "titleLarge"
                    weight: 700
                }
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "cartCheckoutButton"
                Layout.preferredWidth: root.wide ? 320 : 220
                expand: false
                label: CartTexts.checkoutButton
                icon: "arrow_forward"
                iconAtEnd: true
                onClicked: root.checkout()
            }
        }
    }
}
