import QtQuick
import Kelvaro

// The round heart of every product card, list row and product page: filled red while
// the product is on the wishlist. A guest is asked to sign in instead.
Item {
    id: heart
    objectName: "wishlistHeart"
    property var card
    property real size: 32
    // A near-opaque round surface behind the heart (on pictures).
    property bool background: false
    property bool seeded: false
    readonly property bool filled: card !== undefined && card !== null
                                   && (WishlistIds.ids.indexOf(card.id) >= 0 || (!seeded && card.wishlisted === true))
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Button
    Accessible.name: filled ? WishlistTexts.heartRemove : WishlistTexts.heartAdd

    // After the first frame the card's own word seeds the ids every heart watches.
    Component.onCompleted: {
        const life = heart.life
        Qt.callLater(() => {
            if (!life.alive || !heart.card)
                return
            WishlistIds.seedFromCard(heart.card)
            heart.seeded = true
        })
    }

    function toggle() {
        const context = heart
        const life = heart.life
        const card = heart.card
        WishlistController.toggleCard(card).then(added => {
            if (!life.alive)
                return
            if (added === null || added === undefined) {
                Toast.info(context, WishlistTexts.signInToSave)
                Router.push(Routes.loginPath(Routes.productPath(card.slug)))
            } else if (added) {
                pop.restart()
            }
        }, error => {
            if (life.alive)
                Toast.error(context, error)
        })
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: heart.background ? AppColors.alpha(Theme.surface, 0.92) : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AppColors.alpha("#E11D48", tap.pressed ? 0.16 : 0.08)
        visible: tap.containsMouse || tap.pressed
    }
    AppIcon {
        id: icon
        objectName: "wishlistHeartIcon"
        anchors.centerIn: parent
        name: heart.filled ? "favorite" : "favorite_border"
        size: heart.size * 0.56
        color: heart.filled ? "#E11D48" : Theme.onSurfaceVariant
    }
    SequentialAnimation {
        id: pop
        NumberAnimation { target: icon; property: "scale"; from: 0.6; to: 1.15; duration: 180; easing.type: Easing.OutCubic }
        NumberAnimation { target: icon; property: "scale"; to: 1.0; duration: 140 }
    }
    TapLayer {
        id: tap
        radius: width / 2
        onActivated: heart.toggle()
    }
}
