// Seller abilities and the "more" hub's entries for each kind of session: without a
// known shop membership nothing that needs an ability is offered.
#include "kelvaro_test.h"

#include "core/auth/auth_state.h"
#include "features/seller/more/seller_more_menu.h"
#include "features/seller/state/seller_abilities.h"


namespace {
AuthState session(const char *kind)
{
    const QString k = QLatin1String(kind);
    if (k == u"guest")
        return AuthState::guest();
    JsonValue me = {{"user", {{"id", 7}, {"name", "سارا کریمی"}}}, {"roles", {{"customer", true}, {"seller", nullptr}}}};
    if (k == u"owner")
        me["roles"]["seller"] = {{"shop_name", "فروشگاه"}, {"status", "approved"}, {"role", "owner"}, {"abilities", JsonValue::array()}};
    else if (k == u"member")
        me["roles"]["seller"] = {{"shop_name", "فروشگاه"}, {"status", "approved"}, {"role", "products"},
                                 {"abilities", {"orders", "products"}}};
    else if (k == u"pending owner")
        me["roles"]["seller"] = {{"shop_name", "فروشگاه"}, {"status", "pending"}, {"role", "owner"}};
    return AuthState::fromMe(me);
}

QStringList labels(const QList<SellerMenuEntry> &entries)
{
    QStringList out;
    for (const SellerMenuEntry &e : entries)
        out << e.label;
    return out;
}
} // namespace

class TestSellerAbilities : public QObject {
    Q_OBJECT
private slots:
    void abilitiesFailClosed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ability");
        QTest::addColumn<bool>("granted");
        QTest::newRow("guest") << "guest" << "products" << false;
        QTest::newRow("signed in, no membership, products") << "customer" << "products" << false;
        QTest::newRow("signed in, no membership, finance") << "customer" << "finance" << false;
        QTest::newRow("owner, finance") << "owner" << "finance" << true;
        QTest::newRow("owner, team") << "owner" << "team" << true;
        QTest::newRow("member, products") << "member" << "products" << true;
        QTest::newRow("member, orders") << "member" << "orders" << true;
        QTest::newRow("member, finance") << "member" << "finance" << false;
        QTest::newRow("member, team") << "member" << "team" << false;
        QTest::newRow("member, empty ability") << "member" << "" << false;
        QTest::newRow("owner of a shop under review") << "pending owner" << "products" << true;
    }
    void abilitiesFailClosed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ability);
        QFETCH(bool, granted);
        QCOMPARE(sellerAllows(session(kind.toLatin1().constData()), ability), granted);
    }

    void theHubOffersWhatTheSessionMayUse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("everyday");
        QTest::addColumn<QList<int>>("groupSizes");
        const QString notifications = QStringLiteral("اعلان‌ها");
        const QString help = QStringLiteral("راهنمای پنل");
        const QString status = QStringLiteral("وضعیت و قرارداد");
        QTest::newRow("owner: everything but the read-only team list")
            << "owner"
            << QStringList{notifications, help, "مرجوعی‌ها", "پرسش‌ها", "تیکت‌ها", "داوری‌ها", "انبار و موجودی",
                           "اعلان و مرخصی", status, "مدارک"}
            << QList<int>{5, 4, 5, 7, 6};
        QTest::newRow("member with orders and products")
            << "member" << QStringList{notifications, help, "اعضای تیم", status} << QList<int>{5, 0, 0, 0, 1};
        QTest::newRow("no membership: only what needs no ability")
            << "customer" << QStringList{notifications, help, status} << QList<int>{0, 0, 0, 0, 1};
    }
    void theHubOffersWhatTheSessionMayUse()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, everyday);
        QFETCH(QList<int>, groupSizes);
        const SellerMoreMenu menu = SellerMoreMenu::forSession(session(kind.toLatin1().constData()), nullptr);
        QCOMPARE(labels(menu.everyday), everyday);
        QList<int> sizes;
        for (const SellerMenuGroup &g : menu.groups)
            sizes << int(g.entries.size());
        QCOMPARE(sizes, groupSizes); // every group's title stays, also over an empty grid
    }

    // Entries of screens not built yet are left out, but every group keeps its title in
    // its place, also over an empty grid.
    void groupsWithoutBuiltScreensKeepTheirTitles()
    {
        const auto built = [](const QString &route) {
            return route == u"/s/notifications" || route == u"/s/coupons";
        };
        const SellerMoreMenu menu = SellerMoreMenu::forSession(session("owner"), built);
        QCOMPARE(labels(menu.everyday), QStringList{QStringLiteral("اعلان‌ها")});
        QStringList titles;
        QList<int> sizes;
        for (const SellerMenuGroup &g : menu.groups) {
            titles << g.title;
            sizes << int(g.entries.size());
        }
        QCOMPARE(titles, (QStringList{QStringLiteral("محصولات و کاتالوگ"), QStringLiteral("انبار، ارسال و فروش حضوری"),
                                      QStringLiteral("بازاریابی و نظرات"), QStringLiteral("مالی و گزارش‌ها"),
                                      QStringLiteral("فروشگاه و دسترسی‌ها")}));
        QCOMPARE(sizes, (QList<int>{0, 0, 1, 0, 0}));
        QCOMPARE(labels(menu.groups.at(2).entries), QStringList{QStringLiteral("کوپن‌ها")});
    }
};

KELVARO_TEST(TestSellerAbilities)
#include "test_seller_abilities.moc"
