// The API tokens page on screen, offscreen, over the substitute server's sample shop:
// the settings card and the cards as the sample's tokens make them, the limit of
// usable tokens, the switched-off seller API, the lifetimes on offer, the creation
// form's body, checks and refusals, the sheet held open while a creation runs, the
// secret shown once and kept nowhere else, revocation, the colleague without access,
// the keyboard, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/api_exception.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/account/api_token_texts.h"
#include "features/seller/account/api_tokens.h"
#include "features/seller/account/api_tokens_view.h"
#include "features/seller/account/seller_account_repository.h"
#include "screen_driver.h"

#include <QClipboard>
#include <QCoroTask>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kTokensOwner[] = "09120000002";
const char kTokensColleague[] = "09120000011";
QStringList g_tokenLog;

void tokenLogCatcher(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_tokenLog << message;
}

struct TokensPage : SampleScreen {
    explicit TokensPage(const char *account = kTokensOwner)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
    }
    bool open(const char *waitFor = "apiTokenCard", QSize size = QSize(1280, 900))
    {
        return show("ApiTokensScreen { anchors.fill: parent }", size) && waitShown(QString::fromLatin1(waitFor))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    SandboxJson &store() { return server.state()["seller"]["api_tokens"][kTokensOwner]; }
    ApiTokenForm *form() const { return qobject_cast<ApiTokenForm *>(customer->find(QStringLiteral("apiTokenForm"))); }
    QList<SandboxRequest> creates() const { return server.requestsTo("POST", QStringLiteral("/seller/api-tokens")); }
    bool sheetUp() const
    {
        return waitShown(QStringLiteral("apiTokenCreateContent")) && CustomerTestScope::waitForRest(window());
    }
    bool sheetGone() const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("apiTokenCreateContent")); });
    }
    void fill(const QString &name, const QStringList &abilities)
    {
        QVERIFY(click(QStringLiteral("apiTokenNew")));
        QVERIFY(sheetUp());
        edit(QStringLiteral("apiTokenNameField"), name);
        for (const QString &a : abilities)
            QVERIFY(click(QStringLiteral("apiTokenAbility_") + a));
    }
    QStringList cardNames() const { return texts(QStringLiteral("apiTokenName")); }
};

JsonValue tokenJson(qint64 id, bool usable)
{
    return {{"id", id}, {"name", "t" + std::to_string(id)}, {"prefix", "kv_x"}, {"usable", usable}};
}
} // namespace

class TestApiTokens : public QObject {
    Q_OBJECT
private slots:
    void readers_data()
    {
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<QList<int>>("days"); // -1: no expiry
        QTest::addColumn<int>("initial");
        QTest::newRow("none") << QByteArray("{}") << QList<int>{30, 90, 180, 365, -1} << 90;
        QTest::newRow("7 and 30") << QByteArray(R"({"expiry_options":[7,30]})") << QList<int>{7, 30} << 7;
        QTest::newRow("null entry") << QByteArray(R"({"expiry_options":[null,"60",12.9]})") << QList<int>{-1, 60, 12} << -1;
        QTest::newRow("empty") << QByteArray(R"({"expiry_options":[]})") << QList<int>{30, 90, 180, 365, -1} << 90;
    }
    // The lifetimes on offer and the one chosen at first.
    void readers()
    {
        QFETCH(QByteArray, meta);
        QFETCH(QList<int>, days);
        QFETCH(int, initial);
        const FinApiTokens t = FinApiTokens::fromResponse({}, *Json::parse(meta));
        QList<int> got;
        for (const std::optional<int> &d : t.expiryOptions)
            got << (d ? *d : -1);
        QCOMPARE(got, days);
        const std::optional<int> first = ApiTokenRules::initialExpiry(t.expiryOptions);
        QCOMPARE(first ? *first : -1, initial);
        QCOMPARE(ApiTokenRules::expiryLabel(std::nullopt), ApiTokenTexts::noExpiry());
    }

    void limit_data()
    {
        QTest::addColumn<int>("usable");
        QTest::addColumn<int>("unusable");
        QTest::addColumn<bool>("atLimit");
        QTest::newRow("2 usable, 1 not") << 2 << 1 << true;
        QTest::newRow("1 usable, 2 not") << 1 << 2 << false;
    }
    // Tokens that no longer work do not count toward "max_tokens" 2; a token's text in a
    // list answer is not read.
    void limit()
    {
        QFETCH(int, usable);
        QFETCH(int, unusable);
        QFETCH(bool, atLimit);
        QList<JsonValue> list;
        for (int i = 0; i < usable; ++i)
            list << tokenJson(i + 1, true);
        for (int i = 0; i < unusable; ++i)
            list << tokenJson(i + 10, false);
        list[0]["token"] = "kv_leaked";
        const FinApiTokens t = FinApiTokens::fromResponse(list, {{"max_tokens", 2}});
        QCOMPARE(t.atLimit(), atLimit);
        QVERIFY(!t.tokens[0].token.has_value());
        QVERIFY(FinApiToken::fromJson(list[0], true).token == QStringLiteral("kv_leaked"));
    }

    // The card facts and chip: never used, no expiry, an unusable token without the
    // server's label.
    void cardFacts()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVariantMap c = ApiTokenRules::card(FinApiToken::fromJson(tokenJson(5, false)), now);
        QCOMPARE(c.value("status").toString(), ApiTokenTexts::revokedState());
        QCOMPARE(c.value("tone").toInt(), int(BadgeTone::Neutral));
        QCOMPARE(c.value("facts").toString(), ApiTokenTexts::neverUsed() + QStringLiteral(" • ") + ApiTokenTexts::noExpiry());
        QCOMPARE(c.value("canRevoke").toBool(), false);
        JsonValue labelled = tokenJson(6, true);
        labelled["status_label"] = "در حال کار";
        c = ApiTokenRules::card(FinApiToken::fromJson(labelled), now);
        QCOMPARE(c.value("status").toString(), QStringLiteral("در حال کار"));
        QCOMPARE(c.value("tone").toInt(), int(BadgeTone::Success));
    }

    // The sample shop's page: the settings card, the cards in the server's order with
    // revoke only where the server allows it, and "توکن جدید" under the limit.
    void page()
    {
        TokensPage f;
        QVERIFY(f.open());
        QCOMPARE(f.cardNames(), (QStringList{QStringLiteral("نرم‌افزار انبار"), QStringLiteral("حسابداری"),
                                             QStringLiteral("اسکریپت قدیمی")}));
        QCOMPARE(f.shown(QStringLiteral("apiTokenRevoke")).size(), 2);
        QVERIFY(f.visible(QStringLiteral("apiTokensBaseUrl")));
        QVERIFY(f.visible(QStringLiteral("apiTokenNew")));
        QVERIFY(!f.visible(QStringLiteral("apiTokensDisabled")));
        const QStringList prefixes = f.texts(QStringLiteral("apiTokenPrefix"));
        QCOMPARE(prefixes.value(0), QStringLiteral("kv_7Hq2…"));
        QVERIFY(f.texts(QStringLiteral("apiTokenFacts")).value(1).contains(ApiTokenTexts::neverUsed()));
        f.pictures(QStringLiteral("seller-api-tokens"));
    }

    // The limit (two usable tokens of "max_tokens" 2, one unusable) and the seller API
    // switched off: no new button; the tokens stay listed with their revoke buttons.
    void limitAndDisabled()
    {
        {
            TokensPage f;
            f.store() = {{"tokens", SandboxJson::array()}, {"next_id", 40}, {"enabled", true}, {"max_tokens", 2}};
            QVERIFY(f.open("apiTokensEmpty"));
            QVERIFY(f.visible(QStringLiteral("apiTokenNew")));
        }
        TokensPage f;
        QVERIFY(f.open());
        f.store()["max_tokens"] = 2;
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("apiTokensState")), "reload");
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("apiTokenNew")); }));
        f.store()["max_tokens"] = 5;
        f.store()["enabled"] = false;
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("apiTokensState")), "reload");
        QVERIFY(f.waitShown(QStringLiteral("apiTokensDisabled")));
        QVERIFY(!f.visible(QStringLiteral("apiTokensInfo")));
        QVERIFY(!f.visible(QStringLiteral("apiTokenNew")));
        QCOMPARE(f.shown(QStringLiteral("apiTokenRevoke")).size(), 2);
    }

    // The body: the trimmed name, the abilities in the server's order whatever order
    // they were ticked in, and "expires_in_days" null for no expiry; the secret then
    // shows once in the dialog, appears in no log line and not in the page's state, and
    // goes to the clipboard only on "کپی".
    void createSendsAndShowsOnce()
    {
        TokensPage f;
        QVERIFY(f.open());
        QGuiApplication::clipboard()->clear();
        g_tokenLog.clear();
        QtMessageHandler previous = qInstallMessageHandler(tokenLogCatcher);
        f.fill(QStringLiteral("  انبار مرکزی "), {QStringLiteral("inventory.write"), QStringLiteral("orders.read")});
        QCOMPARE(f.form()->expiryIndex(), 1);
        f.form()->setExpiryIndex(4);
        QVERIFY(f.click(QStringLiteral("apiTokenSubmit")));
        QVERIFY(f.waitShown(QStringLiteral("finSecretSaved")));
        qInstallMessageHandler(previous);
        QCOMPARE(f.creates().size(), 1);
        const JsonValue body = f.creates().first().json();
        QCOMPARE(body["name"].get<std::string>(), std::string("انبار مرکزی"));
        QCOMPARE(body["abilities"], JsonValue::array({"orders.read", "inventory.write"}));
        QVERIFY(body.contains("expires_in_days") && body["expires_in_days"].is_null());
        const QString secret = f.text(QStringLiteral("finSecretValue"));
        QVERIFY(secret.startsWith(QStringLiteral("kv_40")));
        QCOMPARE(f.text(QStringLiteral("finSecretTitle")), ApiTokenTexts::secretTitle(QStringLiteral("انبار مرکزی")));
        QVERIFY(f.sheetGone());
        // Esc does not close the dialog; the list has the new token by its prefix only.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.visible(QStringLiteral("finSecretSaved")));
        QVERIFY(f.waitShown(QStringLiteral("apiTokenCard"), 4));
        for (const QString &line : std::as_const(g_tokenLog))
            QVERIFY2(!line.contains(secret), qPrintable(line));
        const QVariantMap page = f.customer->find(QStringLiteral("apiTokensState"))->property("page").toMap();
        QVERIFY(!QString::fromUtf8(QJsonDocument::fromVariant(page).toJson()).contains(secret));
        QVERIFY(!f.toast().contains(secret));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        f.pictures(QStringLiteral("seller-api-token-secret"));
        QVERIFY(f.click(QStringLiteral("finSecretCopy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), secret);
        QVERIFY(f.click(QStringLiteral("finSecretSaved")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("finSecretSaved")); }));
    }

    // A name of blanks, or no ability, sends nothing; a refusal shows the first field
    // message in the order name, abilities, expires_in_days and keeps the form.
    void createChecks()
    {
        TokensPage f;
        QVERIFY(f.open());
        f.fill(QStringLiteral("   "), {QStringLiteral("orders.read")});
        QVERIFY(f.click(QStringLiteral("apiTokenSubmit")));
        QVERIFY(f.waitShown(QStringLiteral("apiTokenError")));
        QCOMPARE(f.form()->error(), ApiTokenTexts::nameAndAbility());
        QCOMPARE(f.creates().size(), 0);
        f.edit(QStringLiteral("apiTokenNameField"), QStringLiteral("حسابداری"));
        f.server.script("POST", QStringLiteral("/seller/api-tokens"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("خطا"),
                                               {{"expires_in_days", {"مدت نامعتبر"}}, {"abilities", {"دسترسی نامعتبر"}}}));
        QVERIFY(f.click(QStringLiteral("apiTokenSubmit")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.form()->error() == QStringLiteral("دسترسی نامعتبر"); }));
        QVERIFY(f.visible(QStringLiteral("apiTokenCreateContent")));
        f.pictures(QStringLiteral("seller-api-token-form"));
    }

    // While the creation runs, neither Esc nor a click outside closes the sheet; the
    // answer then closes it and the secret shows.
    void sheetHeldWhileCreating()
    {
        TokensPage f;
        QVERIFY(f.open());
        f.server.script("POST", QStringLiteral("/seller/api-tokens"), SandboxResponse::fromRoutes().held());
        f.fill(QStringLiteral("انبار"), {QStringLiteral("orders.read")});
        QVERIFY(f.click(QStringLiteral("apiTokenSubmit")));
        QVERIFY(f.server.waitForHeld(1));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTest::mouseClick(f.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        CustomerTestScope::settle(200);
        QVERIFY(f.visible(QStringLiteral("apiTokenCreateContent")));
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.waitShown(QStringLiteral("finSecretSaved")));
        QVERIFY(f.sheetGone());
    }

    // Revoking asks first; confirmed, the token turns unusable with the toast; a
    // refusal shows its message and the list is not reloaded.
    void revoke()
    {
        TokensPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("apiTokenRevoke"), 1));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == ApiTokenTexts::revoked(); }));
        QCOMPARE(f.server.requestsTo("DELETE", QStringLiteral("/seller/api-tokens/32")).size(), 1);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("apiTokenRevoke")).size() == 1; }));
        f.server.script("DELETE", QStringLiteral("/seller/api-tokens/31"),
                        SandboxResponse::error(422, QStringLiteral("not_revocable"), QStringLiteral("قابل ابطال نیست.")));
        const int loads = f.server.requestsTo("GET", QStringLiteral("/seller/api-tokens")).size();
        QVERIFY(f.click(QStringLiteral("apiTokenRevoke"), 0));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("قابل ابطال نیست."); }));
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/api-tokens")).size(), loads);
    }

    // A colleague without the "api" ability sees the no-access view.
    void colleagueLocked()
    {
        TokensPage f(kTokensColleague);
        QVERIFY(f.open("finLocked"));
        QVERIFY(!f.visible(QStringLiteral("apiTokenNew")));
    }

    // Tab reaches the copy button, the revoke buttons and "توکن جدید"; Enter on the new
    // button opens the sheet and Esc closes it.
    void keyboard()
    {
        TokensPage f;
        QVERIFY(f.open());
        const ScreenDriver::TabWalk walk = f.tabWalk(8);
        QVERIFY2(walk.stops.contains(QStringLiteral("apiTokensCopyBase")), qPrintable(walk.trail()));
        QVERIFY2(walk.stops.contains(QStringLiteral("apiTokenRevoke")), qPrintable(walk.trail()));
        QVERIFY2(walk.stops.contains(QStringLiteral("apiTokenNew")), qPrintable(walk.trail()));
        walk.first.value(QStringLiteral("apiTokenNew"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp());
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone());
    }
};

KELVARO_TEST(TestApiTokens)
// The team rows of the seller's account repository: what an invitation, a change of
// role or text messages and a member action send, and how the team, its roles and a
// member's state are read.
namespace {
struct TeamRepo : SampleScreen {
    TeamRepo() { customer->signIn(QStringLiteral("09120000002"), true); }
    SellerAccountRepository *repo() { return sellerAccountRepositoryProvider(customer->scope()); }
    template <class T>
    T run(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }
    void ok(const QByteArray &method, const QString &path, const SandboxJson &data)
    {
        server.script(method, path, SandboxResponse::envelope(data));
    }
    JsonValue lastBody(const QByteArray &method, const QString &path)
    {
        const QList<SandboxRequest> r = server.requestsTo(method, path);
        return r.isEmpty() ? JsonValue() : r.last().json();
    }
};
} // namespace

class TestTeamRepository : public QObject {
    Q_OBJECT
private slots:
    // "98" in front and spaces give 0912…; a blank name is left out, one with spaces
    // around goes trimmed.
    void inviteBody()
    {
        TeamRepo f;
        const QString path = QStringLiteral("/seller/team/invite");
        f.ok("POST", path, {{"id", 20}, {"status", "invited"}});
        const FinTeamMember m = f.run(f.repo()->invite(QStringLiteral("98 912 345 6789"), QStringLiteral("   "),
                                                       QStringLiteral("support")));
        QCOMPARE(m.id, 20);
        QVERIFY(m.isInvited());
        QCOMPARE(f.lastBody("POST", path), (JsonValue{{"mobile", "09123456789"}, {"role", "support"}}));
        f.ok("POST", path, {{"id", 21}});
        f.run(f.repo()->invite(QStringLiteral("09123456780"), QStringLiteral(" مینا "), QStringLiteral("orders")));
        QCOMPARE(f.lastBody("POST", path)["name"].get<std::string>(), std::string("مینا"));
    }

    // PATCH carries only what changes; a member action goes to its own path and its
    // answer without an id gives none.
    void updateAndActions()
    {
        TeamRepo f;
        const QString path = QStringLiteral("/seller/team/9");
        f.ok("PATCH", path, {{"id", 9}, {"role", "orders"}});
        f.run(f.repo()->updateMember(9, QStringLiteral("orders"), std::nullopt));
        QCOMPARE(f.lastBody("PATCH", path), (JsonValue{{"role", "orders"}}));
        f.ok("PATCH", path, {{"id", 9}});
        f.run(f.repo()->updateMember(9, std::nullopt, false));
        QCOMPARE(f.lastBody("PATCH", path), (JsonValue{{"notify_sms", false}}));
        f.ok("POST", QStringLiteral("/seller/team/9/disable"), {{"id", 9}, {"status", "disabled"}});
        const std::optional<FinTeamMember> m = f.run(f.repo()->memberAction(9, QStringLiteral("disable")));
        QVERIFY(m && m->isDisabled());
        f.ok("POST", QStringLiteral("/seller/team/9/resend"), {{"sent", true}});
        QVERIFY(!f.run(f.repo()->memberAction(9, QStringLiteral("resend"))).has_value());
    }

    void memberState_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        QTest::newRow("invited") << QByteArray(R"({"status":"invited"})") << QStringLiteral("دعوت‌شده") << "warning";
        QTest::newRow("expired") << QByteArray(R"({"status":"invited","invitation_expired":true})")
                                 << QStringLiteral("دعوت منقضی") << "danger";
        QTest::newRow("disabled") << QByteArray(R"({"status":"disabled"})") << QStringLiteral("غیرفعال") << "gray";
        QTest::newRow("other") << QByteArray(R"({"status":"suspended"})") << QStringLiteral("فعال") << "success";
        QTest::newRow("server label") << QByteArray(R"({"status":"disabled","status_label":"معلق"})")
                                      << QStringLiteral("معلق") << "gray";
    }
    // The state's chip: the server's label replaces the text, never the tone.
    void memberState()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(QString, color);
        const FinTeamMember m = FinTeamMember::fromJson(*Json::parse(json));
        QCOMPARE(m.statusText(), text);
        QCOMPARE(m.statusColor(), color);
    }

    // The team with its owner apart; the roles with the assignable ones and the limit.
    void teamAndRoles()
    {
        TeamRepo f;
        f.ok("GET", QStringLiteral("/seller/team"),
             {{"owner", {{"id", 1}, {"name", "رضا"}}}, {"members", SandboxJson::array({{{"id", 9}, {"role", "orders"}}, 5})}});
        const FinTeam t = f.run(f.repo()->team());
        QVERIFY(t.owner && t.owner->isOwner);
        QCOMPARE(t.owner->roleLabel, QStringLiteral("مالک فروشگاه"));
        QCOMPARE(t.members.size(), 1);
        QCOMPARE(t.members[0].roleLabel, QStringLiteral("orders"));
        f.server.script("GET", QStringLiteral("/seller/team/roles"),
                        SandboxResponse::envelope(SandboxJson::array({{{"key", "manager"}, {"assignable", false}},
                                                                      {{"key", "orders"}, {"label", "سفارش‌ها"}}}),
                                                  {{"max_members", 3}}));
        const FinTeamRoles roles = f.run(f.repo()->teamRoles());
        QCOMPARE(roles.maxMembers, std::optional<qint64>(3));
        QCOMPARE(roles.assignable().size(), 1);
        QCOMPARE(roles.assignable()[0].label, QStringLiteral("سفارش‌ها"));
    }
};

KELVARO_TEST(TestTeamRepository)
#include "test_api_tokens.moc"
