// What every customer screen owes a desktop user, checked over a table of screens
// loaded offscreen against the substitute server: the text of the rendered picture
// reads against what is drawn behind it in both themes, and the scrolling keys and
// the wheel move a long page.
#include "kelvaro_test.h"

#include "catalog/sample_catalog.h"
#include "core/theme/theme_mode_controller.h"
#include "customer_test_scope.h"
#include "features/customer/cart/cart_controller.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/operations/state/pos_state.h"
#include "sandbox_server.h"
#include "seller/sandbox_inventory.h"
#include "seller/sandbox_pos.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QWheelEvent>
#include <QtMath>
#include <cmath>
#include <functional>
#include <optional>

namespace {
// Every item under `root` (visual children; loaders and delegates included).
void collectItems(QQuickItem *root, QList<QQuickItem *> &out)
{
    if (!root)
        return;
    out << root;
    for (QQuickItem *child : root->childItems())
        collectItems(child, out);
}

QList<QQuickItem *> itemsOf(QQuickWindow *window)
{
    QList<QQuickItem *> out;
    if (window)
        collectItems(window->contentItem(), out);
    return out;
}

QQuickItem *shownNamed(QQuickWindow *window, const QString &prefix)
{
    for (QQuickItem *item : itemsOf(window))
        if (item->objectName().startsWith(prefix) && item->isVisible() && item->width() > 0)
            return item;
    return nullptr;
}

qreal luminance(const QColor &c)
{
    auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor over(const QColor &top, qreal alpha, const QColor &bottom)
{
    return QColor::fromRgbF(top.redF() * alpha + bottom.redF() * (1 - alpha), top.greenF() * alpha + bottom.greenF() * (1 - alpha),
                            top.blueF() * alpha + bottom.blueF() * (1 - alpha));
}

qreal effectiveOpacity(QQuickItem *item)
{
    qreal o = 1;
    for (QQuickItem *it = item; it; it = it->parentItem())
        o *= it->opacity();
    return o;
}

bool effectivelyEnabled(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem())
        if (!it->isEnabled())
            return false;
    return true;
}

// The part of the item that is on show: inside the window and every clipping item
// around it.
QRectF shownRect(QQuickItem *item, QQuickWindow *window)
{
    QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    rect &= QRectF(0, 0, window->width(), window->height());
    for (QQuickItem *it = item->parentItem(); it && !rect.isEmpty(); it = it->parentItem())
        if (it->clip())
            rect &= it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
    return rect;
}

// The text's glyph box inside its item (alignment and padding taken into account).
QRectF glyphRect(QQuickItem *text)
{
    const qreal w = qMin(text->property("contentWidth").toReal(), text->width());
    const qreal h = qMin(text->property("contentHeight").toReal(), text->height());
    const int halign = text->property("effectiveHorizontalAlignment").toInt();
    const int valign = text->property("verticalAlignment").toInt();
    const qreal left = text->property("leftPadding").toReal();
    const qreal right = text->property("rightPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal bottom = text->property("bottomPadding").toReal();
    qreal x = left;
    if (halign & Qt::AlignRight)
        x = text->width() - right - w;
    else if (halign & Qt::AlignHCenter)
        x = left + (text->width() - left - right - w) / 2;
    qreal y = top;
    if (valign & Qt::AlignBottom)
        y = text->height() - bottom - h;
    else if (valign & Qt::AlignVCenter)
        y = top + (text->height() - top - bottom - h) / 2;
    return QRectF(x, y, w, h);
}

struct TextReading {
    QString text;
    QString name;
    QColor foreground;
    QColor background;
    qreal ratio = 0;
    qreal needed = 4.5;
};

QColor commonest(const QHash<QRgb, int> &counts)
{
    auto best = counts.constBegin();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > best.value())
            best = it;
    return QColor::fromRgb(best.key());
}

// The texts on show whose contrast against their background falls short. The
// background is read from the picture: the commonest colour of a thin band just
// outside the text's line box, where only what is drawn behind the text shows.
// Whether the item is part of a popup (a drop-down's list, a sheet): its layer is the
// window's overlay.
bool inOverlay(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem())
        if (it->inherits("QQuickOverlay"))
            return true;
    return false;
}

QList<TextReading> shortTexts(QQuickWindow *window)
{
    QList<TextReading> out;
    const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    // What open popups cover of the page: the page's texts there are not on show.
    QList<QRectF> covered;
    for (QQuickItem *item : itemsOf(window))
        if (item->parentItem() && item->parentItem()->inherits("QQuickOverlay") && item->isVisible() && item->opacity() > 0.3)
            covered << item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal dpr = picture.width() / qreal(window->width());
    auto devicePixels = [&](const QRectF &r) {
        return QRect(qFloor(r.x() * dpr), qFloor(r.y() * dpr), qCeil(r.width() * dpr), qCeil(r.height() * dpr)) & picture.rect();
    };
    for (QQuickItem *item : itemsOf(window)) {
        if (!item->inherits("QQuickText") || !item->isVisible())
            continue;
        const QString text = item->property("text").toString().trimmed();
        if (text.isEmpty())
            continue;
        // Inactive controls are exempt, and so is what is fading out.
        const qreal opacity = effectiveOpacity(item);
        if (opacity < 0.3 || !effectivelyEnabled(item))
            continue;
        const QRectF shown = shownRect(item, window);
        const QRectF glyphs = item->mapRectToScene(glyphRect(item)) & shown;
        if (glyphs.width() < 4 || glyphs.height() < 6)
            continue;
        if (!inOverlay(item) && std::any_of(covered.cbegin(), covered.cend(), [&](const QRectF &r) { return r.intersects(glyphs); }))
            continue;
        const QRect inner = devicePixels(glyphs);
        const QRect outer = devicePixels(glyphs.adjusted(-3, -3, 3, 3) & shown.adjusted(-3, -3, 3, 3));
        QHash<QRgb, int> band;
        for (int y = outer.top(); y <= outer.bottom(); ++y)
            for (int x = outer.left(); x <= outer.right(); ++x)
                if (!inner.contains(x, y)) {
                    const QColor c = QColor::fromRgb(picture.pixel(x, y));
                    ++band[qRgb(c.red() & 0xFC, c.green() & 0xFC, c.blue() & 0xFC)];
                }
        if (band.isEmpty())
            continue;
        const QColor background = commonest(band);
        const QColor declared = item->property("color").value<QColor>();
        const QColor foreground = over(declared, declared.alphaF() * opacity, background);
        // Text that something else covers is not on show: its colour is nowhere in its box.
        int drawn = 0;
        for (int y = inner.top(); y <= inner.bottom() && drawn < 3; ++y)
            for (int x = inner.left(); x <= inner.right() && drawn < 3; ++x)
                if (contrast(QColor::fromRgb(picture.pixel(x, y)), foreground) < 1.15)
                    ++drawn;
        if (drawn < 3)
            continue;
        const QFont font = item->property("font").value<QFont>();
        const qreal px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        const bool large = px >= 24 || (px >= 18.66 && font.weight() >= QFont::Bold);
        TextReading reading{text, item->objectName(), foreground, background, contrast(foreground, background),
                            large ? 3.0 : 4.5};
        if (reading.ratio + 0.05 < reading.needed)
            out << reading;
    }
    return out;
}

QString describe(const QList<TextReading> &readings)
{
    QStringList lines;
    for (const TextReading &r : readings)
        lines << QStringLiteral("\"%1\" (%2): %3 on %4 = %5:1, needs %6:1")
                     .arg(r.text.left(40), r.name, r.foreground.name(), r.background.name())
                     .arg(r.ratio, 0, 'f', 2)
                     .arg(r.needed, 0, 'f', 1);
    return lines.join(QLatin1Char('\n'));
}

// One screen of the table: how to open it and when it has its content.
struct ScreenCase {
    QByteArray body;
    bool signedIn = false;
    QString account;
    QString scroller;
    std::function<bool(CustomerTestScope &, QQuickWindow *)> ready;
    // What a user does on the shown screen before it is looked at (opening a list,
    // choosing an item, scrolling to the end), and when that has taken effect.
    std::function<void(CustomerTestScope &, QQuickWindow *)> prepare = {};
    std::function<bool(CustomerTestScope &, QQuickWindow *)> prepared = {};
};

QString productSlug(SandboxServer &server)
{
    for (const auto &p : SampleCatalog::of(server).products)
        if (p.reviews.size() >= 3 && p.offers.size() >= 2)
            return p.slug;
    return SampleCatalog::of(server).products.first().slug;
}

ScreenCase screenCase(const QString &name, SandboxServer &server)
{
    auto named = [](const QString &prefix) {
        return [prefix](CustomerTestScope &, QQuickWindow *w) { return shownNamed(w, prefix) != nullptr; };
    };
    if (name == QLatin1String("home"))
        // (Cards made below the window stay hidden until they reach it.)
        return {"HomeScreen { anchors.fill: parent }", false, {}, "homeList", [](CustomerTestScope &, QQuickWindow *w) {
                    const QList<QQuickItem *> items = itemsOf(w);
                    return std::any_of(items.cbegin(), items.cend(), [](const QQuickItem *item) {
                        return item->objectName().startsWith(QLatin1String("productCard:"));
                    });
                }};
    if (name == QLatin1String("product"))
        return {"ProductScreen { anchors.fill: parent; slug: \"" + productSlug(server).toUtf8() + "\" }", false, {},
                "productFlick", named("section:reviews")};
    if (name == QLatin1String("cart"))
        return {"CartScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "cartList",
                [](CustomerTestScope &c, QQuickWindow *) {
                    CartController *cart = cartControllerProvider(c.scope());
                    return cart->hasCart() && !cart->state().loading();
                }};
    if (name == QLatin1String("search"))
        return {"SearchScreen { anchors.fill: parent }", false, {}, {}, named("searchField")};
    if (name == QLatin1String("categories"))
        return {"CategoriesScreen { anchors.fill: parent }", false, {}, "categoryChildren", named("categoryTile:")};
    if (name == QLatin1String("productList"))
        return {"ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"mobile-phones\" }", false, {},
                "productListGrid", named("productCard:")};
    if (name == QLatin1String("wishlist"))
        return {"WishlistScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "wishlistList",
                named("wishlistGrid")};
    if (name == QLatin1String("account"))
        return {"AccountScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "scrollPageFlickable",
                named("accountProfileHeader")};
    // The end of the account tab, where the sign-out entry is.
    if (name == QLatin1String("accountEnd")) {
        ScreenCase c{"AccountScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "scrollPageFlickable",
                     named("accountProfileHeader")};
        c.prepare = [](CustomerTestScope &, QQuickWindow *w) {
            QQuickItem *page = shownNamed(w, QStringLiteral("scrollPageFlickable"));
            page->setProperty("contentY", page->property("contentHeight").toReal() - page->height()
                                              + page->property("originY").toReal());
        };
        c.prepared = [](CustomerTestScope &, QQuickWindow *w) {
            return shownNamed(w, QStringLiteral("scrollPageFlickable"))->property("atYEnd").toBool();
        };
        return c;
    }
    if (name == QLatin1String("accountGuest"))
        return {"AccountScreen { anchors.fill: parent }", false, {}, "scrollPageFlickable", named("accountGuestHeader")};
    if (name == QLatin1String("profile"))
        return {"ProfileScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "scrollPageFlickable",
                named("profileSecurity")};
    // The account's two-step sign-in: nothing on (amber header, both offers), and the
    // authenticator on with two recovery codes left (green header, amber count).
    if (name == QLatin1String("security") || name == QLatin1String("securityOn")) {
        if (name == QLatin1String("securityOn")) {
            SandboxJson &account = server.state()["auth"]["accounts"]["09120000001"];
            account["mfa_app"] = true;
            account["mfa_sms"] = false;
            account["mfa_enabled"] = true;
            account["totp_secret"] = "JBSWY3DPEHPK3PXP";
            account["recovery_codes"] = SandboxJson::array({"CODE-0001", "CODE-0002"});
        }
        return {"SecurityScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "scrollPageFlickable",
                named(name == QLatin1String("security") ? QStringLiteral("securityEnableApp")
                                                        : QStringLiteral("securityCodesLeft"))};
    }
    // An invitation to the sample shop opened by a guest, before the code is sent.
    if (name == QLatin1String("invitationAccept"))
        return {"InvitationAcceptScreen { anchors.fill: parent; member: \"21\"; token: \"welcome-guest\" }", false, {},
                "scrollPageFlickable", named("invitationSendCode")};
    // The same invitation at its code step: the code sent, the boxes, the name and
    // password fields and the accept button on show.
    if (name == QLatin1String("invitationAcceptCode")) {
        ScreenCase c{"InvitationAcceptScreen { anchors.fill: parent; member: \"21\"; token: \"welcome-guest\" }", false,
                     {}, "scrollPageFlickable", named("invitationSendCode")};
        c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
            QMetaObject::invokeMethod(scope.find(QStringLiteral("invitationState")), "sendCode");
        };
        c.prepared = [](CustomerTestScope &scope, QQuickWindow *w) {
            QObject *state = scope.find(QStringLiteral("invitationState"));
            return state && !state->property("busy").toBool() && shownNamed(w, QStringLiteral("invitationOtp"))
                   && shownNamed(w, QStringLiteral("invitationAccept"));
        };
        return c;
    }
    if (name == QLatin1String("notifications"))
        return {"NotificationsScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "pagedListItems",
                named("notificationTile")};
    if (name == QLatin1String("notificationSettings"))
        return {"NotificationSettingsScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"),
                "scrollPageFlickable", named("notificationSettingsCard")};
    // The customer's addresses, money and orders.
    if (name == QLatin1String("addresses"))
        return {"AddressesScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "addressesList",
                named("addressCard")};
    if (name == QLatin1String("addressForm"))
        return {"AddressFormScreen { anchors.fill: parent; addressId: 13 }", true, QStringLiteral("09120000001"),
                "scrollPageFlickable", [](CustomerTestScope &, QQuickWindow *w) {
                    QQuickItem *city = shownNamed(w, QStringLiteral("addressCity"));
                    return city && city->isEnabled() && shownNamed(w, QStringLiteral("addressLineField"));
                }};
    if (name == QLatin1String("wallet"))
        return {"WalletScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "walletPage",
                named("walletBalance")};
    if (name == QLatin1String("points"))
        return {"PointsScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "pointsPage",
                named("pointsBalance")};
    if (name == QLatin1String("referral"))
        return {"ReferralScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "referralPage",
                named("referralCode")};
    // A ticket's thread: the bubbles' time lines on both bubble colours.
    if (name == QLatin1String("ticket"))
        return {"TicketDetailScreen { anchors.fill: parent; ticketNumber: \"TK-3101\" }", true, QStringLiteral("09120000001"),
                "messageThreadList", named("messageBubble")};
    // A return's form once an item is chosen: the reason's drop-down, empty, with its hint.
    if (name == QLatin1String("returnForm")) {
        ScreenCase c{"ReturnRequestScreen { anchors.fill: parent; orderNumber: \"ZD-140301-8120\" }", true,
                     QStringLiteral("09120000001"), "scrollPageFlickable", named("returnItemCard")};
        c.prepare = [](CustomerTestScope &, QQuickWindow *w) {
            QQuickItem *card = shownNamed(w, QStringLiteral("returnItemCard"));
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                              card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
        };
        c.prepared = [named](CustomerTestScope &scope, QQuickWindow *w) { return named(QStringLiteral("returnReason"))(scope, w); };
        return c;
    }
    // An address's province list opened: the chosen province among the others.
    if (name == QLatin1String("addressChoices")) {
        ScreenCase c{"AddressFormScreen { anchors.fill: parent; addressId: 13 }", true, QStringLiteral("09120000001"),
                     "scrollPageFlickable", [](CustomerTestScope &, QQuickWindow *w) {
                         QQuickItem *province = shownNamed(w, QStringLiteral("addressProvince"));
                         return province && province->property("currentIndex").toInt() >= 0;
                     }};
        c.prepare = [](CustomerTestScope &, QQuickWindow *w) {
            QObject *popup = shownNamed(w, QStringLiteral("addressProvince"))->property("popup").value<QObject *>();
            QMetaObject::invokeMethod(popup, "open");
        };
        c.prepared = [named](CustomerTestScope &scope, QQuickWindow *w) { return named(QStringLiteral("selectFieldEntry"))(scope, w); };
        return c;
    }
    if (name == QLatin1String("orders"))
        return {"OrdersScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "ordersList",
                named("orderCard")};
    if (name == QLatin1String("order"))
        return {"OrderDetailScreen { anchors.fill: parent; orderNumber: \"ZD-140301-8120\" }", true,
                QStringLiteral("09120000001"), "orderContent", named("parcelCard")};
    // The content pages.
    if (name == QLatin1String("blog"))
        return {"BlogScreen { anchors.fill: parent }", false, {}, "pagedListItems", named("postCardTitle")};
    if (name == QLatin1String("post"))
        return {"PostScreen { anchors.fill: parent; slug: \"choosing-a-laptop\" }", false, {}, "scrollPageFlickable",
                named("commentTile")};
    if (name == QLatin1String("sellers"))
        return {"SellersScreen { anchors.fill: parent }", false, {}, "pagedListItems", named("sellerCardName")};
    if (name == QLatin1String("shop"))
        return {"SellerScreen { anchors.fill: parent; slug: \"mehr-kala\" }", true, QStringLiteral("09120000001"),
                "productListGrid", named("productCard:")};
    if (name == QLatin1String("brands"))
        return {"BrandsScreen { anchors.fill: parent }", false, {}, "brandGroups", named("brandTileName")};
    if (name == QLatin1String("offers"))
        return {"PromotionsScreen { anchors.fill: parent }", false, {}, "scrollPageFlickable", named("promotionTitle")};
    // The shop's support queues, signed in as the sample seller.
    if (name == QLatin1String("sellerReturns"))
        return {"SellerReturnsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("sellerReturnTile")};
    if (name == QLatin1String("sellerReturn"))
        return {"SellerReturnDetailScreen { anchors.fill: parent; returnId: 12 }", true, QStringLiteral("09120000002"),
                "sellerReturnScroll", named("sellerReturnItemName")};
    if (name == QLatin1String("sellerQuestions"))
        return {"SellerQuestionsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("sellerQuestionTile")};
    if (name == QLatin1String("sellerTicket"))
        return {"SellerTicketDetailScreen { anchors.fill: parent; ticketNumber: \"T-1024\" }", true,
                QStringLiteral("09120000002"), "messageThreadList", named("messageBubble")};
    // The shop's notification and vacation settings, and its team.
    if (name == QLatin1String("sellerSettings"))
        return {"SellerSettingsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("notifySwitchRow")};
    // The day dialog over the vacation editor, opened from its start button.
    if (name == QLatin1String("sellerVacationDay")) {
        ScreenCase c{"SellerSettingsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                     "scrollPageFlickable", named("notifySwitchRow")};
        c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
            QMetaObject::invokeMethod(scope.find(QStringLiteral("sellerSettingsScreen")), "openEditor");
            CustomerTestScope::waitUntil([&] { return scope.find(QStringLiteral("vacationEditor")) != nullptr; });
            CustomerTestScope::settle(300);
            QMetaObject::invokeMethod(scope.find(QStringLiteral("vacationEditor")), "pick", Q_ARG(QVariant, QStringLiteral("from")));
        };
        c.prepared = named("jalaliConfirm");
        return c;
    }
    // The read-only team of a colleague without the "team" ability; the owner's team
    // management, and its invite sheet opened over it.
    if (name == QLatin1String("sellerTeam"))
        return {"SellerTeamScreen { anchors.fill: parent }", true, QStringLiteral("09120000011"), "scrollPageFlickable",
                named("teamMemberTile")};
    if (name == QLatin1String("sellerTeamManage") || name == QLatin1String("sellerTeamInvite")) {
        ScreenCase c{"TeamManageScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                     "scrollPageFlickable", named("memberMenu")};
        if (name == QLatin1String("sellerTeamInvite")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("teamManageState")), "invite");
            };
            c.prepared = named("teamInviteSubmit");
        }
        return c;
    }
    if (name == QLatin1String("sellerDashboard"))
        return {"SellerDashboardScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                "sellerDashboardList", [](CustomerTestScope &, QQuickWindow *w) {
                    return shownNamed(w, QStringLiteral("dashboardScorecard")) && shownNamed(w, QStringLiteral("salesChart"))
                        && shownNamed(w, QStringLiteral("latestSales"));
                }};
    // The shop's orders: the tab with its parcels, and a parcel with cash to collect.
    if (name == QLatin1String("sellerOrders"))
        return {"SellerOrdersScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("vendorOrderTile")};
    // The products tab with its plan near the limit: the bar, the counts and the tiles.
    if (name == QLatin1String("sellerProducts")) {
        server.state()["seller"]["plan_near"] = true;
        return {"SellerProductsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                [named](CustomerTestScope &scope, QQuickWindow *w) {
                    return named(QStringLiteral("sellerProductTile"))(scope, w) && shownNamed(w, QStringLiteral("planUsageBar"));
                }};
    }
    if (name == QLatin1String("sellerOrder"))
        return {"VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"KLV-140312-0039-1\" }", true,
                QStringLiteral("09120000002"), "vendorOrderScroll", named("vendorOrderItemName")};
    // A stock row's movements: the row's header and every kind of tile.
    if (name == QLatin1String("sellerMovements"))
        return {"MovementsScreen { anchors.fill: parent; stockRowId: 5001 }", true, QStringLiteral("09120000002"),
                "pagedListItems", named("movementTile")};
    if (name == QLatin1String("sellerFinance"))
        return {"SellerFinanceScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "sellerFinanceList",
                [](CustomerTestScope &, QQuickWindow *w) {
                    return shownNamed(w, QStringLiteral("financeWallet")) && shownNamed(w, QStringLiteral("financeScorecard"));
                }};
    // The outcomes of a product save, opened over a page: the warnings sheet (green and
    // amber notes) and the plan-limit sheet with its usage line.
    if (name == QLatin1String("sellerSaveWarnings") || name == QLatin1String("sellerPlanLimit")) {
        const bool plan = name == QLatin1String("sellerPlanLimit");
        ScreenCase c{"Item { id: host; objectName: \"outcomeHost\"; anchors.fill: parent\n"
                     "  function saveWarnings() { SpOutcome.showSaveOutcome(host, { created: true, warnings: [\n"
                     "    \"تصویر اصلی کمتر از ۸۰۰ پیکسل است.\", \"موجودی انبار دوم صفر است.\"] }) }\n"
                     "  function planLimit() { SpOutcome.showPlanLimitSheet(host, { code: \"plan_limit\",\n"
                     "    message: \"ظرفیت پلن فعلی شما برای محصول جدید پر شده است.\",\n"
                     "    extra: { reason: \"plan_limit\", plan: { limit: 50, used: 48 } } }) } }",
                     true, QStringLiteral("09120000002"), "outcomeHost", named("outcomeHost")};
        c.prepare = [plan](CustomerTestScope &, QQuickWindow *w) {
            QMetaObject::invokeMethod(shownNamed(w, QStringLiteral("outcomeHost")), plan ? "planLimit" : "saveWarnings");
        };
        c.prepared = [named, plan](CustomerTestScope &scope, QQuickWindow *w) {
            return named(plan ? QStringLiteral("planLimitUsage") : QStringLiteral("saveOutcomeDone"))(scope, w);
        };
        return c;
    }
    // A stock row's sheet over a page, for the sample shop's owner: a row of the shop's
    // own warehouse with its fields and buttons, and one of the central warehouse with
    // its note.
    if (name == QLatin1String("sellerStockRow") || name == QLatin1String("sellerStockRowCentral")) {
        const bool central = name == QLatin1String("sellerStockRowCentral");
        ScreenCase c{"Item { id: host; objectName: \"stockRowHost\"; anchors.fill: parent\n"
                     "  function openRow(central) { StockRowSheets.show(host, { id: 501, variant_id: 77,\n"
                     "    product_name: \"هدفون بی‌سیم نویزگیر\", variant_label: \"مشکی\", sku: \"KLV-HP-20\",\n"
                     "    barcode: \"6260012345678\", quantity: 1250, threshold: 15, bin_location: \"B-04\",\n"
                     "    variant_stock: 1840, variant_reserved: 3, price: 38900000, actions: { adjust: true },\n"
                     "    warehouse: { id: central ? 1 : 3, name: central ? \"انبار مرکزی\" : \"انبار تهران\", own: !central } }) } }",
                     true, QStringLiteral("09120000002"), "stockRowHost", named("stockRowHost")};
        c.prepare = [central](CustomerTestScope &, QQuickWindow *w) {
            QMetaObject::invokeMethod(shownNamed(w, QStringLiteral("stockRowHost")), "openRow", Q_ARG(QVariant, central));
        };
        c.prepared = [named](CustomerTestScope &scope, QQuickWindow *w) {
            return named(QStringLiteral("stockRowMovements"))(scope, w);
        };
        return c;
    }
    // Steps of saved products: the variable phone cover's variant body (choices and
    // cards), its details step with the notes of the category's required
    // attributes and its images step with the two pictures; the audio book's files.
    struct SavedStep {
        const char *name;
        int product;
        const char *step;
        const char *ready;
    };
    static const SavedStep savedSteps[] = {{"sellerProductEditorVariants", 7002, "pricing", "variantCard"},
                                           {"sellerProductEditorDetails", 7002, "specs", "editorDetailsStep"},
                                           {"sellerProductEditorImages", 7002, "images", "imageTile"},
                                           {"sellerProductEditorDigital", 7007, "digital", "editorDigitalStep"}};
    for (const SavedStep &saved : savedSteps) {
        if (name != QLatin1String(saved.name))
            continue;
        ScreenCase c{"ProductEditorScreen { anchors.fill: parent; productId: " + QByteArray::number(saved.product) + " }",
                     true, QStringLiteral("09120000002"), "scrollPageFlickable", named("editorNavRow")};
        const QString step = QString::fromLatin1(saved.step);
        c.prepare = [step](CustomerTestScope &scope, QQuickWindow *) {
            QMetaObject::invokeMethod(scope.find(QStringLiteral("productEditorView")), "goTo", Q_ARG(QString, step));
        };
        c.prepared = named(QString::fromLatin1(saved.ready));
        return c;
    }
    // The product editor of the sample shop's owner: a new product's main step, its
    // pricing, shipping and search-engine steps, and the errors of a save tried with
    // nothing filled in (the marked steps, the messages under the fields).
    if (name.startsWith(QLatin1String("sellerProductEditor"))) {
        ScreenCase c{"ProductEditorScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                     named("editorNavRow")};
        if (name == QLatin1String("sellerProductEditorPricing") || name == QLatin1String("sellerProductEditorShipping")
            || name == QLatin1String("sellerProductEditorSeo")) {
            const QString step = name.mid(int(qstrlen("sellerProductEditor"))).toLower();
            c.prepare = [step](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("productEditorView")), "goTo", Q_ARG(QString, step));
            };
            c.prepared = named(step == u"pricing" ? QStringLiteral("editorPricingStep")
                               : step == u"shipping" ? QStringLiteral("editorShippingStep")
                                                     : QStringLiteral("editorSeoStep"));
        } else if (name == QLatin1String("sellerProductEditorErrors")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("productEditorView")), "savePrimary");
            };
            c.prepared = named("editorStepErrorDot");
        }
        return c;
    }
    // The shop's media library: browsing (pictures still processing among them), and
    // multiple picking with two pictures chosen (their badges, the confirm button).
    if (name == QLatin1String("sellerMedia") || name == QLatin1String("sellerMediaPicking")) {
        const bool picking = name == QLatin1String("sellerMediaPicking");
        ScreenCase c{picking ? "MediaLibraryScreen { anchors.fill: parent; pickMode: true; multiple: true }"
                             : "MediaLibraryScreen { anchors.fill: parent }",
                     true, QStringLiteral("09120000002"), "mediaGrid", named("mediaTile")};
        if (picking) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QObject *state = scope.find(QStringLiteral("mediaLibraryState"));
                for (qint64 id : {qint64(9002), qint64(9005)})
                    QMetaObject::invokeMethod(state, "tap", Q_ARG(qint64, id));
            };
            c.prepared = named("mediaTileBadge");
        }
        return c;
    }
    // The shop's stock, and the warehouse choice a scanned code of a variant held in
    // two warehouses and the central one brings up (its row of the central warehouse
    // locked).
    if (name == QLatin1String("sellerInventory"))
        return {"InventoryScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("stockTile")};
    if (name == QLatin1String("sellerInventoryChoice")) {
        ScreenCase c{"InventoryScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                     named("stockTile")};
        c.prepare = [&server](CustomerTestScope &scope, QQuickWindow *) {
            QMap<qint64, QList<SandboxJson>> byVariant;
            for (const auto &r : SandboxInventory::of(server, "09120000002")["rows"])
                byVariant[r["variant_id"].get<qint64>()].append(r);
            for (const QList<SandboxJson> &rows : byVariant)
                if (rows.size() > 1 && rows.last()["warehouse_id"] == 3 && rows.first()["barcode"].is_string()) {
                    QMetaObject::invokeMethod(scope.find(QStringLiteral("inventoryState")), "lookup",
                                              Q_ARG(QString, QString::fromStdString(rows.first()["barcode"].get<std::string>())));
                    return;
                }
        };
        c.prepared = named("option1");
        return c;
    }
    // The bulk import screen with its past imports, and a finished import's report.
    if (name == QLatin1String("sellerImport"))
        return {"ImportExportScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("importTile")};
    if (name == QLatin1String("sellerImportReport"))
        return {"ImportDetailScreen { anchors.fill: parent; importId: 9102 }", true, QStringLiteral("09120000002"),
                "importDetailScroll", named("importRowCard")};
    // The shop's brand authorisations (a request in every status) and the request sheet
    // opened over them.
    if (name == QLatin1String("sellerBrandAuth") || name == QLatin1String("sellerBrandRequest")) {
        ScreenCase c{"BrandAuthorizationsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                     "pagedListItems", named("brandAuthTile")};
        if (name == QLatin1String("sellerBrandRequest")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("brandAuthorizationsState")), "request");
            };
            c.prepared = named("brandRequestSubmit");
        }
        return c;
    }
    // The catalogue search of the sample shop's owner (its own offers marked), and the
    // offer form of an item it does not offer yet, with its two warehouses.
    if (name == QLatin1String("sellerCatalog"))
        return {"CatalogScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("catalogCard")};
    if (name == QLatin1String("sellerOfferForm")) {
        int master = 0;
        for (const SampleProduct &p : SampleCatalog::of(server).products)
            if (!master && p.id != 1 && p.id != 12 && p.brandId != 1 && p.brandId != 3 && p.brandId != 5 && p.variants.size() >= 2)
                master = p.id;
        return {"OfferFormScreen { anchors.fill: parent; masterId: " + QByteArray::number(master) + " }", true,
                QStringLiteral("09120000002"), "scrollPageFlickable", named("offerVariantCard")};
    }
    // The point of sale: the customer step with the shop's customers; the cart with a
    // customer picked and three lines; the delivery and payment step shipped by
    // courier, the customer's saved addresses and the address form, paid by link.
    if (name == QLatin1String("sellerPos"))
        return {"PosScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("posCustomerCard")};
    if (name == QLatin1String("sellerPosCart") || name == QLatin1String("sellerPosCheckout")) {
        const bool checkout = name == QLatin1String("sellerPosCheckout");
        ScreenCase c{"PosScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                     named("posCustomerCard")};
        c.prepare = [&server, checkout](CustomerTestScope &scope, QQuickWindow *) {
            const std::shared_ptr<PosController> pos = posControllerProvider(scope.scope());
            pos->pickCustomer(PosCustomer::fromJson(SandboxPos::of(server, "09120000002")["customers"][1]));
            int added = 0;
            for (const auto &v : SandboxPos::variants(server, "09120000002"))
                if (added < 3 && v["purchasable"].get<bool>())
                    added += pos->addVariant(PosVariant::fromJson(v)) ? 1 : 0;
            if (checkout) {
                pos->setDelivery(QStringLiteral("ship"));
                pos->setShippingMethod(42);
                pos->setAddress(PosAddressDraft());
                pos->setPayment(QStringLiteral("link"));
                pos->goTo(2);
            }
            scope.advance(std::chrono::milliseconds(PosController::quoteDelayMs));
        };
        c.prepared = [checkout](CustomerTestScope &scope, QQuickWindow *) {
            const std::shared_ptr<PosController> pos = posControllerProvider(scope.scope());
            return !pos->quoteLoading() && scope.find(checkout ? QStringLiteral("posAddressForm") : QStringLiteral("posLineTile"));
        };
        return c;
    }
    // The shop's shipping: its methods of every calculation type (one switched off), the
    // form of a new method, and the shipping settings.
    if (name == QLatin1String("sellerShippingMethods"))
        return {"ShippingMethodsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                "scrollPageFlickable", named("shippingMethodCard")};
    if (name == QLatin1String("sellerShippingMethodForm"))
        return {"ShippingMethodFormScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                "scrollPageFlickable", named("shippingMethodSave")};
    if (name == QLatin1String("sellerShippingSettings"))
        return {"ShippingSettingsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                "scrollPageFlickable", named("shippingSettingsSave")};
    // A flash sale's items (every kind of item on its first page), and the values sheet
    // of an item with sales, a special price and a quota.
    if (name == QLatin1String("sellerPromotionItems") || name == QLatin1String("sellerPromotionItemValues")) {
        ScreenCase c{"PromotionItemsScreen { anchors.fill: parent; promotionId: 8010 }", true, QStringLiteral("09120000002"),
                     "pagedListItems", named("itemCard")};
        if (name == QLatin1String("sellerPromotionItemValues")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("promotionItems")), "edit", Q_ARG(qint64, 9101));
            };
            c.prepared = named("itemValuesSave");
        }
        return c;
    }
    // The shop's discount codes: a coupon of every status and type under "همه".
    // The shop's warehouses (default, inactive, blocked and plain ones) and the form
    // of a new warehouse.
    if (name == QLatin1String("sellerWarehouses"))
        return {"WarehousesScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("warehouseCard")};
    if (name == QLatin1String("sellerWarehouseForm"))
        return {"WarehouseFormScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("warehouseSave")};
    if (name == QLatin1String("sellerCoupons"))
        return {"CouponsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("couponCard")};
    if (name == QLatin1String("sellerCouponForm"))
        return {"CouponFormScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("couponSave")};
    // The product sheet over the coupon form, opened from the exclusions' button.
    if (name == QLatin1String("sellerCouponProducts")) {
        ScreenCase c{"CouponFormScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                     "scrollPageFlickable", named("couponSave")};
        c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
            QMetaObject::invokeMethod(scope.find(QStringLiteral("couponExcluded")), "openSheet");
        };
        c.prepared = named("productPickerRow");
        return c;
    }
    // The shop's promotions (one of every status under "همه", flash sales with their
    // countdown and badge) and the form of a new one.
    if (name == QLatin1String("sellerPromotions"))
        return {"SellerPromotionsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("promotionCard")};
    if (name == QLatin1String("sellerPromotionForm"))
        return {"PromotionFormScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("promotionSave")};
    // The shop's product ads (one in every status under "همه", the wallet in the
    // subtitle), and the purchase page with the quote of a product.
    if (name == QLatin1String("sellerAds"))
        return {"AdsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems", named("adCard")};
    if (name == QLatin1String("sellerNewAd")) {
        ScreenCase c{"NewAdScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                     named("adPay")};
        c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
            QMetaObject::invokeMethod(scope.find(QStringLiteral("newAdState")), "chooseProduct", Q_ARG(qint64, 42));
            scope.advance(std::chrono::milliseconds(350));
        };
        c.prepared = named("adQuoteCost");
        return c;
    }
    // The shop's API tokens: two that work and a revoked one, the settings card.
    if (name == QLatin1String("sellerApiTokens"))
        return {"ApiTokensScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("apiTokenCard")};
    // The shop's webhooks (a working one and one the server disabled) with the form for
    // a new one over them, and a webhook's page with its delivery log and a delivery's
    // sheet (its facts, the body sent and the answer).
    if (name == QLatin1String("sellerWebhooks") || name == QLatin1String("sellerWebhookForm")) {
        ScreenCase c{"WebhooksScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                     named("webhookCard")};
        if (name == QLatin1String("sellerWebhookForm")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("webhooksState")), "create");
            };
            c.prepared = named("webhookEvent_order.created");
        }
        return c;
    }
    if (name == QLatin1String("sellerWebhookDetail") || name == QLatin1String("sellerWebhookDelivery")) {
        ScreenCase c{"WebhookDetailScreen { anchors.fill: parent; webhookId: 11 }", true, QStringLiteral("09120000002"),
                     "pagedListItems", named("deliveryTile")};
        if (name == QLatin1String("sellerWebhookDelivery")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                auto *deliveries = scope.find(QStringLiteral("webhookDetailState"))->property("model").value<QObject *>();
                QVariantMap row;
                QMetaObject::invokeMethod(deliveries, "at", Q_RETURN_ARG(QVariantMap, row), Q_ARG(int, 1));
                QMetaObject::invokeMethod(scope.find(QStringLiteral("webhookDetailScreen")), "openDelivery",
                                          Q_ARG(QVariant, QVariant(row)));
            };
            c.prepared = named("deliveryPayload");
        }
        return c;
    }
    // The shop's payouts (one in every status under "همه"), and the request sheet opened
    // over them.
    if (name == QLatin1String("sellerPayouts") || name == QLatin1String("sellerPayoutRequest")) {
        ScreenCase c{"PayoutsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                     named("payoutCard")};
        if (name == QLatin1String("sellerPayoutRequest")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("payoutsState")), "request");
            };
            c.prepared = named("payoutSubmit");
        }
        return c;
    }
    // The commission report of the sample shop (every line, the totals and the last
    // twelve months) and its monthly invoices (issued ones and one not issued yet).
    if (name == QLatin1String("sellerCommissions"))
        return {"CommissionsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("commissionLineCard")};
    if (name == QLatin1String("sellerCommissionInvoices"))
        return {"CommissionInvoicesScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"),
                "scrollPageFlickable", named("commissionMonthTile")};
    // The shop's ledger (entries of every type and bucket, the balance cards) and its
    // filter sheet opened over it.
    if (name == QLatin1String("sellerLedger") || name == QLatin1String("sellerLedgerFilter")) {
        ScreenCase c{"TransactionsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                     named("ledgerTile")};
        if (name == QLatin1String("sellerLedgerFilter")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("transactionsScreen")), "openFilters");
            };
            c.prepared = named("ledgerApplyFilter");
        }
        return c;
    }
    // The shop's plan (3 days left), its model and the plans on offer; the purchase
    // sheet of a plan the wallet cannot cover (two gateways: the drop-down); the payment
    // sheet of that purchase (the gateway page did not open); the plan payments.
    if (name == QLatin1String("sellerPlans") || name == QLatin1String("sellerPlanPurchase")
        || name == QLatin1String("sellerPlanPayment")) {
        ScreenCase c{"PlansScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                     named("planOfferCard")};
        if (name != QLatin1String("sellerPlans")) {
            const bool payment = name == QLatin1String("sellerPlanPayment");
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("plansState")), "buy", Q_ARG(qint64, 3));
            };
            auto submitted = std::make_shared<bool>(false);
            c.prepared = [named, payment, submitted](CustomerTestScope &scope, QQuickWindow *w) {
                if (!payment)
                    return named(QStringLiteral("planPay"))(scope, w);
                if (!*submitted && named(QStringLiteral("planPay"))(scope, w)) {
                    *submitted = true;
                    QMetaObject::invokeMethod(scope.find(QStringLiteral("planPurchaseForm")), "submit");
                }
                return named(QStringLiteral("planPaymentReopen"))(scope, w);
            };
        }
        return c;
    }
    // The sample shop's settings (an approved shop: locked identity and bank data, the
    // display switch for companies), its change requests (one open) and the request form.
    if (name == QLatin1String("sellerShopSettings"))
        return {"ShopSettingsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("sectionSave")};
    if (name == QLatin1String("sellerChangeRequests") || name == QLatin1String("sellerChangeRequestForm")) {
        ScreenCase c{"ChangeRequestsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                     named("requestCard")};
        if (name == QLatin1String("sellerChangeRequestForm")) {
            c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
                QMetaObject::invokeMethod(scope.find(QStringLiteral("changeRequestsScreen")), "openForm");
            };
            c.prepared = [named](CustomerTestScope &scope, QQuickWindow *w) { return named(QStringLiteral("requestType"))(scope, w); };
        }
        return c;
    }
    if (name == QLatin1String("sellerPlanHistory"))
        return {"PlanHistoryScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("planPaymentCard")};
    // A month's statement of the sample shop (its categories, lines and entries), and the
    // sales report of the last 30 days (totals, the best sellers' chart, the rows): the
    // sample's sales run up to the present day, so the clock is set to it first.
    if (name == QLatin1String("sellerStatement"))
        return {"StatementsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                named("statementRow")};
    if (name == QLatin1String("sellerReports")) {
        ScreenCase c{"ReportsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "scrollPageFlickable",
                     named("reportRange")};
        c.prepare = [](CustomerTestScope &scope, QQuickWindow *) {
            scope.clock().setNowUtc(QDateTime::currentDateTimeUtc());
            const JalaliDate today = finToday(&scope.scope());
            QMetaObject::invokeMethod(scope.find(QStringLiteral("reportsState")), "setRange",
                                      Q_ARG(QString, finJalaliKey(finAddDays(today, -29))),
                                      Q_ARG(QString, finJalaliKey(today)));
        };
        c.prepared = named("salesBarName");
        return c;
    }
    // Buyers' reviews of the shop's products and their ratings of the shop: replies
    // given and open, read-only ones, every status.
    if (name == QLatin1String("sellerReviews"))
        return {"SellerReviewsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("reviewCard")};
    if (name == QLatin1String("sellerShopReviews"))
        return {"ShopReviewsScreen { anchors.fill: parent }", true, QStringLiteral("09120000002"), "pagedListItems",
                named("shopReviewCard")};
    // The help centre, FAQ, static pages, About, contact and guest tracking.
    if (name == QLatin1String("faq"))
        return {"FaqScreen { anchors.fill: parent }", false, {}, "scrollPageFlickable", named("faqItem")};
    if (name == QLatin1String("helpHome"))
        return {"HelpHomeScreen { anchors.fill: parent }", false, {}, "scrollPageFlickable", named("helpSection")};
    if (name == QLatin1String("helpArticle"))
        return {"HelpArticleScreen { anchors.fill: parent; slug: \"how-to-order\" }", false, {}, "scrollPageFlickable",
                named("helpArticleTitle")};
    if (name == QLatin1String("staticPage"))
        return {"PageScreen { anchors.fill: parent; slug: \"terms\" }", false, {}, "scrollPageFlickable", named("pageTitle")};
    if (name == QLatin1String("about"))
        return {"AboutScreen { anchors.fill: parent }", true, QStringLiteral("09120000001"), "scrollPageFlickable",
                named("aboutDelete")};
    if (name == QLatin1String("contact"))
        return {"ContactScreen { anchors.fill: parent }", false, {}, "scrollPageFlickable", named("contactSend")};
    if (name == QLatin1String("track"))
        return {"TrackOrderScreen { anchors.fill: parent }", false, {}, "scrollPageFlickable", named("trackSend")};
    // The shop's onboarding: the request form, status and terms, documents, the locked area.
    if (name == QLatin1String("sellerRegister"))
        return {"SellerRegisterScreen { anchors.fill: parent }", true, QStringLiteral("09120000077"), "scrollPageFlickable",
                named("registerProvince")};
    if (name == QLatin1String("sellerStatus"))
        return {"SellerStatusScreen { anchors.fill: parent }", true, QStringLiteral("09120000003"), "scrollPageFlickable",
                [](CustomerTestScope &, QQuickWindow *w) {
                    return shownNamed(w, QStringLiteral("statusCard")) && shownNamed(w, QStringLiteral("termsTitle"));
                }};
    if (name == QLatin1String("sellerKyc"))
        return {"KycScreen { anchors.fill: parent }", true, QStringLiteral("09120000003"), "scrollPageFlickable",
                named("documentTile")};
    if (name == QLatin1String("sellerLocked"))
        return {"SellerLockedScreen { anchors.fill: parent }", true, QStringLiteral("09120000003"), "scrollPageFlickable",
                [](CustomerTestScope &, QQuickWindow *w) {
                    return shownNamed(w, QStringLiteral("statusCard")) && shownNamed(w, QStringLiteral("documentTile"));
                }};
    qFatal("unknown screen");
}

// What keeps a window drawing: the objects under `root` whose `running` is true
// (animations, spinners), each with the chain of its owners.
QStringList runningAnimations(QObject *root)
{
    QStringList found;
    QSet<QObject *> seen;
    std::function<void(QObject *)> walk = [&](QObject *o) {
        if (seen.contains(o))
            return;
        seen.insert(o);
        if (o->property("running").toBool()) {
            QStringList chain;
            for (QObject *p = o; p && chain.size() < 8; p = p->parent())
                chain << QString::fromLatin1(p->metaObject()->className()) + QLatin1Char('/') + p->objectName();
            found << chain.join(QLatin1String(" < "));
        }
        for (QObject *c : o->children())
            walk(c);
        if (auto *item = qobject_cast<QQuickItem *>(o))
            for (QQuickItem *c : item->childItems())
                walk(c);
    };
    walk(root);
    return found;
}

struct OpenScreen {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    QQuickWindow *window = nullptr;
    ScreenCase screen;

    bool open(const QString &name, QSize size)
    {
        installSampleRoutes(server);
        if (!server.listen())
            return false;
        screen = screenCase(name, server);
        customer = std::make_unique<CustomerTestScope>(server);
        if (screen.signedIn)
            customer->signIn(screen.account);
        window = customer->show(screen.body, size);
        if (!window)
            return false;
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        const bool shown = CustomerTestScope::waitUntil([&] { return screen.ready(*customer, window); }, 10000);
        if (!shown) {
            qWarning("the screen did not show its content");
            return false;
        }
        if (screen.prepare) {
            if (!CustomerTestScope::waitForRest(window))
                return false;
            screen.prepare(*customer, window);
            if (!CustomerTestScope::waitUntil([&] { return screen.prepared(*customer, window); }, 10000)) {
                qWarning("the screen did not answer what was done on it");
                return false;
            }
        }
        if (!CustomerTestScope::waitForRest(window)) {
            qWarning("the screen still draws frames when nothing changes; running:\n%s",
                     qPrintable(runningAnimations(window->contentItem()).join(QLatin1Char('\n'))));
            return false;
        }
        return true;
    }
    QQuickItem *scroller() const { return shownNamed(window, screen.scroller); }
    qreal contentY() const { return scroller()->property("contentY").toReal(); }
    void wheel(int angle)
    {
        QQuickItem *page = scroller();
        const QPointF at = page->mapToScene(QPointF(page->width() / 2, page->height() / 2));
        QWheelEvent event(at, window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window, &event);
    }
};

void addScreens(const QStringList &names)
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}
} // namespace

class TestScreenFloor : public QObject {
    Q_OBJECT
private slots:
    // Every text on show reads against what is drawn behind it: 4.5:1, 3:1 for large
    // text, measured from the rendered picture in the light and the dark theme.
    void textContrastInBothThemes_data()
    {
        addScreens({"home", "product", "cart", "search", "categories", "productList", "wishlist", "account", "accountGuest",
                    "profile", "notifications", "notificationSettings", "sellerReturns", "sellerReturn", "sellerQuestions",
                    "sellerTicket", "sellerSettings", "sellerTeam", "sellerDashboard", "sellerFinance"});
        QTest::newRow("sellerVacationDay") << QStringLiteral("sellerVacationDay");
        for (const char *name : {"faq", "helpHome", "helpArticle", "staticPage", "about", "contact", "track"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerRegister", "sellerStatus", "sellerKyc", "sellerLocked"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"blog", "post", "sellers", "shop", "brands", "offers"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerOrders", "sellerOrder", "sellerSaveWarnings", "sellerPlanLimit", "sellerMovements"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("sellerProducts") << QStringLiteral("sellerProducts");
        for (const char *name : {"sellerStockRow", "sellerStockRowCentral"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerProductEditor", "sellerProductEditorPricing", "sellerProductEditorErrors",
                                 "sellerProductEditorShipping", "sellerProductEditorSeo", "sellerProductEditorVariants",
                                 "sellerProductEditorDetails", "sellerProductEditorImages", "sellerProductEditorDigital"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerMedia", "sellerMediaPicking"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerBrandAuth", "sellerBrandRequest", "sellerImport", "sellerImportReport"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerInventory", "sellerInventoryChoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("sellerCoupons") << QStringLiteral("sellerCoupons");
        QTest::newRow("sellerCouponForm") << QStringLiteral("sellerCouponForm");
        QTest::newRow("sellerCouponProducts") << QStringLiteral("sellerCouponProducts");
        for (const char *name : {"sellerPromotions", "sellerPromotionForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerAds", "sellerNewAd"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerWarehouses", "sellerWarehouseForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPos", "sellerPosCart", "sellerPosCheckout"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"addresses", "addressForm", "wallet", "points", "referral", "orders", "order"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"accountEnd", "ticket", "returnForm", "addressChoices"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerCatalog", "sellerOfferForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPayouts", "sellerPayoutRequest"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("sellerApiTokens") << QStringLiteral("sellerApiTokens");
        for (const char *name : {"sellerWebhooks", "sellerWebhookForm", "sellerWebhookDetail", "sellerWebhookDelivery"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPromotionItems", "sellerPromotionItemValues"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerTeamManage", "sellerTeamInvite"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerCommissions", "sellerCommissionInvoices"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerLedger", "sellerLedgerFilter"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPlans", "sellerPlanPurchase", "sellerPlanPayment", "sellerPlanHistory"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerShopSettings", "sellerChangeRequests", "sellerChangeRequestForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerStatement", "sellerReports"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerReviews", "sellerShopReviews"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerShippingMethods", "sellerShippingMethodForm", "sellerShippingSettings"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"security", "securityOn", "invitationAccept", "invitationAcceptCode"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void textContrastInBothThemes()
    {
        QFETCH(QString, screen);
        OpenScreen s;
        QVERIFY(s.open(screen, QSize(1280, 900)));
        // The resting state: no card under a pointer an earlier row left on the window.
        QTest::mouseMove(s.window, QPoint(2, 2));
        QStringList problems;
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(s.customer->setTheme(theme));
            QVERIFY(CustomerTestScope::waitForRest(s.window)); // colour transitions of the screens' own
            const QList<TextReading> failing = shortTexts(s.window);
            s.customer->screenshot(QStringLiteral("contrast-") + screen + QLatin1Char('-') + themeModeName(theme)
                                   + QStringLiteral(".png"));
            if (!failing.isEmpty())
                problems << themeModeName(theme) + QStringLiteral(":\n") + describe(failing);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    // A card under the pointer and with the keyboard focus wears its state layer; the
    // chips and texts on it still read at 4.5:1 in both themes.
    void textsReadOnACardUnderThePointerWithTheFocus_data()
    {
        addScreens({"sellerCommissionInvoices", "sellerCoupons", "sellerOrders", "sellerPromotions"});
    }
    void textsReadOnACardUnderThePointerWithTheFocus()
    {
        QFETCH(QString, screen);
        OpenScreen s;
        QVERIFY(s.open(screen, QSize(1280, 900)));
        // The first card on show that carries a chip.
        QQuickItem *layer = nullptr;
        for (QQuickItem *item : itemsOf(s.window)) {
            if (item->objectName() != QLatin1String("tapLayer") || !item->isVisible() || !item->isEnabled())
                continue;
            const QRectF shown = shownRect(item, s.window);
            if (shown.height() < item->height() * 0.9)
                continue;
            QList<QQuickItem *> inside;
            collectItems(item->parentItem(), inside);
            if (std::any_of(inside.cbegin(), inside.cend(), [](QQuickItem *it) {
                    // A chip whatever its name: the item with a chip's tint.
                    return it->property("tintedFill").isValid() && it->isVisible() && !it->property("solid").toBool();
                })) {
                layer = item;
                break;
            }
        }
        QVERIFY2(layer, "no card with a chip on show");
        QTest::mouseMove(s.window, layer->mapToScene(QPointF(layer->width() / 2, layer->height() / 2)).toPoint());
        layer->forceActiveFocus(Qt::TabFocusReason);
        QStringList problems;
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(s.customer->setTheme(theme));
            QVERIFY(CustomerTestScope::waitForRest(s.window));
            QVERIFY2(layer->property("containsMouse").toBool() && layer->hasActiveFocus(), "the card lost the pointer or the focus");
            const QList<TextReading> failing = shortTexts(s.window);
            if (!failing.isEmpty())
                problems << themeModeName(theme) + QStringLiteral(":\n") + describe(failing);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The scrolling keys move the page while nothing on it has taken them, and the
    // wheel moves a fixed step per notch with no momentum after it.
    void scrollingKeysMoveALongPage_data()
    {
        addScreens({"home", "product", "cart", "productList", "account", "post"});
    }
    void scrollingKeysMoveALongPage()
    {
        QFETCH(QString, screen);
        OpenScreen s;
        QVERIFY(s.open(screen, QSize(1000, 560)));
        QQuickItem *page = s.scroller();
        QVERIFY(page);
        QVERIFY2(page->property("contentHeight").toReal() > page->height() + 200, "the page is not long enough");
        const qreal top = s.contentY();
        auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(s.window, Qt::Key(key), modifiers);
            QVERIFY(CustomerTestScope::waitForRest(s.window));
        };

        press(Qt::Key_Down);
        QVERIFY2(s.contentY() > top + 20, "Down");
        qreal before = s.contentY();
        press(Qt::Key_PageDown);
        QVERIFY2(s.contentY() > before + page->height() * 0.5, "PageDown");
        before = s.contentY();
        press(Qt::Key_Space);
        QVERIFY2(s.contentY() > before + 100, "Space");
        before = s.contentY();
        press(Qt::Key_Up);
        QVERIFY2(s.contentY() < before - 20, "Up");
        before = s.contentY();
        press(Qt::Key_PageUp);
        QVERIFY2(s.contentY() < before - 100, "PageUp");
        press(Qt::Key_End);
        QTRY_VERIFY2(page->property("atYEnd").toBool(), "End");
        QVERIFY(s.contentY() > top + page->height());
        press(Qt::Key_Home);
        QTRY_VERIFY2(page->property("atYBeginning").toBool(), "Home");

        // Two notches in quick succession go two steps and no further.
        const qreal start = s.contentY();
        s.wheel(-120);
        QTest::qWait(30);
        s.wheel(-120);
        QVERIFY(CustomerTestScope::waitForRest(s.window));
        QVERIFY2(qAbs(s.contentY() - start - 144) < 2,
                 qPrintable(QStringLiteral("two notches moved %1 px").arg(s.contentY() - start)));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    // Every stop Tab reaches shows where the focus is: the control, or the list whose
    // row it is, looks different with the focus than without it (a ring, a border, a
    // tint). Compared in the picture around the control: the focus taken away from
    // the page and given back, nothing scrolled.
    void everyTabStopShowsWhereTheFocusIs_data()
    {
        addScreens({"sellerDashboard", "sellerFinance", "sellerReturns", "sellerReturn", "sellerQuestions", "sellerTicket",
                    "sellerSettings", "sellerProductEditor", "sellerProductEditorPricing", "sellerProductEditorShipping",
                    "sellerProductEditorSeo", "sellerProductEditorVariants", "sellerProductEditorDetails",
                    "sellerProductEditorImages", "sellerProductEditorDigital", "sellerProducts", "sellerMedia",
                    "sellerMediaPicking", "sellerBrandAuth", "sellerBrandRequest", "sellerImport",
                    "sellerImportReport", "sellerInventory"});
        QTest::newRow("sellerVacationDay") << QStringLiteral("sellerVacationDay");
        for (const char *name : {"sellerCatalog", "sellerOfferForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("sellerCoupons") << QStringLiteral("sellerCoupons");
        QTest::newRow("sellerCouponForm") << QStringLiteral("sellerCouponForm");
        QTest::newRow("sellerCouponProducts") << QStringLiteral("sellerCouponProducts");
        for (const char *name : {"sellerPromotions", "sellerPromotionForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerAds", "sellerNewAd"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerWarehouses", "sellerWarehouseForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPayouts", "sellerPayoutRequest"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("sellerApiTokens") << QStringLiteral("sellerApiTokens");
        for (const char *name : {"sellerWebhooks", "sellerWebhookForm", "sellerWebhookDetail", "sellerWebhookDelivery"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPromotionItems", "sellerPromotionItemValues"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerTeamManage", "sellerTeamInvite"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerCommissions", "sellerCommissionInvoices"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerLedger", "sellerLedgerFilter"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPlans", "sellerPlanPurchase", "sellerPlanPayment", "sellerPlanHistory"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerShopSettings", "sellerChangeRequests", "sellerChangeRequestForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerStatement", "sellerReports"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerReviews", "sellerShopReviews"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerPos", "sellerPosCart", "sellerPosCheckout"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"sellerShippingMethods", "sellerShippingMethodForm", "sellerShippingSettings"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"security", "securityOn", "invitationAccept", "invitationAcceptCode"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyTabStopShowsWhereTheFocusIs()
    {
        QFETCH(QString, screen);
        OpenScreen s;
        QVERIFY(s.open(screen, QSize(1280, 900)));
        // Takes the focus away from the whole page, scopes included.
        QQuickItem sink;
        sink.setParentItem(s.window->contentItem());
        QStringList unmarked;
        QQuickItem *first = nullptr;
        int stops = 0;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(s.window, Qt::Key_Tab);
            QVERIFY(CustomerTestScope::waitForRest(s.window, 50));
            QQuickItem *focused = s.window->activeFocusItem();
            QVERIFY2(focused, "Tab left nothing with the focus");
            if (focused == first)
                break;
            if (!first)
                first = focused;
            if (focused == s.window->contentItem())
                continue;
            ++stops;
            const QRect at = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()))
                                 .toAlignedRect()
                                 .adjusted(-24, -24, 24, 24)
                                 .intersected(QRect(QPoint(0, 0), s.window->size()));
            const QImage with = s.window->grabWindow().copy(at);
            sink.forceActiveFocus();
            QVERIFY(CustomerTestScope::waitForRest(s.window, 50));
            if (focused->hasActiveFocus())
                QFAIL("the focus could not be taken away");
            const QImage without = s.window->grabWindow().copy(at);
            focused->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(CustomerTestScope::waitForRest(s.window, 50));
            if (with == without)
                unmarked << QString::fromLatin1(focused->metaObject()->className()) + QLatin1Char(' ') + focused->objectName();
        }
        QVERIFY(stops > 0);
        QVERIFY2(unmarked.isEmpty(),
                 qPrintable(QStringLiteral("stops that look the same without the focus:\n") + unmarked.join(QLatin1Char('\n'))));
    }

    // Tab brings a focus ring onto the page and the pointer over a card shows its
    // state layer, in both themes (pictures saved under KELVARO_SCREENSHOT_DIR).
    void focusRingAndHoveredCard_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("tabs");
        QTest::newRow("home") << QStringLiteral("home") << QStringLiteral("productCard:") << 3;
        // From the end of the page backwards: into the last shelf of cards.
        QTest::newRow("product") << QStringLiteral("product") << QStringLiteral("productCard:") << -2;
        QTest::newRow("cart") << QStringLiteral("cart") << QStringLiteral("cartItemImage") << 2;
        QTest::newRow("search") << QStringLiteral("search") << QStringLiteral("productRow:") << 2;
    }
    void focusRingAndHoveredCard()
    {
        QFETCH(QString, screen);
        QFETCH(QString, card);
        QFETCH(int, tabs);
        OpenScreen s;
        QVERIFY(s.open(screen, QSize(1280, 1000)));
        if (screen == QLatin1String("search")) {
            for (const QChar c : QStringLiteral("گوشی")) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QGuiApplication::sendEvent(s.window, &press);
                QGuiApplication::sendEvent(s.window, &release);
            }
            for (int i = 0; i < 12; ++i)
                s.customer->advance(std::chrono::milliseconds(50));
            QVERIFY(CustomerTestScope::waitUntil([&] { return shownNamed(s.window, card) != nullptr; }));
            QVERIFY(CustomerTestScope::waitForRest(s.window));
        }
        if (tabs < 0) {
            QTest::keyClick(s.window, Qt::Key_End);
            QVERIFY(CustomerTestScope::waitForRest(s.window));
        }
        for (int i = 0; i < qAbs(tabs); ++i)
            QTest::keyClick(s.window, tabs < 0 ? Qt::Key_Backtab : Qt::Key_Tab, tabs < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(CustomerTestScope::waitForRest(s.window));
        QQuickItem *ring = nullptr;
        for (QQuickItem *item : itemsOf(s.window))
            if (item->objectName() == QLatin1String("focusRing") && item->isVisible())
                ring = item;
        QVERIFY2(ring, "no focus ring after Tab");
        QVERIFY(shownRect(ring, s.window).height() > 0);

        // A card on show, away from the focused control.
        QQuickItem *target = nullptr;
        for (QQuickItem *item : itemsOf(s.window)) {
            if (!item->objectName().startsWith(card) || !item->isVisible())
                continue;
            const QRectF shown = shownRect(item, s.window);
            if (shown.height() > item->height() * 0.6 && shown.width() > item->width() * 0.6
                && !shown.intersects(ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())))) {
                target = item;
                break;
            }
        }
        QVERIFY2(target, "no card on show");
        QTest::mouseMove(s.window, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        QVERIFY(CustomerTestScope::waitForRest(s.window));
        bool hovered = false;
        QList<QQuickItem *> under;
        collectItems(target, under);
        for (QQuickItem *item : under)
            hovered = hovered || (item->objectName() == QLatin1String("stateLayer") && item->isVisible());
        QVERIFY2(hovered, "the card under the pointer shows no state layer");
        s.customer->screenshotThemes(QStringLiteral("floor-") + screen);
    }
};

KELVARO_TEST(TestScreenFloor)
#include "test_screen_floor.moc"
